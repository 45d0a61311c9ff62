#pragma once

#include <QPoint>
#include <memory>

struct AppContext;
struct PointerPlace;
class ChartObject;
class QAction;
class QMenu;
class QWidget;

// The six context menus of the window; their parent widget owns them.
struct ContextMenus {
    QMenu *popup_menu = nullptr;    // a box
    QMenu *paste_menu = nullptr;    // the free sheet
    QMenu *memo_pop_menu = nullptr; // a memo
    QMenu *line_pop_menu = nullptr; // a line
    QMenu *onerow_pop_menu = nullptr;
    QMenu *onecolumn_pop_menu = nullptr;
    QAction *memopop_iboxmemo = nullptr; // the memo menu's link entry, relabelled per memo
};

// Builds the context menus under `parent` with their entries wired to the
// command slots, and fills the context's menu posters with them.
ContextMenus build_context_menus(AppContext &ctx, QWidget *parent);

// Each of these records what its menu acts on, sets the entry states and
// posts the menu with its first entry under the pointer at `screen`.
void post_popup_menu(AppContext &ctx, const ContextMenus &menus, std::shared_ptr<ChartObject> box,
                     QPoint screen);
void post_paste_menu(AppContext &ctx, const ContextMenus &menus, const PointerPlace &evobj);
void post_memo_pop_menu(AppContext &ctx, const ContextMenus &menus,
                        std::shared_ptr<ChartObject> memo, bool linked, QPoint screen);
void post_line_pop_menu(AppContext &ctx, const ContextMenus &menus,
                        std::shared_ptr<ChartObject> line, QPoint screen);

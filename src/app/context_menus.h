#pragma once

#include <QPoint>
#include <memory>

struct AppContext;
struct PointerPlace;
class ChartObject;
class QWidget;

// Builds the six context menus (box, sheet, memo, line, row, column) with
// their entries wired to the command slots, keeps them in the context and
// records `memopop_iboxmemo`.
void build_context_menus(AppContext &ctx, QWidget *parent);

// Each of these records what its menu acts on, sets the entry states and
// posts the menu with its first entry under the pointer at `screen`.
void post_popup_menu(AppContext &ctx, std::shared_ptr<ChartObject> box, QPoint screen);
void post_paste_menu(AppContext &ctx, const PointerPlace &evobj);
void post_memo_pop_menu(AppContext &ctx, std::shared_ptr<ChartObject> memo, bool linked,
                        QPoint screen);
void post_line_pop_menu(AppContext &ctx, std::shared_ptr<ChartObject> line, QPoint screen);

#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class ChartObject;
struct PointerPlace;

// Chart objects and grid lines open their context menus through these slots;
// the window builds the menus and fills the slots, so that nothing below it
// deals with menus. An empty slot shows nothing.
struct MenuPoster {
    // Each records what its menu acts on, sets the entry states and posts the
    // menu at the screen point.
    std::function<void(std::shared_ptr<ChartObject> box, QPoint screen)> popup_menu;
    std::function<void(const PointerPlace &evobj)> paste_menu;
    std::function<void(std::shared_ptr<ChartObject> memo, bool linked, QPoint screen)>
        memo_pop_menu;
    std::function<void(std::shared_ptr<ChartObject> line, QPoint screen)> line_pop_menu;
    // `rc` is "row" or "column"; the menu acts on `rc_coord`.
    std::function<void(const QString &rc, QPoint screen)> rc_pop_menu;
};

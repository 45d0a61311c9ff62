/*
 * Turns pointer input into events and runs the handlers bound to items, tags and the canvas. Each
 * entry point builds an event and settles which item is concerned; item handlers run before
 * canvas-wide ones. current_ is the item under the pointer. From a press until no button is held,
 * grabbing_ is set, current_ stays as it is, and grabbed_, the item picked at the press, gets the
 * presses, drags and releases.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_item.h"

#include <algorithm>

namespace
{

// An item whose drawn area lies within 1 unit of the pointer is under it.
constexpr double close_enough = 1.0;

} // namespace

BindingHandle Canvas::bind(const TagOrId &target, CanvasPattern pattern, CanvasHandler handler)
{
    // A canvas that keeps no bindings drops the handler and answers 0, which unbind can never
    // mistake for a binding.
    return keeps_bindings_ ? bindings_.bind(target, pattern, std::move(handler)) : 0;
}

BindingHandle Canvas::bind_canvas(CanvasPattern pattern, CanvasHandler handler)
{
    return keeps_bindings_ ? bindings_.bind_canvas(pattern, std::move(handler)) : 0;
}

void Canvas::unbind(BindingHandle handle)
{
    bindings_.unbind(handle);
}

void Canvas::unbind(const TagOrId &target, CanvasPattern pattern)
{
    bindings_.unbind(target, pattern);
}

// All handlers are looked up before the first runs, so that handlers which
// delete the item or rebind do not disturb this event's dispatch.
void Canvas::run_item_handlers(int id, CanvasPattern pattern, bool double_click,
                               const CanvasEvent &event)
{
    const Item *it = item(id);
    // A grabbed or current item may have been deleted since it was picked; then no item handler
    // runs.
    if (!it)
        return;
    BindingTable::Handlers run;
    // The lookup goes from the general to the particular: "all", the item's tags, then its own id.
    bindings_.collect_tag(QStringLiteral("all"), pattern, double_click, run);
    for (const QString &tag : tag_index_.tags_of(it))
        bindings_.collect_tag(tag, pattern, double_click, run);
    bindings_.collect_id(id, pattern, double_click, run);
    for (const auto &h : run)
        h(event);
}

// Looked up only after the item handlers ran: an item handler that removes a
// canvas-wide handler keeps it from running for this very event.
void Canvas::run_canvas_handlers(CanvasPattern pattern, bool double_click, const CanvasEvent &event)
{
    BindingTable::Handlers run;
    bindings_.collect_canvas(pattern, double_click, run);
    for (const auto &h : run)
        h(event);
}

void Canvas::deliver(int id, CanvasPattern pattern, bool double_click, CanvasEvent event)
{
    // Canvas handlers run even when the item is gone, and then see item 0.
    event.item = item(id) ? id : 0;
    run_item_handlers(id, pattern, double_click, event);
    run_canvas_handlers(pattern, double_click, event);
}

CanvasEvent Canvas::make_event(QPointF pos, QPoint global, int button,
                               Qt::KeyboardModifiers modifiers)
{
    // Kept for pointer_left, which is given no position of its own.
    last_pos_ = pos;
    last_global_ = global;
    CanvasEvent e;
    e.x = pos.x();
    e.y = pos.y();
    e.x_root = global.x();
    e.y_root = global.y();
    e.button = button;
    e.modifiers = modifiers;
    return e;
}

void Canvas::pick(const CanvasEvent &event)
{
    // The reach is never below 1 unit: a pointer_reach_ of 0.4 searches within 1, one of 3 within
    // 3.
    change_current(
        topmost_within(QPointF(event.x, event.y), std::max(close_enough, pointer_reach_)), event);
}

// Leave goes to the old item while it is still current, then enter to the
// new one; each shows its active look exactly while it is current.
void Canvas::change_current(int id, const CanvasEvent &event)
{
    if (id == current_)
        return;
    int old = current_;
    CanvasEvent e = event;
    // Enter and leave carry no button, even when a press or release caused the change.
    e.button = 0;
    if (item(old)) {
        e.item = old;
        run_item_handlers(old, CanvasPattern::leave(), false, e);
    }
    // Both items are looked up again below, as the leave handler may have deleted either. If the
    // new one is gone, current_ stays 0 and no enter is sent.
    current_ = 0;
    if (Item *it = item(old))
        refresh(*it);
    if (Item *it = item(id)) {
        current_ = id;
        refresh(*it);
        e.item = id;
        run_item_handlers(id, CanvasPattern::enter(), false, e);
    }
}

void Canvas::enter_canvas(const CanvasEvent &event)
{
    if (pointer_inside_)
        return;
    pointer_inside_ = true;
    CanvasEvent e = event;
    e.button = 0;
    run_canvas_handlers(CanvasPattern::enter(), false, e);
}

void Canvas::pointer_press(QPointF pos, QPoint global, int button, Qt::KeyboardModifiers modifiers,
                           bool double_click, bool other_buttons_held)
{
    CanvasEvent e = make_event(pos, global, button, modifiers);
    enter_canvas(e);
    // A further press during a grab keeps the item: with button 1 pressed on item 5, pressing
    // button 3 over item 8 still goes to item 5.
    if (!grabbing_ || !other_buttons_held) {
        pick(e);
        // This may be 0, for a press on empty ground; grabbing_ tells that from having no grab.
        grabbed_ = current_;
        grabbing_ = true;
    }
    if (button != 0)
        deliver(grabbed_, CanvasPattern::press(button), double_click, e);
}

void Canvas::pointer_motion(QPointF pos, QPoint global, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers)
{
    CanvasEvent e = make_event(pos, global, 0, modifiers);
    enter_canvas(e);
    // Motion with no button held means the release never arrived here, so the grab ends now.
    if (grabbing_ && buttons == Qt::NoButton) {
        grabbing_ = false;
        grabbed_ = 0;
    }
    if (!grabbing_) {
        pick(e);
        return;
    }
    if (buttons & Qt::LeftButton)
        deliver(grabbed_, CanvasPattern::b1_motion(), false, e);
}

void Canvas::pointer_release(QPointF pos, QPoint global, int button, Qt::MouseButtons buttons_left,
                             Qt::KeyboardModifiers modifiers)
{
    CanvasEvent e = make_event(pos, global, button, modifiers);
    // Delivered before the grab ends and before the new pick, so that the pressed item gets its
    // release ahead of any leave or enter.
    if (button != 0)
        deliver(grabbing_ ? grabbed_ : current_, CanvasPattern::release(button), false, e);
    if (buttons_left == Qt::NoButton) {
        grabbing_ = false;
        grabbed_ = 0;
        pick(e);
    }
}

void Canvas::pointer_left()
{
    // During a grab the pointer may wander outside; leaving is not reported then.
    if (grabbing_ || !pointer_inside_)
        return;
    CanvasEvent e = make_event(last_pos_, last_global_, 0, {});
    // The item's leave comes before the canvas's own.
    change_current(0, e);
    pointer_inside_ = false;
    run_canvas_handlers(CanvasPattern::leave(), false, e);
}

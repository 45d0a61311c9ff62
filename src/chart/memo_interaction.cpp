/*
 * Connects the pointer to a memo through canvas bindings on its tag: hovering recolours it, a
 * press deletes or grabs it, a drag moves it, and other clicks open the editor or the menu. Press,
 * drag and release work as one sequence: the press stores the undo snapshot and the grab offset,
 * the drag uses the offset and sets `drag_flg`, and the release pushes the snapshot if that flag
 * is set. The current mode is asked anew at each event, so the bindings can stay when it changes.
 */
#include "canvas/canvas.h"
#include "chart/memo_text.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/platform_input.h"
#include "state/tags.h"

#include <algorithm>
#include <vector>

namespace
{

// The order is shared with the handler table in set_tag_bind, which pairs the two by index; a
// pattern added or moved here needs the same change there.
std::vector<CanvasPattern> memo_patterns(const AppContext &ctx)
{
    return {CanvasPattern::enter(),
            CanvasPattern::leave(),
            CanvasPattern::press(1),
            CanvasPattern::b1_motion(),
            CanvasPattern::release(1),
            CanvasPattern::double_click(1),
            CanvasPattern::release(context_button(ctx.cursys))};
}

} // namespace

void MemoText::unbind_handlers()
{
    const QString tag = tags::memo_of(absid);
    for (const CanvasPattern &pattern : memo_patterns(ctx_))
        ctx_.canvas->unbind(tag, pattern);
}

void MemoText::set_tag_bind()
{
    // A memo rebuilt by undo takes over the bindings of the one it replaces.
    unbind_handlers();
    // The bindings hold the memo weakly, so the canvas does not keep a removed memo alive, and an
    // event that comes after its end does nothing.
    const std::weak_ptr<MemoText> weak = std::static_pointer_cast<MemoText>(shared_from_this());
    auto run = [weak](void (MemoText::*handler)(const CanvasEvent &)) {
        return [weak, handler](const CanvasEvent &event) {
            // Holding the memo keeps it alive while a handler deletes it.
            if (const std::shared_ptr<MemoText> memo = weak.lock())
                ((*memo).*handler)(event);
        };
    };
    void (MemoText::*handlers[])(const CanvasEvent &) = {
        &MemoText::enter,    &MemoText::leave,     &MemoText::pressed,
        &MemoText::dragging, &MemoText::b1release, &MemoText::memo_doubleclick,
        &MemoText::memopop};
    const std::vector<CanvasPattern> patterns = memo_patterns(ctx_);
    const QString tag = tags::memo_of(absid);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        ctx_.canvas->bind(tag, patterns[i], run(handlers[i]));
}

void MemoText::enter(const CanvasEvent &)
{
    fill(ctx_.now_edit_color);
}

void MemoText::leave(const CanvasEvent &)
{
    fill(memo_color);
}

void MemoText::pressed(const CanvasEvent &event)
{
    const PressDoes does = press_action(ctx_, PressOn::memo);
    if (does == PressDoes::remove) {
        // The memo has left canvas and registry after this call, so nothing may be grabbed any
        // more.
        delete_recorded();
        return;
    }
    if (does != PressDoes::grab)
        return;
    setcoords();
    // The snapshot is taken before the press changes `x`, `y` and `pressed_once_`, so undo returns
    // to the state before this press.
    keep = snapshot();
    x = event.x;
    y = event.y;
    pressed_once_ = true;
    // With the anchor at 100 and a press at 112 the offset is -12; a pointer at 150 then puts the
    // anchor at 138, so the memo does not jump to the pointer.
    grab_dx_ = coords.value(0) - event.x;
    grab_dy_ = coords.value(1) - event.y;
}

void MemoText::dragging(const CanvasEvent &event)
{
    if (!drags(ctx_) || !pressed_once_)
        return;
    drag_flg = true;
    x = event.x;
    y = event.y;
    // The anchor stays on the sheet with room for the first row, so that a
    // memo dragged to the edge can still be reached and dragged back.
    const double room = fh();
    // The inner max keeps the upper bound from falling below 0 on a sheet smaller than one row, as
    // std::clamp requires ordered bounds.
    const double ax = std::clamp(event.x + grab_dx_, 0.0, std::max(0.0, ctx_.doc.xmax() - room));
    const double ay = std::clamp(event.y + grab_dy_, 0.0, std::max(0.0, ctx_.doc.ymax() - room));
    // The move is relative, so the anchor is read from the canvas just before it, and again after
    // it to store the new place.
    setcoords();
    move_by(ax - coords.value(0), ay - coords.value(1));
    setcoords();
}

void MemoText::b1release(const CanvasEvent &)
{
    if (!drags(ctx_))
        return;
    // A press and release without a drag leaves no undo record.
    if (drag_flg)
        push_undo(ctx_, undocode::MOV, undocode::MEMO, keep);
    drag_flg = false;
}

void MemoText::memo_doubleclick(const CanvasEvent &)
{
    if (!double_click_edits_memo(ctx_))
        return;
    memo_dblclk_sub();
}

void MemoText::memopop(const CanvasEvent &event)
{
    if (!item_menus_open(ctx_))
        return;
    if (ctx_.post_menu.memo_pop_menu)
        ctx_.post_menu.memo_pop_menu(kinbox_insta(ctx_, absid), linked(),
                                     QPoint(event.x_root, event.y_root));
}

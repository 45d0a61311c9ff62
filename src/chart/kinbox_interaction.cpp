/*
 * Handles the mouse on a box: dragging from cell to cell, editing, the context menu and deletion.
 * A press that grabs the box draws a grey feedback rectangle and fills skukei, and a non-empty
 * skukei is what lets dragging and b1release act. While dragging, the box jumps when the pointer
 * reaches another free cell, and otherwise only the grey rectangle follows. Each jump and each
 * deletion is pushed as an undo entry that includes the attached lines. Deletion takes memos and
 * lines first and the box last.
 */
#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_links.h"
#include "chart/line_picking.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/platform_input.h"
#include "state/tags.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace
{

// How far the grey feedback rectangle may follow the pointer from the box.
constexpr double feedback_reach = 40;

// The move along one axis that puts the box into the cell under `pointer`:
// 0 over a gap, and 0 when that cell lies where no click could put a box
// (before the first cell or from the sheet's margin on), so that no box is
// ever lost outside the scroll region.
double cell_step(double pointer, int margin, int pitch, int size, int sheet, double edge)
{
    const double offset = pointer - margin;
    // std::fmod keeps the sign of the offset, so a negative rest is brought into the range from 0
    // to pitch. With pitch 100 and size 60, offset -20 gives 80, which lies in a gap.
    double rest = std::fmod(offset, pitch);
    if (rest < 0)
        rest += pitch;
    if (rest > size)
        return 0;
    // With margin 10 and pitch 100, a pointer at 230 has offset 220 and gives the cell edge 210; a
    // box at 110 then moves by 100. A box already in that cell gets 0.
    const double target = std::trunc(offset / pitch) * pitch + margin;
    if (target + size <= margin || target >= sheet - margin)
        return 0;
    return target - edge;
}

} // namespace

void Kinbox::set_tag_bind()
{
    Canvas &canvas = *ctx_.canvas;
    // The bindings hold the box weakly, so they do not keep it alive by themselves.
    // shared_from_this needs the box to be owned by a shared_ptr before this is called.
    const std::weak_ptr<Kinbox> weak = std::static_pointer_cast<Kinbox>(shared_from_this());
    auto run = [weak](void (Kinbox::*handler)(const CanvasEvent &)) {
        return [weak, handler](const CanvasEvent &event) {
            // Holding the box keeps it alive while a handler deletes it.
            if (const std::shared_ptr<Kinbox> box = weak.lock())
                ((*box).*handler)(event);
        };
    };
    const CanvasPattern context = CanvasPattern::release(context_button(ctx_.cursys));
    canvas.bind(kuid, CanvasPattern::press(1), run(&Kinbox::pressed));
    canvas.bind(kuid, CanvasPattern::b1_motion(), run(&Kinbox::dragging));
    canvas.bind(kuid, CanvasPattern::release(1), run(&Kinbox::b1release));
    canvas.bind(kuid, CanvasPattern::double_click(1), run(&Kinbox::kinbox_doubleclick));
    canvas.bind(kuid, context, run(&Kinbox::popup));
    // The texts keep one binding per event, whoever drew them last.
    const QString atrb = tags::atrb(absid);
    canvas.unbind(atrb, CanvasPattern::double_click(1));
    canvas.unbind(atrb, context);
    canvas.bind(atrb, CanvasPattern::double_click(1), run(&Kinbox::kinbox_doubleclick));
    canvas.bind(atrb, context, run(&Kinbox::popup));
}

// Refreshes kukei first, since the grey rectangle and the later cell steps start from it. What the
// press does depends on press_action.
void Kinbox::pressed(const CanvasEvent &event)
{
    setcoords();
    switch (press_action(ctx_, PressOn::box)) {
    case PressDoes::grab:
        skuid = ctx_.canvas->create_rectangle(kukei[0], kukei[1], kukei[2], kukei[3],
                                              {.outline = QStringLiteral("gray")});
        touch(QStringLiteral("skuid"));
        // From here until b1release empties it, skukei marks a drag in progress; x and y keep the
        // point the pointer offset is measured from.
        skukei = ctx_.canvas->coords(skuid);
        x = event.x;
        y = event.y;
        touch(QStringLiteral("x"));
        touch(QStringLiteral("y"));
        break;
    case PressDoes::link_memo:
        takeboxmemo(event);
        break;
    case PressDoes::remove:
        // The list is empty while an undo runs, and then nothing is pushed.
        if (const ValueList result = deleteme(); !result.empty())
            push_undo(ctx_, undocode::DEL, undocode::BOX, result);
        break;
    case PressDoes::pick_line_end:
        idcoords(ctx_, *this);
        break;
    default:
        break;
    }
}

void Kinbox::dragging(const CanvasEvent &event)
{
    evx = event.x;
    evy = event.y;
    touch(QStringLiteral("evx"));
    touch(QStringLiteral("evy"));
    // Without a grab there is no grey rectangle to move, so the motion ends here with only the
    // pointer position noted.
    if (!drags(ctx_) || skukei.isEmpty())
        return;
    // Both axes are worked out separately, so one motion can move the box diagonally by a cell in
    // each direction.
    xmov = cell_step(evx, xmargin, xttl, xsize, ctx_.doc.xmax(), kukei[0]);
    ymov = cell_step(evy, ymargin, yttl, ysize, ctx_.doc.ymax(), kukei[1]);
    touch(QStringLiteral("xmov"));
    touch(QStringLiteral("ymov"));
    if (xmov != 0 || ymov != 0)
        try_step(xmov, ymov);
    else
        follow_pointer();
    // try_step may have moved the box, and the next motion measures its step from this edge.
    kukei = ctx_.canvas->coords(kuid);
}

// Moves the box by the step unless a foreign item lies in the target cell; then nothing changes
// and no undo entry is made.
void Kinbox::try_step(double dx, double dy)
{
    Canvas &canvas = *ctx_.canvas;
    const QList<double> c = canvas.coords(kuid);
    // Shrunk by 2, so that the grid lines on the cell's edges do not count.
    // The box's own items (an address column drawn in the gap, a linked memo)
    // go with it and never refuse the step.
    const QList<int> found =
        canvas.find_overlapping(c[0] + dx + 2, c[1] + dy + 2, c[2] + dx - 2, c[3] + dy - 2);
    const QStringList own{tags::atrb(absid), tags::diag_of(absid), tags::boxmemo(absid)};
    const bool taken = std::any_of(found.begin(), found.end(), [&](int item) {
        // The box still stands in its old cell and the grey rectangle may reach into the new one;
        // neither counts as an obstacle.
        if (item == kuid || item == skuid)
            return false;
        const QStringList item_tags = canvas.gettags(item);
        return std::none_of(own.begin(), own.end(),
                            [&](const QString &tag) { return item_tags.contains(tag); });
    });
    if (taken)
        return;
    // Linked memos go with the box on a drag.
    move_by(dx, dy);
    canvas.move(tags::boxmemo(absid), dx, dy);
    // The entry stores the way back: a step of (100, 0) is kept as (-100, 0). Subtracting from 0.0
    // avoids a negative zero.
    ValueList entries{ValueList{undocode::BOX, absid, ValueList{0.0 - dx, 0.0 - dy}}};
    if (!lineids.isEmpty()) {
        // Comes after the move, because follow_box routes the lines to the box's new place.
        const ValueList more = withlines();
        entries.insert(entries.end(), more.begin(), more.end());
    }
    push_undo(ctx_, undocode::MOV, undocode::BOX, std::move(entries));
    // The press point travels with the box, so that follow_pointer goes on measuring from the new
    // cell.
    x += dx;
    y += dy;
}

void Kinbox::follow_pointer()
{
    const QList<double> box = ctx_.canvas->coords(kuid);
    auto offset = [](double d) { return std::clamp(d, -feedback_reach, feedback_reach); };
    // The wanted offset from the box minus the one the grey rectangle already has. A pointer 55 to
    // the right is limited to 40; if the rectangle is already 10 to the right, it moves by 30.
    const double dx = offset(evx - x) - (skukei[0] - box[0]);
    const double dy = offset(evy - y) - (skukei[1] - box[1]);
    ctx_.canvas->move(skuid, dx, dy);
    skukei = ctx_.canvas->coords(skuid);
}

void Kinbox::b1release(const CanvasEvent &)
{
    if (!drags(ctx_) || skukei.isEmpty())
        return;
    ctx_.canvas->delete_(skuid);
    skukei.clear();
}

// Collects the previous routes of all lines at this box for the undo entry. It walks a copy of
// lineids, so a change to the list by follow_box cannot upset the loop.
ValueList Kinbox::withlines()
{
    ValueList entries;
    const QList<int> ids = lineids;
    for (const int lid : ids) {
        if (auto *line = dynamic_cast<KinboxLine *>(kinbox_insta(ctx_, lid).get())) {
            const ValueList more = line->follow_box(absid);
            entries.insert(entries.end(), more.begin(), more.end());
        }
    }
    return entries;
}

// Pushes an undo record only if kinbox_edit gives one.
void Kinbox::kinbox_doubleclick(const CanvasEvent &)
{
    if (std::optional<UndoRecord> record = kinbox_edit())
        push_undo(ctx_, record->did, record->target, std::move(record->instadmp));
}

void Kinbox::popup(const CanvasEvent &event)
{
    if (!item_menus_open(ctx_))
        return;
    if (ctx_.post_menu.popup_menu)
        ctx_.post_menu.popup_menu(kinbox_insta(ctx_, absid), QPoint(event.x_root, event.y_root));
}

// Gives the snapshots in the order memos, lines, box, or an empty list while an undo runs. The
// pointers collected here keep the attached objects alive even if deleting one removes another
// from the registry.
ValueList Kinbox::deleteme()
{
    ValueList result;
    // Collected first: each deletion changes `memoids` and `lineids`.
    std::vector<std::shared_ptr<ChartObject>> memos;
    for (const int mid : memoids)
        memos.push_back(kinbox_insta(ctx_, mid));
    for (const std::shared_ptr<ChartObject> &memo : memos) {
        if (auto *linked = dynamic_cast<KinboxMemo *>(memo.get())) {
            Value snapshot = linked->deleteme();
            if (!snapshot.is_none())
                result.push_back(std::move(snapshot));
        }
    }
    std::vector<std::shared_ptr<ChartObject>> lines;
    for (const int lid : lineids)
        lines.push_back(kinbox_insta(ctx_, lid));
    for (const std::shared_ptr<ChartObject> &line : lines) {
        if (auto *attached = dynamic_cast<KinboxLine *>(line.get())) {
            const ValueList snapshots = attached->deleteme();
            if (!ctx_.doc.undo_flg)
                result.insert(result.end(), snapshots.begin(), snapshots.end());
        }
    }
    // Taken after the links are gone, so it shows the box with its id lists as those deletions
    // left them.
    if (!ctx_.doc.undo_flg)
        result.push_back(snapshot());
    // The registry may have held a last reference, so the caller must hold the box itself:
    // delete_items still uses its members.
    ctx_.doc.kinboxlist.remove(absid);
    delete_items();
    return result;
}

void Kinbox::delete_items()
{
    Canvas &canvas = *ctx_.canvas;
    canvas.delete_(kuid);
    const QString atrb = tags::atrb(absid);
    canvas.delete_(atrb);
    canvas.delete_(tags::diag_of(absid));
    // The tag bindings outlive the texts, which show_kinbox deletes and redraws without binding
    // again, so they are removed explicitly.
    const CanvasPattern context = CanvasPattern::release(context_button(ctx_.cursys));
    canvas.unbind(atrb, CanvasPattern::double_click(1));
    canvas.unbind(atrb, context);
}

/*
 * Collects two picked ends in `line_target` and turns them into a connection line. Presses come in
 * through idcoords() for boxes and pick_fuhuline() for lines; the first pick recolours its object,
 * the second runs draw_line(). That registers the line, links it with both ends and finishes
 * through line_cancel(), which empties the list again. Picks hold ids, not pointers, so an object
 * is looked up when it is needed and may be gone by then.
 */
#include "chart/line_picking.h"

#include "canvas/canvas.h"
#include "canvas/canvas_event.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/line_kind_dialog.h"
#include "chart/press_dispatch.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

#include <optional>
#include <utility>

namespace
{

// Null when the id is no longer listed. The shared pointer returned keeps the object alive while
// the caller works on it.
std::shared_ptr<ChartObject> picked_object(AppContext &ctx, const Value &pick)
{
    const KinboxEntry *entry = ctx.doc.kinboxlist.find(int(pick[1].to_int()));
    return entry ? entry->obj : nullptr;
}

// The geometry is stored as it is at the press: a box gives its `kukei` numbers, a line a single
// point, as in [LineOBJ, 7, [120, 80]].
Value pick_record(int kind, int aid, QList<double> geometry)
{
    ValueList numbers;
    for (const double v : geometry)
        numbers.emplace_back(v);
    return ValueList{kind, aid, std::move(numbers)};
}

// Reads back what pick_record() wrote, so the two must agree on the order of the parts.
LineEnd line_end(const Value &pick)
{
    LineEnd end;
    end.kind = int(pick[0].to_int());
    end.absid = int(pick[1].to_int());
    for (const Value &v : pick[2].items())
        end.geometry.append(v.to_double());
    return end;
}

// The marriage line a press on `line` picks: the line itself when it is a
// marriage line; for a child line pressed where it hangs from its marriage
// line, that marriage line, which the child line covers there; otherwise
// none.
Setsuzoku *pressed_fuhuline(AppContext &ctx, Setsuzoku &line, const CanvasEvent &event)
{
    if (line.is_fuhu())
        return &line;
    if (line.frtoids.isEmpty())
        return nullptr;
    // Entry 0 is the origin, because draw_line() puts a marriage line first before the ids are
    // stored. If the origin is a box, the cast gives null and nothing is picked.
    const KinboxEntry *origin = ctx.doc.kinboxlist.find(line.frtoids[0]);
    auto *parent = origin ? dynamic_cast<Setsuzoku *>(origin->obj.get()) : nullptr;
    if (!parent || !parent->is_fuhu())
        return nullptr;
    // As close as a press must come to an item to reach it.
    constexpr double reach = 1;
    // Searches a small square, for a press at (100, 50) from (99, 49) to (101, 51). It lists the
    // items lying under the child line too, which is how the covered marriage line is found.
    const QList<int> near = ctx.canvas->find_overlapping(event.x - reach, event.y - reach,
                                                         event.x + reach, event.y + reach);
    return near.contains(parent->lineid) ? parent : nullptr;
}

} // namespace

void idcoords(AppContext &ctx, Kinbox &box)
{
    // draw_line() empties the list on every way out, so two picks mean it is still at work and a
    // further press must not add a third.
    if (ctx.line_target.size() >= 2)
        return;
    if (ctx.line_target.size() == 1) {
        // A second press on the first box leaves the pick as it was.
        if (ctx.line_target[0][0].to_int() == KukeiOBJ &&
            ctx.line_target[0][1].to_int() == box.absid)
            return;
        // The second pick is not highlighted, as draw_line() follows at once and ends by restoring
        // colours.
        ctx.line_target.append(pick_record(KukeiOBJ, box.absid, box.kukei));
        draw_line(ctx);
        return;
    }
    ctx.line_target.append(pick_record(KukeiOBJ, box.absid, box.kukei));
    ctx.canvas->itemconfigure(box.kuid, {.fill = constants::now_edit_color});
}

void pick_fuhuline(AppContext &ctx, Setsuzoku &pressed, const CanvasEvent &event)
{
    if (ctx.line_target.size() >= 2)
        return;
    // Resolved first, so that the test and the record below concern the marriage line and not the
    // child line pressed.
    Setsuzoku *fuhuline = pressed_fuhuline(ctx, pressed, event);
    if (!fuhuline)
        return;
    Setsuzoku &line = *fuhuline;
    // Two lines are never joined.
    if (ctx.line_target.size() == 1 && ctx.line_target[0][0].to_int() == LineOBJ)
        return;
    const QPointF point = snap_fuhuline_pick(QPointF(event.x, event.y));
    ctx.line_target.append(pick_record(LineOBJ, line.absid, {point.x(), point.y()}));
    // Counted after the append: 1 means this was the first pick, 2 that the line can be drawn.
    if (ctx.line_target.size() == 1)
        ctx.canvas->itemconfigure(line.lineid, {.fill = constants::now_edit_color});
    else
        draw_line(ctx);
}

void draw_line(AppContext &ctx)
{
    // Copies, so that the ends can be swapped here and written back in their new order later.
    Value fst = ctx.line_target[0];
    Value snd = ctx.line_target[1];
    // An end deleted since it was picked cannot be joined.
    if (!picked_object(ctx, fst) || !picked_object(ctx, snd)) {
        // Still needed here: the end that remains gets its colour back and the list empties for
        // the next pick.
        line_cancel(ctx);
        return;
    }
    // A marriage line is always the origin of the line that hangs from it.
    if (fst[0].to_int() == KukeiOBJ && snd[0].to_int() == LineOBJ)
        std::swap(fst, snd);
    // Holds whenever a marriage line is one end; the user is asked only when both ends are boxes.
    QString kind = linekinds::oyako;
    if (fst[0].to_int() == KukeiOBJ && snd[0].to_int() == KukeiOBJ) {
        KonOyaDlg dialog(ctx.dialogs->owner(), ctx);
        ctx.dialogs->run(dialog);
        if (!dialog.result) {
            line_cancel(ctx);
            return;
        }
        kind = *dialog.result;
    }
    const Route route = calclinecoords(kind, line_end(fst), line_end(snd));
    const std::shared_ptr<Setsuzoku> line = Setsuzoku::create(ctx, kind, route);
    ctx.doc.kinboxlist.append(line, line->lineid);
    ctx.line_target = ValueList{fst, snd};
    setlineidtobox(ctx, line->absid);
    setboxidtoline(ctx, *line);
    // Has to follow the two calls above, which read the list that this empties.
    line_cancel(ctx);
    push_undo(ctx, undocode::ADD, undocode::LINE, line->snapshot());
}

void line_cancel(AppContext &ctx)
{
    for (const Value &pick : ctx.line_target.items()) {
        // A deleted object gives null, both casts then fail and the pick is passed over.
        const std::shared_ptr<ChartObject> obj = picked_object(ctx, pick);
        if (const auto *box = dynamic_cast<Kinbox *>(obj.get()))
            ctx.canvas->itemconfigure(box->kuid, {.fill = box->bg_color});
        else if (const auto *line = dynamic_cast<Setsuzoku *>(obj.get()))
            ctx.canvas->itemconfigure(line->lineid, {.fill = line->line_color});
    }
    ctx.line_target = ValueList{};
}

void key_ev(AppContext &ctx)
{
    if (line_waits_for_second_end(ctx))
        line_cancel(ctx);
    // Independent of the test above, so one key press can end both a line pick and a memo link.
    if (ctx.boxmemo_flg && ctx.boxmemo_func)
        ctx.boxmemo_func();
}

void setlineidtobox(AppContext &ctx, int lid)
{
    for (const Value &pick : ctx.line_target.items()) {
        const std::shared_ptr<ChartObject> obj = picked_object(ctx, pick);
        if (auto *box = dynamic_cast<Kinbox *>(obj.get()))
            box->addlineid(lid);
        else if (auto *line = dynamic_cast<Setsuzoku *>(obj.get()))
            line->addlineid(lid);
    }
}

void setboxidtoline(AppContext &ctx, Setsuzoku &line)
{
    // Needs only the ids in the records, so the order of `line_target` alone decides which end
    // comes first.
    for (const Value &pick : ctx.line_target.items())
        line.addboxid(int(pick[1].to_int()));
}

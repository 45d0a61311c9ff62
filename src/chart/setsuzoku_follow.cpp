/*
 * Reroutes lines after a box or a marriage line has moved, and returns the routes they had before
 * for the undo list. follow_box serves a moved box: a marriage line is rerouted first and its
 * child lines then hang from the new route, while a child line is rerouted alone. withlines serves
 * a marriage line whose dragged route is already on the canvas. Both go through the registry by id
 * and pass over objects that are not found.
 */
#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/registry.h"

namespace
{

// Gives null for an unknown id. The callers cast the result, and a cast of null is null again, so
// one check covers both a missing object and one of another class.
std::shared_ptr<ChartObject> registered(AppContext &ctx, int aid)
{
    const KinboxEntry *entry = ctx.doc.kinboxlist.find(aid);
    return entry ? entry->obj : nullptr;
}

// A box end: its absolute id and its rectangle as the canvas has it now.
LineEnd box_end(AppContext &ctx, const Kinbox &box)
{
    return {KukeiOBJ, box.absid, ctx.canvas->coords(box.kuid)};
}

// The other end of a line that names `aid` as one of its ends.
int other_end(const QList<int> &frtoids, int aid)
{
    // With ends {4, 9}, 4 gives 9 and 9 gives 4. An id that is neither end gives the first one.
    return frtoids.value(0) == aid ? frtoids.value(1) : frtoids.value(0);
}

} // namespace

// Redraws a child line from `start` to the box named second in its frtoids and returns the route
// it had. An empty result means that the box was not found and the canvas was left alone, so
// callers must not record it for undo.
Route Setsuzoku::rehang_child(Setsuzoku &child, QPointF start)
{
    Canvas &canvas = *ctx_.canvas;
    const Route old = canvas.coords(child.lineid);
    const auto box = std::dynamic_pointer_cast<Kinbox>(registered(ctx_, child.frtoids.value(1)));
    if (!box)
        return {};
    const Route route = calclinecoords(linekinds::oyako, {LineOBJ, absid, {start.x(), start.y()}},
                                       box_end(ctx_, *box));
    canvas.coords(child.lineid, route);
    return old;
}

ValueList Setsuzoku::follow_box(int boxid)
{
    Canvas &canvas = *ctx_.canvas;
    ValueList entries;
    auto set_route = [&](Setsuzoku &line, const Route &route) {
        // The old route has to be read before the canvas gets the new one, or undo would restore
        // the moved line.
        entries.push_back(
            ValueList{undocode::LINE, line.absid, to_value(canvas.coords(line.lineid))});
        canvas.coords(line.lineid, route);
    };
    const auto moved = std::dynamic_pointer_cast<Kinbox>(registered(ctx_, boxid));
    const std::shared_ptr<ChartObject> other = registered(ctx_, other_end(frtoids, boxid));
    if (!moved || !other)
        return entries;

    if (is_fuhu()) {
        const auto spouse = std::dynamic_pointer_cast<Kinbox>(other);
        if (!spouse)
            return entries;
        const Route route =
            calclinecoords(linekinds::fuhu, box_end(ctx_, *moved), box_end(ctx_, *spouse));
        set_route(*this, route);
        // Every child line hangs again from the hanging point.
        const QPointF hanging = get_fuhuline_cpoint(route);
        for (const int lid : lineids) {
            if (const auto child = std::dynamic_pointer_cast<Setsuzoku>(registered(ctx_, lid))) {
                const Route old = rehang_child(*child, hanging);
                if (!old.isEmpty())
                    entries.push_back(ValueList{undocode::LINE, lid, to_value(old)});
            }
        }
        return entries;
    }

    if (const auto box = std::dynamic_pointer_cast<Kinbox>(other)) {
        // A child line names its child second in frtoids. The moved box may be either end, so the
        // roles are sorted out here to pass the parent first and the child second.
        const bool moved_is_child = frtoids.value(1) == boxid;
        const Kinbox &parent = moved_is_child ? *box : *moved;
        const Kinbox &child = moved_is_child ? *moved : *box;
        set_route(*this,
                  calclinecoords(linekinds::oyako, box_end(ctx_, parent), box_end(ctx_, child)));
    } else if (const auto marriage = std::dynamic_pointer_cast<Setsuzoku>(other)) {
        // The child line keeps its start on the marriage line when it can.
        const Route mroute = canvas.coords(marriage->lineid);
        const auto ends = get_linecoords_both_ends(canvas.coords(lineid));
        QPointF start = get_fuhuline_cpoint(mroute);
        // Either end of the old route may be the one on the marriage line, so both are tried; the
        // hanging point remains when neither lies on it.
        if (is_on_line(ends[0], mroute))
            start = ends[0];
        else if (is_on_line(ends[1], mroute))
            start = ends[1];
        set_route(*this, calclinecoords(linekinds::oyako,
                                        {LineOBJ, marriage->absid, {start.x(), start.y()}},
                                        box_end(ctx_, *moved)));
    }
    return entries;
}

// Moves the child lines onto this line's current route and returns the old route of each one
// moved. The entries are pairs of id and route, the same shape as the entry b1release makes for
// the line itself, without the LINE code that follow_box puts in front.
ValueList Setsuzoku::withlines()
{
    Canvas &canvas = *ctx_.canvas;
    ValueList entries;
    const Route mroute = canvas.coords(lineid);
    for (const int lid : lineids) {
        const auto child = std::dynamic_pointer_cast<Setsuzoku>(registered(ctx_, lid));
        if (!child)
            continue;
        const auto box =
            std::dynamic_pointer_cast<Kinbox>(registered(ctx_, child->frtoids.value(1)));
        if (!box)
            continue;
        const auto ends = get_linecoords_both_ends(canvas.coords(child->lineid));
        const double child_top = canvas.coords(box->kuid).value(1);
        // The end level with the top of the child's box is the lower one, so the other end is
        // where the line hangs.
        QPointF start = ends[1].y() == child_top ? ends[0] : ends[1];
        // No route on the sheet reaches y 0, so 0 counts as no value.
        const std::optional<double> online = get_ycoord_online(start.x(), mroute);
        if (online && *online != 0) {
            // Already on the line at this x, so the child needs neither a redraw nor an undo
            // entry.
            if (*online == start.y())
                continue;
            // Only y changes: a start at (120, 200) under a line now at y 215 becomes (120, 215),
            // keeping the child's place along the line.
            start.setY(*online);
        } else {
            start = get_fuhuline_cpoint(mroute);
        }
        const Route old = rehang_child(*child, start);
        if (!old.isEmpty())
            entries.push_back(ValueList{lid, to_value(old)});
    }
    return entries;
}

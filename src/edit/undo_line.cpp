/*
 * Undo records for connection lines are reversed here by deleting, rebuilding, rerouting or
 * restoring Setsuzoku objects. A line is known in two places, the registry and the lineids of the
 * objects at its ends, and restore_line_list has to fill both. The other reversals work on lines
 * that are still registered.
 */
#include "edit/undo_line.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"

#include <algorithm>

void undo_add_line(AppContext &ctx, const Value &snapshot)
{
    const int aid = int(snapshot["absid"].to_int());
    if (auto line = std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(ctx, aid)))
        line->deleteme();
}

void rebuild_line(AppContext &ctx, const Value &snapshot)
{
    const int aid = int(snapshot["absid"].to_int());
    KinboxEntry &entry = ctx.kinboxlist[kinbox_idx(ctx, aid)];
    // The old drawing is removed while the entry still holds the old object; after the exchange
    // below it could no longer be reached from here.
    if (auto old = std::dynamic_pointer_cast<Setsuzoku>(entry.obj))
        old->delete_item();
    const std::shared_ptr<Setsuzoku> rebuilt = Setsuzoku::from_state(ctx, snapshot);
    entry.obj = rebuilt;
    rebuilt->redraw();
}

void undo_move_line(AppContext &ctx, const Value &entries)
{
    // A route is a full set of coordinates, not an offset, so it replaces whatever route the line
    // has now.
    for (const Value &entry : entries.items())
        ctx.canvas->coords(kinbox_canvasid(ctx, int(entry[0].to_int())), to_double_list(entry[1]));
}

namespace
{

// Puts a restored line back into an end's list where it stood: lines join
// their ends in the order they are made, so the lists are in the order of
// the absolute ids. A line already listed is not listed again.
void relink(QList<int> &lineids, int lid)
{
    // This also covers a line whose two ends name the same object: the second call changes
    // nothing.
    if (lineids.contains(lid))
        return;
    // The first larger id marks the place: 9 goes into {3, 8, 12} before 12. Without a larger id
    // the search gives end(), and the line is appended.
    const auto later =
        std::find_if(lineids.begin(), lineids.end(), [lid](int id) { return id > lid; });
    lineids.insert(later, lid);
}

} // namespace

void restore_line_list(AppContext &ctx, const Value &snapshots)
{
    const ValueList &list = snapshots.items();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const std::shared_ptr<Setsuzoku> line = Setsuzoku::from_state(ctx, *it);
        // Registration comes before the next snapshot is handled, because a later line may end on
        // this one and finds it only through the registry.
        append_kinbox(ctx, line, line->lineid);
        line->redraw();
        for (const int aid : line->frtoids) {
            // An end that is not registered is passed over; the line itself stays restored.
            const KinboxEntry *end = get_kinboxlist(ctx, QStringLiteral("aid"), aid);
            if (!end)
                continue;
            // Boxes and marriage lines both keep a lineids list; an end of another type gets no
            // entry.
            if (auto *box = dynamic_cast<Kinbox *>(end->obj.get()))
                relink(box->lineids, line->absid);
            else if (auto *marriage = dynamic_cast<Setsuzoku *>(end->obj.get()))
                relink(marriage->lineids, line->absid);
        }
    }
}

void register_line_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(undocode::ADD, undocode::LINE, undo_add_line);
    ctx.undo_reversals.add(undocode::CHG, undocode::LINE, rebuild_line);
    ctx.undo_reversals.add(undocode::MOV, undocode::LINE, undo_move_line);
    ctx.undo_reversals.add(undocode::DEL, undocode::LINE, restore_line_list);
}

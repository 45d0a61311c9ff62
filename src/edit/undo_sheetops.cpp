/*
 * Operations on the whole sheet are undone here. Inserting rows or columns leaves a plain move
 * list, which goes straight to replay_moves. Removing them leaves a list of records, in which
 * undo_removal passes move lists to replay_moves and the rest to the reversals registered for
 * their code and kind. Both lists are worked through from the last entry to the first, so that
 * each step meets the chart as that step left it.
 */
#include "edit/undo_sheetops.h"

#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "edit/rowcol_collect.h"
#include "edit/sheet_size.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

void undo_move_all(AppContext &ctx, const Value &instadmp)
{
    // One canvas move shifts everything under the shared tag by the stored offset; no object is
    // visited.
    ctx.canvas->move(tags::kinbox, instadmp[0].to_double(), instadmp[1].to_double());
}

void undo_removal(AppContext &ctx, const Value &removal)
{
    const ValueList &records = removal.items();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const Value &record = *it;
        // This test comes first because a MOV record has its move list in second place, where the
        // other records have a kind.
        if (record[0].text_equals(undocode::MOV)) {
            replay_moves(ctx, record[1]);
            continue;
        }
        // Deleted boxes and memos come back as the undo of their own
        // deletion brings them.
        if (const Reversal *restore =
                ctx.undo_reversals.find(record[0].as_text(), record[1].as_text()))
            (*restore)(ctx, record[2]);
    }
}

} // namespace

void replay_moves(AppContext &ctx, const Value &movelist)
{
    // The index is built once for the whole list. Ids it does not know are skipped.
    const RegistryIndex index(ctx);
    const auto move_object = [&](const Value &aid, const Value &by) {
        if (const KinboxEntry *entry = index.by_aid(int(aid.to_int())))
            entry->obj->move_by(by[0].to_double(), by[1].to_double());
    };
    const ValueList &entries = movelist.items();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Value &entry = *it;
        // The first element decides how the rest is read: a code text means a sheet size, a list
        // means several ids, and anything else is a single id.
        if (entry[0].text_equals(undocode::CHGSHEETSIZE)) {
            set_sheet_size(ctx, int(entry[1][0].to_int()), int(entry[1][1].to_int()));
        } else if (entry[0].is_list()) {
            // All listed objects share one offset: [[4, 5], [0, -40]] moves both 4 and 5 up by 40.
            for (const Value &aid : entry[0].items())
                move_object(aid, entry[1]);
        } else if (entry[1].size() > 2) {
            // More than two numbers make a route, since even a straight line needs four: [5, [10,
            // 10, 10, 60]] sets coordinates, while [5, [0, -40]] is an offset and goes to the
            // branch below.
            if (const KinboxEntry *line = index.by_aid(int(entry[0].to_int())))
                ctx.canvas->coords(line->cid, to_double_list(entry[1]));
        } else {
            move_object(entry[0], entry[1]);
        }
    }
}

void register_sheetops_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(undocode::MOVALL, undocode::ALL, undo_move_all);
    ctx.undo_reversals.add(undocode::ROWINS, undocode::ALL, replay_moves);
    ctx.undo_reversals.add(undocode::COLUMNINS, undocode::ALL, replay_moves);
    ctx.undo_reversals.add(undocode::ROWRMV, undocode::ALL, undo_removal);
    ctx.undo_reversals.add(undocode::COLUMNRMV, undocode::ALL, undo_removal);
}

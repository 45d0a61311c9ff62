/*
 * Undo records for memos are reversed here, with a snapshot as the data in all four cases. The
 * absid in it leads to the registered memo, or MemoText::from_state makes a new one from it. A
 * linked memo is also listed in its box, so restore_memo updates that list after registering the
 * memo.
 */
#include "edit/undo_memo.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "chart/memo_text.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

int absid_of(const Value &snapshot)
{
    return int(snapshot["absid"].to_int());
}

} // namespace

void undo_add_memo(AppContext &ctx, const Value &snapshot)
{
    if (auto memo = std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, absid_of(snapshot))))
        memo->deleteme();
}

void rebuild_memo(AppContext &ctx, const Value &snapshot)
{
    const int aid = absid_of(snapshot);
    KinboxEntry &entry = ctx.kinboxlist[kinbox_idx(ctx, aid)];
    // The items are removed by a tag made from the absid, so this has to happen before redraw()
    // draws the rebuilt memo under the same id.
    ctx.canvas->delete_(tags::memo_of(aid));
    const std::shared_ptr<MemoText> rebuilt = MemoText::from_state(ctx, snapshot);
    entry.obj = rebuilt;
    rebuilt->redraw();
}

void undo_move_memo(AppContext &ctx, const Value &snapshot)
{
    const std::shared_ptr<ChartObject> memo = kinbox_insta(ctx, absid_of(snapshot));
    const QList<double> was = to_double_list(snapshot["coords"]);
    // The record holds a position, not an offset, so the way back is worked out from where the
    // memo stands now: from (130, 25) back to (100, 40) is a move by (-30, 15).
    const QList<double> now = ctx.canvas->coords(tags::memo_of(memo->absid));
    // Both positions must be a single x, y pair; otherwise the memo stays where it is.
    if (was.size() == 2 && now.size() == 2)
        memo->move_by(was[0] - now[0], was[1] - now[1]);
}

void restore_memo(AppContext &ctx, const Value &snapshot)
{
    const std::shared_ptr<MemoText> memo = MemoText::from_state(ctx, snapshot);
    memo->redraw();
    append_kinbox(ctx, memo, 0);
    // boxid is read only after this test, as a free memo names no box.
    if (!memo->linked())
        return;
    // The box must already be registered to be found, which is why restore_box_list brings the box
    // back before its memos.
    if (KinboxEntry *entry = get_kinboxlist(ctx, QStringLiteral("aid"), *memo->boxid)) {
        if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
            box->addmemoid(memo->absid);
    }
}

void register_memo_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(undocode::ADD, undocode::MEMO, undo_add_memo);
    ctx.undo_reversals.add(undocode::CHG, undocode::MEMO, rebuild_memo);
    ctx.undo_reversals.add(undocode::MOV, undocode::MEMO, undo_move_memo);
    ctx.undo_reversals.add(undocode::DEL, undocode::MEMO, restore_memo);
}

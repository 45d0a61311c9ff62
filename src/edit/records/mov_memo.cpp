/*
 * Takes a memo drag back by the difference between the recorded position and the present one. Undo
 * notes the dragged placement before moving anything, and redo restores that note, so redo is
 * valid only after an undo.
 */
#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "edit/chart_restore.h"
#include "edit/placements.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

// [MOV, MEMO, snapshot at the press] of a memo drag: undo moves the memo's
// items back to the snapshot's `coords`.
class MovMemo final : public UndoStep
{
  public:
    explicit MovMemo(const Value &snapshot)
        : absid_(absid_of(snapshot)), coords_(to_double_list(snapshot["coords"]))
    {
    }

    void undo(AppContext &ctx) override
    {
        const std::shared_ptr<ChartObject> memo = kinbox_insta(ctx, absid_);
        after_ = Placements();
        after_.note(ctx, absid_);
        const QList<double> now = ctx.canvas->coords(tags::memo_of(absid_));
        // Recorded [100, 50] with the memo now at [130, 45] gives a move by (-30, 5). Unless both
        // are a single point, the memo stays put.
        if (coords_.size() == 2 && now.size() == 2)
            memo->move_by(coords_[0] - now[0], coords_[1] - now[1]);
        refresh_positions(ctx);
    }

    void redo(AppContext &ctx) override
    {
        after_.restore(ctx);
        refresh_positions(ctx);
    }

  private:
    int absid_;
    QList<double> coords_;
    Placements after_;
};

} // namespace

void register_mov_memo(RecordKinds &kinds)
{
    kinds.add<MovMemo>(undocode::MOV, undocode::MEMO);
}

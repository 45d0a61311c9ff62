/*
 * Swaps the whole set of boxes between two lists of snapshots. The record brings the earlier list,
 * and undo takes the later one from the live boxes just before it replaces them. Redo therefore
 * depends on an undo having run.
 */
#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

// [CHGSTYLEALL, ALL, snapshots of all boxes before "スタイル一括変更"]: every
// box is rebuilt from its snapshot and drawn anew.
class ChgStyleAll final : public UndoStep
{
  public:
    explicit ChgStyleAll(const Value &snapshots) : before_(snapshots) {}

    void undo(AppContext &ctx) override
    {
        ValueList now;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            // Lines and memos are left out, since rebuild_boxes makes a Kinbox of every snapshot.
            if (entry.obj->type == kinds::box)
                now.push_back(entry.obj->snapshot());
        }
        after_ = Value(std::move(now));
        rebuild_boxes(ctx, before_);
    }

    void redo(AppContext &ctx) override { rebuild_boxes(ctx, after_); }

  private:
    static void rebuild_boxes(AppContext &ctx, const Value &snapshots)
    {
        // The tag is cleared once, ahead of the loop, so that no box already redrawn is deleted.
        ctx.canvas->delete_(tags::box);
        for (const Value &snapshot : snapshots.items()) {
            const std::shared_ptr<Kinbox> rebuilt = Kinbox::from_state(ctx, snapshot);
            kinbox_idx(ctx, rebuilt->absid); // an unregistered box is fatal
            ctx.doc.kinboxlist.replace(rebuilt->absid, rebuilt);
            rebuilt->redraw();
        }
    }

    Value before_;
    Value after_;
};

} // namespace

void register_chgstyleall(RecordKinds &kinds)
{
    kinds.add<ChgStyleAll>(undocode::CHGSTYLEALL, undocode::ALL);
}

#include "edit/chart_restore.h"
#include "state/app_context.h"

namespace
{

// [CHG, BOX | LINE | MEMO, snapshot before the change], and [REPLACE, BOX, …]
// of a paste onto a box: undo rebuilds the object from the snapshot, redo
// from the one undo took of the changed object.
class ChgObject final : public UndoStep
{
  public:
    explicit ChgObject(const Value &snapshot) : before_(snapshot) {}

    void undo(AppContext &ctx) override
    {
        after_ = kinbox_insta(ctx, absid_of(before_))->snapshot();
        rebuild_object(ctx, before_);
    }

    void redo(AppContext &ctx) override { rebuild_object(ctx, after_); }

  private:
    Value before_;
    Value after_;
};

} // namespace

void register_chg(RecordKinds &kinds)
{
    kinds.add<ChgObject>(undocode::CHG, undocode::BOX);
    kinds.add<ChgObject>(undocode::REPLACE, undocode::BOX);
    kinds.add<ChgObject>(undocode::CHG, undocode::LINE);
    kinds.add<ChgObject>(undocode::CHG, undocode::MEMO);
}

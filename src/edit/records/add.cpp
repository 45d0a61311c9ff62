#include "edit/chart_restore.h"
#include "state/app_context.h"

namespace
{

// [ADD, BOX | LINE | MEMO, snapshot of the new object], and [PASTE, BOX, …] of
// a box pasted into an empty cell: undo deletes the object, redo brings it
// back as it was when undo took it.
class AddObject final : public UndoStep
{
  public:
    explicit AddObject(const Value &snapshot) : absid_(absid_of(snapshot)) {}

    void undo(AppContext &ctx) override
    {
        made_ = kinbox_insta(ctx, absid_)->snapshot();
        delete_object(ctx, absid_);
    }

    void redo(AppContext &ctx) override { restore_object(ctx, made_); }

  private:
    int absid_;
    Value made_;
};

} // namespace

void register_add(RecordKinds &kinds)
{
    kinds.add<AddObject>(undocode::ADD, undocode::BOX);
    kinds.add<AddObject>(undocode::ADD, undocode::LINE);
    kinds.add<AddObject>(undocode::ADD, undocode::MEMO);
    kinds.add<AddObject>(undocode::PASTE, undocode::BOX);
}

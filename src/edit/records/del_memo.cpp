#include "edit/chart_restore.h"
#include "state/app_context.h"

namespace
{

// [DEL, MEMO, snapshot]: undo draws and registers the memo again, linked to
// its box once; redo deletes it again.
class DelMemo final : public UndoStep
{
  public:
    explicit DelMemo(const Value &snapshot) : snapshot_(snapshot) {}

    void undo(AppContext &ctx) override { restore_object(ctx, snapshot_); }
    void redo(AppContext &ctx) override { delete_object(ctx, absid_of(snapshot_)); }

  private:
    Value snapshot_;
};

} // namespace

void register_del_memo(RecordKinds &kinds)
{
    kinds.add<DelMemo>(undocode::DEL, undocode::MEMO);
}

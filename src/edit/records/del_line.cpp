#include "edit/chart_restore.h"
#include "state/app_context.h"

namespace
{

// [DEL, LINE, line deletion list]: the snapshots of the line's child lines,
// then of the line. Undo restores them in reverse order, the line before its
// child lines; redo deletes the line again, with its child lines.
class DelLine final : public UndoStep
{
  public:
    explicit DelLine(const Value &snapshots) : snapshots_(snapshots.items()) {}

    void undo(AppContext &ctx) override
    {
        for (auto it = snapshots_.rbegin(); it != snapshots_.rend(); ++it)
            restore_object(ctx, *it);
    }

    void redo(AppContext &ctx) override
    {
        if (!snapshots_.empty())
            delete_object(ctx, absid_of(snapshots_.back()));
    }

  private:
    ValueList snapshots_;
};

} // namespace

void register_del_line(RecordKinds &kinds)
{
    kinds.add<DelLine>(undocode::DEL, undocode::LINE);
}

#include "edit/chart_restore.h"
#include "state/app_context.h"

#include <memory>
#include <vector>

namespace
{

// [DEL, BOX, box deletion list]: the snapshots the deletion took, a memo per
// linked memo, then each attached line's child lines and the line, and the
// box last. Undo restores them in reverse order, the box first; its lines
// and memos come back as the undo of their own deletion brings them. Redo
// deletes the box again, which takes the same lines and memos with it.
class DelBox final : public UndoStep
{
  public:
    DelBox(const Value &snapshots, const RecordKinds &kinds)
    {
        for (const Value &snapshot : snapshots.items()) {
            Part part{snapshot, nullptr};
            if (snapshot.is_object_of("Setsuzoku"))
                part.step = kinds.make(undocode::DEL, undocode::LINE, ValueList{snapshot});
            else if (snapshot.is_object_of("MemoText"))
                part.step = kinds.make(undocode::DEL, undocode::MEMO, snapshot);
            else
                absid_ = absid_of(snapshot);
            parts_.push_back(std::move(part));
        }
    }

    void undo(AppContext &ctx) override
    {
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            if (it->step)
                it->step->undo(ctx);
            else
                restore_object(ctx, it->snapshot);
        }
    }

    void redo(AppContext &ctx) override
    {
        if (absid_ != 0)
            delete_object(ctx, absid_);
    }

  private:
    struct Part {
        Value snapshot;
        std::unique_ptr<UndoStep> step; // the deletion of a line or memo
    };
    std::vector<Part> parts_;
    int absid_ = 0;
};

} // namespace

void register_del_box(RecordKinds &kinds)
{
    kinds.add<DelBox>(undocode::DEL, undocode::BOX);
}

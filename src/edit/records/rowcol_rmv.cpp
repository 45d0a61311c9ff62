#include "edit/chart_restore.h"
#include "edit/records/rowcol_moves.h"
#include "state/app_context.h"

#include <memory>
#include <optional>
#include <vector>

namespace
{

// [ROWRMV | COLUMNRMV, ALL, removal list] of a removed row or column: the
// sub-records in the order they were made, [DEL, MEMO, snapshot] and
// [DEL, BOX, box deletion list] for what the row or column held, then
// [MOV, row/column move list] when anything moved up or left. The deletions
// are steps of their own kinds.
class RowColRmv final : public UndoStep
{
  public:
    RowColRmv(const Value &removal, const RecordKinds &kinds)
    {
        for (const Value &record : removal.items()) {
            if (record[0].text_equals(undocode::MOV))
                moves_.emplace(record[1]);
            else if (std::unique_ptr<UndoStep> step =
                         kinds.make(record[0].as_text(), record[1].as_text(), record[2]))
                deletions_.push_back(std::move(step));
        }
    }

    void undo(AppContext &ctx) override
    {
        if (moves_)
            moves_->undo(ctx);
        for (auto it = deletions_.rbegin(); it != deletions_.rend(); ++it)
            (*it)->undo(ctx);
        refresh_positions(ctx);
    }

    void redo(AppContext &ctx) override
    {
        for (const std::unique_ptr<UndoStep> &deletion : deletions_)
            deletion->redo(ctx);
        if (moves_)
            moves_->redo(ctx);
        refresh_positions(ctx);
    }

  private:
    std::vector<std::unique_ptr<UndoStep>> deletions_;
    std::optional<RowColMoves> moves_;
};

} // namespace

void register_rowcol_rmv(RecordKinds &kinds)
{
    kinds.add<RowColRmv>(undocode::ROWRMV, undocode::ALL);
    kinds.add<RowColRmv>(undocode::COLUMNRMV, undocode::ALL);
}

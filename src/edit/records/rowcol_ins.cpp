/*
 * Hands an inserted row or column's move list to RowColMoves and refreshes the positions after
 * either direction.
 */
#include "edit/chart_restore.h"
#include "edit/records/rowcol_moves.h"
#include "state/app_context.h"

namespace
{

// [ROWINS | COLUMNINS, ALL, row/column move list] of an inserted row or
// column.
class RowColIns final : public UndoStep
{
  public:
    explicit RowColIns(const Value &movelist) : moves_(movelist) {}

    void undo(AppContext &ctx) override
    {
        moves_.undo(ctx);
        refresh_positions(ctx);
    }

    void redo(AppContext &ctx) override
    {
        moves_.redo(ctx);
        refresh_positions(ctx);
    }

  private:
    RowColMoves moves_;
};

} // namespace

void register_rowcol_ins(RecordKinds &kinds)
{
    // One type serves rows and columns, because the entries carry their own displacements and
    // routes and so need no axis.
    kinds.add<RowColIns>(undocode::ROWINS, undocode::ALL);
    kinds.add<RowColIns>(undocode::COLUMNINS, undocode::ALL);
}

#pragma once

#include "edit/placements.h"
#include "io/value.h"

#include <optional>
#include <utility>

struct AppContext;

// The row/column move list of an insertion or removal, in the order its
// entries were made: [list of absids, [dx, dy]] moves each object,
// [absid, [dx, dy]] one object, [absid, route] sets a line's route, and
// [CHGSHEETSIZE, [width, height]] gives the sheet size before it grew.
class RowColMoves
{
  public:
    explicit RowColMoves(const Value &movelist);

    // Replays the list in reverse, taking the objects back; first notes
    // where the shift had put them.
    void undo(AppContext &ctx);
    // Puts the objects and the sheet size back where the shift had put them.
    void redo(AppContext &ctx) const;

  private:
    Value movelist_;
    Placements after_;
    std::optional<std::pair<int, int>> after_size_;
};

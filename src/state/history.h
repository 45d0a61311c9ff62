#pragma once

#include "state/undo.h"

#include <cstdint>
#include <optional>
#include <vector>

// The chart's editing steps: the undo list `undolist`, newest last, and the
// redo list of the steps undone since the last new step, undone last at its
// end. Each state of the chart that steps lead to has its own position, so
// that a state can be recognised again after undo and redo.
class History
{
  public:
    const std::vector<UndoRecord> &undolist() const { return done_; }
    const std::vector<UndoRecord> &redolist() const { return undone_; }
    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !undone_.empty(); }

    // The position of the current state: that of the newest step on the undo
    // list, 0 when there is none. Never the same for two different states.
    std::uint64_t position() const { return done_.empty() ? 0 : done_.back().serial; }

    // A new step: it gets a position of its own and the redo list empties.
    void record(UndoRecord record);
    // The newest step, taken off the undo list to be undone; none when empty.
    std::optional<UndoRecord> take_undo();
    // The step undone last, taken off the redo list to be made again.
    std::optional<UndoRecord> take_redo();
    void to_redo(UndoRecord record) { undone_.push_back(std::move(record)); }
    void to_undo(UndoRecord record) { done_.push_back(std::move(record)); }
    void clear();

  private:
    std::vector<UndoRecord> done_;
    std::vector<UndoRecord> undone_;
    std::uint64_t next_serial_ = 1;
};

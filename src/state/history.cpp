/*
 * Steps live on two stacks; one taken off is the caller's until to_redo() or to_undo() puts it
 * back.
 */
#include "state/history.h"

void History::record(UndoRecord record)
{
    // Counts on even after clear(), so no new step reuses a saved position.
    record.serial = next_serial_++;
    done_.push_back(std::move(record));
    undone_.clear();
}

std::optional<UndoRecord> History::take_undo()
{
    if (done_.empty())
        return std::nullopt;
    UndoRecord record = std::move(done_.back());
    done_.pop_back();
    return record;
}

std::optional<UndoRecord> History::take_redo()
{
    if (undone_.empty())
        return std::nullopt;
    UndoRecord record = std::move(undone_.back());
    undone_.pop_back();
    return record;
}

void History::clear()
{
    done_.clear();
    undone_.clear();
}

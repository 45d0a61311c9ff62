/*
 * Keeps the chart's file, sheet size and saved state, and signals changes to them. Editing methods
 * first hand the step to the history and then call tell(), which compares the modified state with
 * the one last announced, so handlers that read the document see the new state.
 */
#include "state/chart_document.h"

void ChartDocument::set_sheet_size(int width, int height)
{
    if (width == xmax_ && height == ymax_)
        return;
    xmax_ = width;
    ymax_ = height;
    emit sheetSizeChanged(width, height);
}

void ChartDocument::set_filepathname(const QString &path)
{
    // Compared before the fields are overwritten; leaving the backup state counts as a change even
    // when both paths are empty.
    const bool changed = path != filepathname_ || from_backup_;
    filepathname_ = path;
    origin_.clear();
    from_backup_ = false;
    if (changed)
        emit filePathChanged(path);
}

void ChartDocument::set_from_backup(const QString &origin)
{
    filepathname_.clear();
    origin_ = origin;
    from_backup_ = true;
    emit filePathChanged(filepathname_);
}

bool ChartDocument::is_modified() const
{
    // Saved at position 3, an undo to 2 gives true and the redo back to 3 gives false; an empty
    // saved_ differs from every position.
    return saved_ != history_.position();
}

void ChartDocument::set_modified()
{
    saved_.reset();
    tell(false);
}

void ChartDocument::clear_modified()
{
    saved_ = history_.position();
    tell(false);
}

void ChartDocument::record(UndoRecord record)
{
    history_.record(std::move(record));
    tell(true);
}

void ChartDocument::undone(UndoRecord record)
{
    history_.to_redo(std::move(record));
    tell(true);
}

void ChartDocument::redone(UndoRecord record)
{
    history_.to_undo(std::move(record));
    tell(true);
}

void ChartDocument::clear_history()
{
    history_.clear();
    saved_ = history_.position();
    tell(false);
}

void ChartDocument::replaced()
{
    tell(true);
}

void ChartDocument::tell(bool chart)
{
    const bool modified = is_modified();
    if (modified != told_modified_) {
        told_modified_ = modified;
        emit modifiedChanged(modified);
    }
    if (chart)
        emit chartChanged();
}

#pragma once

#include "io/value.h"
#include "state/grid.h"
#include "state/history.h"
#include "state/registry.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

// The open chart: its registry, the next absolute id, the sheet size, its
// file, its history and whether it has changes that are not saved. It tells
// its listeners (the window's title and width, a status display) of every
// change of these, and of every editing step, undo and redo.
class ChartDocument : public QObject
{
    Q_OBJECT

  public:
    Registry kinboxlist;
    int absidnow = 1;
    // The default box style record, saved with the chart.
    Value default_box_styles = ValueList{};
    // Set while an undo or redo runs: nothing records a step meanwhile.
    bool undo_flg = false;

    // The next absolute id; the counter moves on by one.
    int getabsid() { return absidnow++; }

    int xmax() const { return xmax_; }
    int ymax() const { return ymax_; }
    void set_sheet_size(int width, int height);

    // The chart's file; empty while it has none.
    const QString &filepathname() const { return filepathname_; }
    // The chart has the file `path` from now on (empty: none).
    void set_filepathname(const QString &path);
    // The chart came from a backup or recovery copy: it has no file of its
    // own. `origin` is the file of the chart the copy was made of (empty:
    // none), which Save As proposes.
    void set_from_backup(const QString &origin = QString());
    bool from_backup() const { return from_backup_; }
    // The chart's file, or else the file an opened backup was made of.
    const QString &origin() const { return filepathname_.isEmpty() ? origin_ : filepathname_; }

    const History &history() const { return history_; }
    const std::vector<UndoRecord> &undolist() const { return history_.undolist(); }
    const std::vector<UndoRecord> &redolist() const { return history_.redolist(); }
    RecordKinds &record_kinds() { return record_kinds_; }
    const RecordKinds &record_kinds() const { return record_kinds_; }

    // Modified: the history's position differs from the one of the last save
    // or open; set_modified() makes every position differ until the next
    // save, as after opening a backup.
    bool is_modified() const;
    void set_modified();
    void clear_modified();

    // The history as the editing commands change it; each tells the
    // listeners once the chart shows the new state.
    void record(UndoRecord record);
    std::optional<UndoRecord> take_undo() { return history_.take_undo(); }
    std::optional<UndoRecord> take_redo() { return history_.take_redo(); }
    void undone(UndoRecord record);
    void redone(UndoRecord record);
    // Empties the history (New, Open); the chart counts as saved.
    void clear_history();

    // Tells the listeners that the chart changed as a whole (New, Open).
    void replaced();

  signals:
    void filePathChanged(const QString &path);
    void modifiedChanged(bool modified);
    void sheetSizeChanged(int width, int height);
    // After every editing step, undo and redo, and after New and Open.
    void chartChanged();

  private:
    // Emits what changed since the listeners last heard of the chart.
    void tell(bool chart);

    int xmax_ = defmax;
    int ymax_ = defmax;
    QString filepathname_;
    QString origin_;
    bool from_backup_ = false;
    History history_;
    RecordKinds record_kinds_;
    // The position of the last save or open; none when no position matches.
    std::optional<std::uint64_t> saved_ = 0;
    bool told_modified_ = false;
};

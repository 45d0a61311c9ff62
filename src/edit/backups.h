#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct AppContext;

// The names of backup files: "YYYY.MM.DD_hh-mm-ss_kinbox_unsaved_".
QRegularExpression get_bkfptrn(const AppContext &ctx);
// Whether the last component of `path` is a backup's name.
bool is_backup_path(const AppContext &ctx, const QString &path);

// Settles `bkfdir`: the folder "kinbox_unsaved" beside the executable, or,
// where that cannot be written or the program is an installed one
// (is_installed_program_folder), the same folder in the per-user data
// folder. Empty when neither can be had.
void set_bkfdir(AppContext &ctx);

// The backups in `bkfdir` (settled first), oldest first, pruned to the
// `bkfmax` newest; `bkf_over` tells whether there were `bkfmax` or more.
QStringList get_bkflist(AppContext &ctx);

// The path for a new backup in `bkfdir`: this moment's name, or the next
// free second's when a backup of this second exists already.
QString get_bkfname(AppContext &ctx);

// Writes the chart as a backup when the sheet holds anything of it, and
// keeps the `bkfmax` newest backups. False when the backup could not be
// written (the save error has been shown).
bool backup_save(AppContext &ctx);

// The automatic backup of a chart the user leaves unsaved. When it cannot be
// written, asks whether to discard the changes: true when the chart is safe
// or the user lets it go, false when the user keeps it.
bool backup_or_discard(AppContext &ctx);

// The last act before a fatal error ends the program: a modified chart is
// written as a backup, so that the work since the last save can be opened
// again. A second fatal error while it is written ends the program at once.
void backup_before_fatal_end(AppContext &ctx);

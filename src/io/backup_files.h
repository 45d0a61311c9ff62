#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Backups are chart files named by the local date and time of their writing,
// "YYYY.MM.DD_hh-mm-ss" followed by a fixed ending, so that names sort in
// time order.

// Matches exactly the names of backups with that ending: ASCII digits in the
// date and time, nothing after the ending.
QRegularExpression backup_pattern(const QString &ending);

// The backup name of that moment.
QString backup_file_name(const QDateTime &when, const QString &ending);

// The backup folder beneath `base`: its entry `dirname` when that is a
// folder, `base` itself when the entry is something else, and otherwise the
// entry created as a folder. Empty when that folder cannot be had or is not
// writable.
QString backup_folder_in(const QString &base, const QString &dirname);

// Whether `folder` is where an installed copy of the program or a program
// found on the executable search path `search_path` lives: the folder of an
// installation (its menu entry lies in ../share/applications) or one of the
// search path's folders. Backups made there would sit among the system's
// programs, where no user looks for them.
bool is_installed_program_folder(const QString &folder, const QString &search_path);

// The names in `folder` that match `pattern`, oldest first.
QStringList backup_names(const QString &folder, const QRegularExpression &pattern);

// A backup name in `folder` that no entry has yet: that of `when`, or of the
// first second after it that is free, so that no backup ever replaces
// another.
QString free_backup_name(const QString &folder, const QDateTime &when, const QString &ending);

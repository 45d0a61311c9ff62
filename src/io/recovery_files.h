#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A recovery copy is a chart file that a running editor keeps of its chart
// while the chart has unsaved changes, in the folder of the automatic
// backups. It is named after the editor's process and the moment of its
// first writing, "kinbox_recovery_{process id}_{yyyyMMddhhmmss}", and the
// editor holds a lock beside it ("{name}.lock") for as long as it runs, so
// that a copy whose lock can be taken is one of an editor that ended without
// removing it: crashed, killed, or lost with the machine.

// Matches exactly the names of recovery copies.
QRegularExpression recovery_pattern();

// Whether the last component of `path` is a recovery copy's name.
bool is_recovery_path(const QString &path);

// The name of the recovery copy of the process `pid`, first written `when`.
QString recovery_file_name(qint64 pid, const QDateTime &when);

// The lock that the editor of the recovery copy at `path` holds.
QString recovery_lock_path(const QString &path);

// The recovery copies in `folder`, newest (last written) first.
QStringList recovery_names(const QString &folder);

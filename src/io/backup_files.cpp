/*
 * Names, finds and places time-stamped backups. backup_file_name() and backup_pattern() describe
 * the same layout and must change together, or backup_names() would miss files that
 * free_backup_name() named. The folder functions decide where backups may go and leave all
 * reporting to the caller.
 */
#include "io/backup_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QRegularExpression backup_pattern(const QString &ending)
{
    return QRegularExpression(
        QStringLiteral("\\A[0-9]{4}\\.[0-9]{2}\\.[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}%1\\z")
            .arg(QRegularExpression::escape(ending)));
}

QString backup_file_name(const QDateTime &when, const QString &ending)
{
    return when.toString(QStringLiteral("yyyy.MM.dd_HH-mm-ss")) + ending;
}

QString backup_folder_in(const QString &base, const QString &dirname)
{
    // An empty path would make QDir mean the current directory.
    if (base.isEmpty())
        return QString();
    const QFileInfo entry(QDir(base).filePath(dirname));
    QString folder;
    if (entry.isDir())
        folder = entry.filePath();
    else if (entry.exists() || entry.isSymLink())
        folder = base;
    else if (QDir().mkpath(entry.filePath()))
        folder = entry.filePath();
    const QFileInfo chosen(folder);
    if (folder.isEmpty() || !chosen.isDir() || !chosen.isWritable())
        return QString();
    return folder;
}

bool is_installed_program_folder(const QString &folder, const QString &search_path)
{
    const QDir dir(folder);
    if (QFileInfo::exists(
            dir.filePath(QStringLiteral("../share/applications/org.example.kinbox.desktop"))))
        return true;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has an empty canonical path, which would equal that of any
    // nonexistent search path entry.
    if (canonical.isEmpty())
        return false;
    for (const QString &entry : search_path.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (QFileInfo(entry).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

QStringList backup_names(const QString &folder, const QRegularExpression &pattern)
{
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        if (pattern.match(name).hasMatch())
            names.append(name);
    }
    // The fields are zero-padded and run from year to second, so text order is time order.
    std::sort(names.begin(), names.end());
    return names;
}

QString free_backup_name(const QString &folder, const QDateTime &when, const QString &ending)
{
    const QDir dir(folder);
    QDateTime moment = when;
    QString name = backup_file_name(moment, ending);
    // If 10-00-59 is taken, 10-01-00 is tried next; dangling links count as taken too.
    while (QFileInfo(dir.filePath(name)).exists() || QFileInfo(dir.filePath(name)).isSymLink()) {
        moment = moment.addSecs(1);
        name = backup_file_name(moment, ending);
    }
    return name;
}

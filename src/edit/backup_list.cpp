/*
 * Lists the backup and recovery files of the backup folder, newest first, with details read from
 * each chart. list_backups collects the names and entry_of opens every file to count its boxes and
 * find the chart it came from, so the cost grows with the number and size of the files. size_text
 * formats a byte count for display.
 */
#include "edit/backup_list.h"

#include "edit/backups.h"
#include "io/backup_files.h"
#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "io/recovery_files.h"
#include "state/app_context.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace
{

BackupEntry entry_of(const QString &path, bool recovery)
{
    const QFileInfo file(path);
    BackupEntry entry;
    entry.path = path;
    entry.when = file.lastModified();
    entry.size = file.size();
    entry.recovery = recovery;
    // A file that cannot be read or fails the check is still listed with its path, time and size;
    // the box count and origin keep their initial values.
    const ReadResult read = read_chart_file(path);
    if (!read.ok())
        return entry;
    const ChartDictCheck check = check_chart_dict(read.value);
    if (!check.ok())
        return entry;
    entry.boxes = 0;
    for (const Value &object : check.chart.kinboxlist.items())
        entry.boxes += object[0].is_object_of("Kinbox");
    entry.origin = check.chart.filepathname.value_or(QString());
    return entry;
}

} // namespace

std::vector<BackupEntry> list_backups(AppContext &ctx)
{
    // Has to come first, as the folder is taken from ctx.bkfdir below.
    set_bkfdir(ctx);
    std::vector<BackupEntry> entries;
    if (ctx.bkfdir.isEmpty())
        return entries;
    const QDir folder(ctx.bkfdir);
    for (const QString &name : backup_names(ctx.bkfdir, get_bkfptrn(ctx)))
        entries.push_back(entry_of(folder.filePath(name), false));
    for (const QString &name : recovery_names(ctx.bkfdir))
        entries.push_back(entry_of(folder.filePath(name), true));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BackupEntry &a, const BackupEntry &b) {
                         // Equal times fall back to the path in descending order, so the listing
                         // doesn't depend on the order of collection.
                         return a.when != b.when ? a.when > b.when : a.path > b.path;
                     });
    return entries;
}

QString size_text(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // 1536 bytes give 1.5 KB; the division is done in double to keep the fraction.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

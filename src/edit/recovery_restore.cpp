#include "edit/recovery_restore.h"

#include "edit/backups.h"
#include "edit/chart_files.h"
#include "edit/recovery.h"
#include "io/backup_files.h"
#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "io/recovery_files.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <memory>
#include <vector>

namespace
{

// The lock of the recovery copy at `path` when no running editor holds it.
std::unique_ptr<QLockFile> free_lock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(recovery_lock_path(path));
    lock->setStaleLockTime(0);
    return lock->tryLock(0) ? std::move(lock) : nullptr;
}

struct Left {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// The question about one copy; false when the copy cannot be read.
bool question(const QString &path, QString &text)
{
    const ReadResult read = read_chart_file(path);
    if (!read.ok())
        return false;
    const ChartDictCheck check = check_chart_dict(read.value);
    if (!check.ok())
        return false;
    const QString origin = check.chart.filepathname.value_or(QString());
    text = QStringLiteral("前回、保存されないまま終了した図があります（%1、%2）。復元しますか？")
               .arg(QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")),
                    origin.isEmpty() ? QStringLiteral("無題") : QFileInfo(origin).fileName());
    return true;
}

// Keeps the copy as an ordinary backup, named by the time of its last
// writing; the next backup's pruning counts it.
void keep_as_backup(AppContext &ctx, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString name = free_backup_name(folder, QFileInfo(path).lastModified(), ctx.bkfname);
    QFile::rename(path, QDir(folder).filePath(name));
}

} // namespace

void offer_recovery(AppContext &ctx, RecoveryKeeper &keeper, const QString &chartfile)
{
    set_bkfdir(ctx);
    if (ctx.bkfdir.isEmpty())
        return;
    const QDir folder(ctx.bkfdir);
    const QString given = chartfile.isEmpty() ? QString() : QFileInfo(chartfile).absoluteFilePath();
    // All are locked before the first question, so that an editor started
    // meanwhile asks about none of them.
    std::vector<Left> left;
    for (const QString &name : recovery_names(ctx.bkfdir)) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).absoluteFilePath() == given)
            continue;
        if (auto lock = free_lock(path))
            left.push_back(Left{path, std::move(lock)});
    }
    bool window_free = chartfile.isEmpty();
    for (Left &copy : left) {
        QString text;
        if (!question(copy.path, text)) {
            keep_as_backup(ctx, copy.path);
            continue;
        }
        if (!ctx.dialogs->askyesno(QStringLiteral("復元確認"), text)) {
            keep_as_backup(ctx, copy.path);
            continue;
        }
        if (window_free) {
            if (open_chart(ctx, copy.path)) {
                keeper.adopt(copy.path, std::move(copy.lock));
                window_free = false;
            } else {
                keep_as_backup(ctx, copy.path);
            }
            continue;
        }
        copy.lock.reset();
        if (ctx.commands.start_editor)
            ctx.commands.start_editor(copy.path);
    }
}

bool open_at_start(AppContext &ctx, RecoveryKeeper &keeper, const QString &path)
{
    std::unique_ptr<QLockFile> lock = is_recovery_path(path) ? free_lock(path) : nullptr;
    if (!open_chart(ctx, path))
        return false;
    if (lock)
        keeper.adopt(path, std::move(lock));
    return true;
}

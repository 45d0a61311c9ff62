#include "edit/backups.h"

#include "canvas/canvas.h"
#include "edit/chart_files.h"
#include "edit/long_work.h"
#include "io/backup_files.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QRegularExpression get_bkfptrn(const AppContext &ctx)
{
    return backup_pattern(ctx.bkfname);
}

bool is_backup_path(const AppContext &ctx, const QString &path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    return get_bkfptrn(ctx)
        .match(slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1))
        .hasMatch();
}

void set_bkfdir(AppContext &ctx)
{
    const QString base =
        ctx.bkfbase.isEmpty() ? QCoreApplication::applicationDirPath() : ctx.bkfbase;
    // A copy of the program in a folder of its own keeps its backups beside
    // it; an installed one, even run by a user who may write its folder,
    // keeps them in the user's data folder.
    ctx.bkfdir = is_installed_program_folder(base, qEnvironmentVariable("PATH"))
                     ? QString()
                     : backup_folder_in(base, ctx.bkfdirname);
    if (!ctx.bkfdir.isEmpty())
        return;
    const QString user = ctx.bkfuserbase.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : ctx.bkfuserbase;
    if (!user.isEmpty() && QDir().mkpath(user))
        ctx.bkfdir = backup_folder_in(user, ctx.bkfdirname);
}

QStringList get_bkflist(AppContext &ctx)
{
    set_bkfdir(ctx);
    ctx.bkf_over = false;
    if (ctx.bkfdir.isEmpty())
        return {};
    QStringList names = backup_names(ctx.bkfdir, get_bkfptrn(ctx));
    if (names.size() >= ctx.bkfmax) {
        ctx.bkf_over = true;
        const QDir folder(ctx.bkfdir);
        while (names.size() > ctx.bkfmax)
            QFile::remove(folder.filePath(names.takeFirst()));
    }
    return names;
}

QString get_bkfname(AppContext &ctx)
{
    if (ctx.bkfdir.isEmpty())
        set_bkfdir(ctx);
    if (ctx.bkfdir.isEmpty())
        return QString();
    return QDir(ctx.bkfdir)
        .filePath(free_backup_name(ctx.bkfdir, QDateTime::currentDateTime(), ctx.bkfname));
}

bool backup_save(AppContext &ctx)
{
    if (ctx.canvas->find_withtag(tags::kinbox).isEmpty())
        return true;
    const QStringList earlier = get_bkflist(ctx);
    const QString path = get_bkfname(ctx);
    if (path.isEmpty()) {
        ctx.dialogs->showerror(QStringLiteral("セーブエラー"),
                               QStringLiteral("データ保存に失敗しました"));
        return false;
    }
    if (!save_copy(ctx, path))
        return false;
    if (ctx.bkf_over && !earlier.isEmpty())
        QFile::remove(QDir(ctx.bkfdir).filePath(earlier.first()));
    return true;
}

bool backup_or_discard(AppContext &ctx)
{
    if (backup_save(ctx))
        return true;
    if (!ctx.dialogs->askyesno(QStringLiteral("保存確認"),
                               QStringLiteral("自動バックアップを保存できませんでした。\n"
                                              "変更内容を破棄して続行しますか？")))
        return false;
    // The changes are given up: nothing of them is left to recover.
    ctx.doc.clear_modified();
    return true;
}

void backup_before_fatal_end(AppContext &ctx)
{
    static bool rescuing = false;
    if (rescuing)
        return;
    rescuing = true;
    // The program ends after this, perhaps from a broken state: the backup
    // is written without letting the event loop run, as a long work would.
    const LongWork quiet(nullptr, QString());
    if (ctx.doc.is_modified())
        backup_save(ctx);
    rescuing = false;
}

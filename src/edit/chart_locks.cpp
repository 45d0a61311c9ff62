/*
 * Settles whether this window may use a chart file, and with which lock. A lock the window already
 * holds for the same path is shared, otherwise a new one is tried. Only a lock held elsewhere
 * leads to a question.
 */
#include "edit/chart_locks.h"

#include "io/chart_lock.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QFileInfo>
#include <QStandardPaths>

bool take_chart_lock(AppContext &ctx, const QString &path, const QString &question,
                     std::shared_ptr<ChartLock> &taken)
{
    const QString runtime = ctx.lockruntimedir.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                : ctx.lockruntimedir;
    // Without this test the window would try to lock its own file a second time.
    if (ctx.filelock && ctx.filelock->lock_path() == chart_lock_path(path, runtime)) {
        taken = ctx.filelock;
        return true;
    }
    auto lock = std::make_shared<ChartLock>(path, runtime);
    switch (lock->lock()) {
    case ChartLock::Result::Locked:
        taken = std::move(lock);
        return true;
    case ChartLock::Result::Unavailable:
        taken.reset();
        return true;
    case ChartLock::Result::HeldByOther:
        break;
    }
    taken.reset();
    // `taken` stays null even when the user says yes: the chart is then used without a lock.
    return ctx.dialogs->askyesno(QStringLiteral("編集中のファイル"),
                                 QStringLiteral("%1 はほかのウインドウで編集中です。\n")
                                         .arg(QFileInfo(path).fileName()) +
                                     question);
}

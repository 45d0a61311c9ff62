/*
 * Gathers chart changes into delayed writes of one recovery file and removes that file once the
 * chart is unmodified. A change starts the countdown, whose end calls write(); the bytes go to the
 * background writer, and its result comes back as a queued call to finished(). While a write runs,
 * further changes only set again_, which finished() turns into the next countdown. The lock is
 * held along with the path, marking the copy as belonging to a running editor.
 */
#include "edit/recovery.h"

#include "edit/backups.h"
#include "edit/chart_files.h"
#include "edit/long_work.h"
#include "io/object_stream.h"
#include "io/recovery_files.h"
#include "state/app_context.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace
{

// While an undo or a long work (opening, output) runs the chart is between
// two states: the write waits this long and tries again.
constexpr int busy_retry_ms = 500;

} // namespace

RecoveryKeeper::RecoveryKeeper(AppContext &ctx, int delay_ms) : ctx_(ctx), delay_ms_(delay_ms)
{
    countdown_.setSingleShot(true);
    connect(&countdown_, &QTimer::timeout, this, [this] { write(); });
    connect(&ctx_.doc, &ChartDocument::chartChanged, this, [this] {
        if (ctx_.doc.is_modified())
            chart_changed();
    });
    connect(&ctx_.doc, &ChartDocument::modifiedChanged, this, [this](bool modified) {
        if (!modified)
            let_go();
    });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The write under way ends before the editor does; the copy stays for
    // whatever still needs it.
    writer_.wait_idle();
}

void RecoveryKeeper::chart_changed()
{
    // A running countdown is not restarted, so steady editing cannot keep putting the write off.
    if (writing_)
        again_ = true;
    else if (!countdown_.isActive())
        countdown_.start(delay_ms_);
}

void RecoveryKeeper::let_go()
{
    countdown_.stop();
    // A write still running could otherwise put the file back after its removal.
    writer_.wait_idle();
    // The ended write's finished() may still be queued; the new number makes it return without
    // touching the flags.
    ++generation_;
    writing_ = false;
    again_ = false;
    // path_ and lock_ are kept, so the next write uses the same name again.
    if (!path_.isEmpty())
        QFile::remove(path_);
}

void RecoveryKeeper::adopt(const QString &path, std::unique_ptr<QLockFile> lock)
{
    writer_.wait_idle();
    if (!path_.isEmpty() && path_ != path)
        QFile::remove(path_);
    path_ = path;
    lock_ = std::move(lock);
}

void RecoveryKeeper::write_now()
{
    countdown_.stop();
    write();
    writer_.wait_idle();
    // finished() arrives as a posted event; delivering it here lets written() go out before the
    // return.
    QCoreApplication::sendPostedEvents(this);
}

bool RecoveryKeeper::ensure_place()
{
    if (!path_.isEmpty())
        return true;
    set_bkfdir(ctx_);
    if (ctx_.bkfdir.isEmpty())
        return false;
    // A name of a copy that is still there belongs to an earlier editor of
    // the same process id: the next free second is taken.
    const QDateTime now = QDateTime::currentDateTime();
    for (int later = 0; later < 60; ++later) {
        const QString path = QDir(ctx_.bkfdir)
                                 .filePath(recovery_file_name(QCoreApplication::applicationPid(),
                                                              now.addSecs(later)));
        if (QFileInfo::exists(path) || QFileInfo::exists(recovery_lock_path(path)))
            continue;
        auto lock = std::make_unique<QLockFile>(recovery_lock_path(path));
        // With 0 a lock does not expire by age, however long its editor runs.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        path_ = path;
        lock_ = std::move(lock);
        return true;
    }
    return false;
}

void RecoveryKeeper::write()
{
    if (ctx_.doc.undo_flg || LongWork::running()) {
        countdown_.start(busy_retry_ms);
        return;
    }
    if (!ctx_.doc.is_modified() || ctx_.doc.kinboxlist.empty()) {
        let_go();
        return;
    }
    // Without a place nothing is written, and the next change starts a new countdown.
    if (!ensure_place())
        return;
    // The chart is turned into bytes here, so the worker never reads the live document.
    const QByteArray bytes = write_object_stream(chart_copy_dictionary(ctx_));
    writing_ = true;
    again_ = false;
    const std::uint64_t generation = generation_;
    // The callback only posts to this object's thread, where the flags are used without locking.
    writer_.write(path_, bytes, [this, generation](bool ok) {
        QMetaObject::invokeMethod(
            this, [this, generation, ok] { finished(generation, ok); }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::finished(std::uint64_t generation, bool ok)
{
    if (generation != generation_)
        return;
    writing_ = false;
    if (again_) {
        again_ = false;
        // Changes made during the write are not in its bytes, so they get a full delay of their
        // own.
        countdown_.start(delay_ms_);
    }
    emit written(ok);
}

#include "io/chart_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

QString chart_lock_path(const QString &path, const QString &runtime_dir)
{
    const QFileInfo file(path);
    // Links lead to one file, which has one lock.
    QString whole = file.canonicalFilePath();
    if (whole.isEmpty())
        whole = file.absoluteFilePath();
    const QFileInfo canonical(whole);
    const QFileInfo folder(canonical.absolutePath());
    if (folder.isDir() && folder.isWritable())
        return QDir(canonical.absolutePath())
            .filePath(QStringLiteral(".") + canonical.fileName() + QStringLiteral(".kinbox-lock"));
    const QByteArray digest =
        QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(runtime_dir).filePath(QStringLiteral("kinbox-locks/") +
                                      QString::fromLatin1(digest) + QStringLiteral(".lock"));
}

ChartLock::ChartLock(const QString &path, const QString &runtime_dir)
    : lock_path_(chart_lock_path(path, runtime_dir))
{
}

ChartLock::~ChartLock() = default;

ChartLock::Result ChartLock::lock()
{
    if (locked())
        return Result::Locked;
    if (!QDir().mkpath(QFileInfo(lock_path_).absolutePath()))
        return Result::Unavailable;
    lock_ = std::make_unique<QLockFile>(lock_path_);
    // An editor keeps its file for hours: only a lock whose program no
    // longer runs is stale, never one that is merely old.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return Result::Locked;
    const QLockFile::LockError error = lock_->error();
    lock_.reset();
    return error == QLockFile::LockFailedError ? Result::HeldByOther : Result::Unavailable;
}

bool ChartLock::locked() const
{
    return lock_ && lock_->isLocked();
}

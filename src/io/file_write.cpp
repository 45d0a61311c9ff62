#include "io/file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace
{

// Why a write into `file` failed, with a reason even when the device gave
// none.
QString failure(const QFileDevice &file)
{
    return file.error() == QFileDevice::NoError ? QStringLiteral("the content cannot be written")
                                                : file.errorString();
}

} // namespace

bool write_whole_file(const QString &path, const std::function<bool(QIODevice &)> &write,
                      QString &error)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly)) {
            error = device.errorString();
            return false;
        }
        const bool written = write(device);
        const QString reason = failure(device);
        // The close writes out what is still buffered: a full device reports
        // its failure there, as a few devices do for the close itself.
        device.close();
        if (written && device.error() == QFileDevice::NoError)
            return true;
        error = written ? failure(device) : reason;
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return true;
    error = failure(file);
    file.cancelWriting();
    return false;
}

bool write_whole_file(const QString &path, const QByteArray &content, QString &error)
{
    return write_whole_file(
        path, [&content](QIODevice &device) { return device.write(content) == content.size(); },
        error);
}

void start_writeout(QIODevice &device)
{
#if defined(__linux__)
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file || !file->flush() || file->handle() < 0)
        return;
    // The whole file: pages already on their way are passed over.
    sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(device);
#endif
}

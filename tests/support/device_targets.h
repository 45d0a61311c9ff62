#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Targets that are no regular files, for the tests of the writers.

// A device on which every write fails with "no space left on device": a node
// of the kernel's full device (character device 1, 7) in a private folder.
// The real /dev/full is written only by an unprivileged run, which cannot
// replace it; a run as root that may not make device nodes has none (empty
// path), so that a faulty writer never replaces the system's device.
struct FullDevice {
    QTemporaryDir dir;
    QString path;

    FullDevice()
    {
        const QString node = dir.filePath(QStringLiteral("full"));
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
            path = node;
        else if (::geteuid() != 0)
            path = QStringLiteral("/dev/full");
    }

    // Whether the node is still the device, not a file put in its place.
    bool intact() const
    {
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode) &&
               info.st_rdev == makedev(1, 7);
    }
};

// A FIFO in a private folder, already open for reading without waiting: a
// writer in the same process opens it at once and may write up to a pipe's
// capacity (64 KiB) before anything is read.
struct Fifo {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fifo"));
    int fd = -1;

    Fifo()
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    }
    ~Fifo()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    // What was written and not yet read.
    QByteArray read_available()
    {
        QByteArray read;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                read.append(buffer, n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                return read;
        }
    }

    bool intact() const
    {
        struct stat info;
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
    }
};

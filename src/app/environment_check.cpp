#include "app/environment_check.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <sys/utsname.h>
#endif

namespace
{

bool is_windows(const QString &os)
{
    return os == QStringLiteral("Windows");
}

// The name the platform reports for itself: "Windows" there, elsewhere the
// system name of uname(2) as it stands ("Linux", "Darwin", "FreeBSD", ...).
QString os_name()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Windows");
#else
    struct utsname names;
    if (uname(&names) == 0)
        return QString::fromLocal8Bit(names.sysname);
    return QSysInfo::kernelType();
#endif
}

bool is_program(const QString &path, bool windows)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    // Windows has no execute bit: the extension decides, and the caller only
    // tries executable extensions there.
    return windows || info.isExecutable();
}

} // namespace

PlatformInfo PlatformInfo::current()
{
    PlatformInfo platform;
    platform.os = os_name();
    platform.path = qEnvironmentVariable("PATH");
    platform.pathext = qEnvironmentVariable("PATHEXT");
    platform.cwd = QDir::currentPath();
    return platform;
}

bool on_search_path(const QString &name, const PlatformInfo &platform)
{
    const bool windows = is_windows(platform.os);
    QStringList dirs = platform.path.split(windows ? QChar(';') : QChar(':'));
    QStringList names;
    if (windows) {
        // The Windows shell looks in the working directory before the path,
        // and only at files with one of the executable extensions.
        dirs.prepend(platform.cwd);
        const QString pathext =
            platform.pathext.isEmpty() ? QStringLiteral(".COM;.EXE;.BAT;.CMD") : platform.pathext;
        const QStringList exts = pathext.split(QChar(';'), Qt::SkipEmptyParts);
        for (const QString &ext : exts) {
            if (name.endsWith(ext, Qt::CaseInsensitive)) {
                names.append(name);
                break;
            }
        }
        for (const QString &ext : exts)
            names.append(name + ext);
    } else {
        names.append(name);
    }
    for (const QString &entry : dirs) {
        // An empty entry of a POSIX search path stands for the working directory.
        const QString dir = entry.isEmpty() ? platform.cwd : entry;
        if (dir.isEmpty())
            continue;
        for (const QString &candidate : names) {
            if (is_program(QDir(dir).filePath(candidate), windows))
                return true;
        }
    }
    return false;
}

Chkres start_check(const PlatformInfo &platform)
{
    Chkres chkres;
    chkres.os = platform.os;
    chkres.inkscape = on_search_path(QStringLiteral("inkscape"), platform);
    if (platform.os == QStringLiteral("Linux")) {
        chkres.xte = on_search_path(QStringLiteral("xte"), platform);
        chkres.poster = on_search_path(QStringLiteral("poster"), platform);
        chkres.lpr = on_search_path(QStringLiteral("lpr"), platform);
    }
    // The SVG writer and the width converter are compiled into this program,
    // so nothing the program needs can be missing here.
    chkres.run = true;
    return chkres;
}

Chkres start_check()
{
    return start_check(PlatformInfo::current());
}

QString isinstalled(std::optional<bool> value)
{
    if (!value)
        return QStringLiteral("ー");
    return *value ? QStringLiteral("インストール済み") : QStringLiteral("未インストール");
}

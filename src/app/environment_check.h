#pragma once

#include "state/chkres.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the check looks at: the operating system's name and the executable
// search path as the shell sees them. Tests pass their own.
struct PlatformInfo {
    QString os;
    QString path;    // the search path, entries separated as on that system
    QString pathext; // Windows: the executable extensions, ";"-separated
    QString cwd;     // where an empty path entry (or Windows) looks first

    static PlatformInfo current();
};

// True when `name` is an executable file in one of the search path's
// directories (on Windows also with one of the executable extensions).
bool on_search_path(const QString &name, const PlatformInfo &platform);

Chkres start_check(const PlatformInfo &platform);
Chkres start_check();

// "インストール済み", "未インストール", or "ー" for a program not looked for.
QString isinstalled(std::optional<bool> value);

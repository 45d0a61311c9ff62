#pragma once

#include "io/value.h"

#include <QString>

class DialogService;

// The settings file: one object stream holding a dictionary.

// The settings, or an empty dictionary when the file does not exist. A file
// that cannot be read or holds no dictionary is reported ("ロードエラー")
// and taken as empty.
Value kinboxdic_load(DialogService &dialogs, const QString &path);

// Writes the dictionary as the settings file. The file is replaced only by
// a completely written one: on failure ("セーブエラー") the previous file
// stays as it was. A device or a pipe is written into as it stands. False on
// failure.
bool kinboxdic_save(DialogService &dialogs, const Value &dictionary, const QString &path);

// Where the settings file is written: `path`, in the working directory, when
// its folder can be written; else the file of the same name in `userdir`,
// the per-user configuration folder, which is created (desktops may start
// programs in folders such as "/"). An empty `userdir` always gives `path`.
QString settings_write_path(const QString &path, const QString &userdir);

// Where the settings file is read at start: the file that would be written,
// or the one of the other place when only that one exists.
QString settings_read_path(const QString &path, const QString &userdir);

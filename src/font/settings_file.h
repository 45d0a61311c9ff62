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

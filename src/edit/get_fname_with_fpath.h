#pragma once

#include <QString>

struct AppContext;

// Asks for a file name with the save dialog, proposing `fpath`'s folder and
// its name with the extension replaced by `ext` (or `ext` appended when the
// name has none); `ext` is also the dialog's default extension. Gives the
// chosen path, or an empty text when the user cancels.
QString get_fname_with_fpath(AppContext &ctx, const QString &fpath, const QString &ext);

/*
 * Splits a path into folder and bare name, swaps the extension and hands both to the save dialog
 * as its proposal.
 */
#include "edit/get_fname_with_fpath.h"

#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QDir>

namespace
{

// The name without its last extension; dots that only lead the name (".sav")
// start no extension.
QString without_extension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name;
    // A name such as "..sav" is kept whole, while "a.b.sav" becomes "a.b".
    for (qsizetype i = 0; i < dot; ++i)
        if (name[i] != QLatin1Char('.'))
            return name.left(dot);
    return name;
}

} // namespace

QString get_fname_with_fpath(AppContext &ctx, const QString &fpath, const QString &ext)
{
    const QString path = QDir::fromNativeSeparators(fpath);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    FileRequest request;
    // Without a slash the folder is empty; for a file directly under the root, the "/" itself is
    // kept.
    request.folder = slash < 0 ? QString() : path.left(slash == 0 ? 1 : slash);
    request.name = without_extension(path.mid(slash + 1)) + ext;
    request.defaultextension = ext;
    return ctx.dialogs->asksaveasfilename(request);
}

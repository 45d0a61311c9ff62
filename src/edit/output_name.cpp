/*
 * Chooses how the output path is asked for, depending on whether the chart already has a file.
 */
#include "edit/output_name.h"

#include "edit/get_fname_with_fpath.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

QString output_name(AppContext &ctx, const QString &ext)
{
    if (!ctx.doc.filepathname().isEmpty())
        return get_fname_with_fpath(ctx, ctx.doc.filepathname(), ext);
    FileRequest request;
    request.defaultextension = ext;
    return ctx.dialogs->asksaveasfilename(request);
}

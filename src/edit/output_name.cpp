#include "edit/output_name.h"

#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QFileInfo>

QString output_name(AppContext &ctx, const QString &ext)
{
    FileRequest request;
    request.defaultextension = ext;
    if (!ctx.filepathname.isEmpty()) {
        const QFileInfo chart(ctx.filepathname);
        request.folder = chart.path();
        request.name = chart.completeBaseName() + ext;
    }
    return ctx.dialogs->asksaveasfilename(request);
}

/*
 * Shifts the whole chart on the sheet as a single step. mov_all turns the columns and rows from
 * the dialog into sheet units and hands them to move_all_by, which tests the chart's bounding box
 * before it touches anything, so a refused move leaves both the chart and the undo record as they
 * were.
 */
#include "edit/move_all.h"

#include "canvas/canvas.h"
#include "edit/move_dlg.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

void mov_all(AppContext &ctx)
{
    if (ctx.doc.kinboxlist.empty())
        return;
    MoveDlg dialog(ctx, ctx.dialogs->owner(), QStringLiteral("全体移動量"));
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || dialog.result.size() != 2)
        return;
    move_all_by(ctx, xttl * dialog.result[0], yttl * dialog.result[1]);
}

bool move_all_by(AppContext &ctx, int dx, int dy)
{
    // Every test runs; the message of the last one failing is shown.
    const QList<double> extent = ctx.canvas->bbox(tags::kinbox);
    if (extent.size() == 4) {
        const QString sideways = QStringLiteral("左右移動が範囲外です");
        const QString upright = QStringLiteral("上下移動が範囲外です");
        QString error;
        if (extent[0] + dx < xmargin - 10)
            error = sideways;
        if (extent[1] + dy < ymargin - 10)
            error = upright;
        if (extent[2] + dx > ctx.doc.xmax())
            error = sideways;
        if (extent[3] + dy > ctx.doc.ymax())
            error = upright;
        if (!error.isEmpty()) {
            ctx.dialogs->showerror(QStringLiteral("入力エラー"), error);
            return false;
        }
    }

    ctx.canvas->move(tags::kinbox, dx, dy);
    // The canvas items have moved; each object now takes its coordinates from them.
    for (const KinboxEntry &entry : ctx.doc.kinboxlist)
        entry.obj->setcoords();
    // The step stores the opposite shift: a move by (40, -20) is kept as (-40, 20).
    push_undo(ctx, undocode::MOVALL, undocode::ALL, ValueList{-dx, -dy});
    return true;
}

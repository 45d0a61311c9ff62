/*
 * Gives the shared two-field dialog its labels, a pattern for a signed number without leading
 * zero, and a hint.
 */
#include "edit/move_dlg.h"

MoveDlg::MoveDlg(AppContext &ctx, QWidget *parent, const QString &title)
    : TwoFieldDialog(ctx, parent, title, move_settings())
{
}

TwoFieldSettings MoveDlg::move_settings()
{
    return {QStringLiteral("左(-)右(+)移動量（列数）:"),
            QStringLiteral("上(-)下(+)移動量（行数）:"), QStringLiteral("[+-]?[1-9][0-9]?"),
            QStringLiteral("(+/-)1\u301c99までの半角数字")};
}

/*
 * Asks for a sheet size in two fields that start at the present width and height, and hands on the
 * pair of numbers the base class leaves in `result`.
 */
#include "edit/scrl_rgn_dlg.h"

#include "state/app_context.h"

#include <QKeyEvent>
#include <QLineEdit>

ScrlRgnDlg::ScrlRgnDlg(AppContext &ctx, QWidget *parent, const QString &title)
    : TwoFieldDialog(ctx, parent, title,
                     {QStringLiteral("水平方向の最大ドット数:"),
                      QStringLiteral("垂直方向の最大ドット数:"), QStringLiteral("[1-9][0-9]{3}"),
                      QStringLiteral("1000\u301c9999までの半角数字")})
{
    entry1()->setText(QString::number(ctx.doc.xmax()));
    entry2()->setText(QString::number(ctx.doc.ymax()));
}

std::optional<std::pair<int, int>> ScrlRgnDlg::result_size() const
{
    if (result.size() != 2)
        return std::nullopt;
    return std::pair{result[0], result[1]};
}

// Return and Enter stop here, since the base class would take them as OK.
void ScrlRgnDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    TwoFieldDialog::keyPressEvent(event);
}

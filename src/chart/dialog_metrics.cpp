/*
 * Gives dialogs their fonts, widths counted in characters and ready-made buttons; ok_cancel_row
 * builds on dialog_button, which sizes itself through chars_wide.
 */
#include "chart/dialog_metrics.h"

#include "state/app_context.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

QFont font_of(const FontSpec &wanted)
{
    QFont font;
    if (!wanted.family.isEmpty())
        font.setFamily(wanted.family);
    font.setPointSize(wanted.size);
    return font;
}

int chars_wide(const QWidget *widget, int n)
{
    return QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('0')) * n;
}

QPushButton *dialog_button(QWidget *parent, const QString &text, bool tab_focus_only)
{
    auto *button = new QPushButton(text, parent);
    // A push button inside a QDialog is auto-default unless told otherwise, and Return in a line
    // edit could then click it.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (tab_focus_only)
        button->setFocusPolicy(Qt::TabFocus);
    // Measured in the button's own font: a zero 8 pixels wide gives 8 * 10 + 12 = 92.
    button->setFixedWidth(chars_wide(button, 10) + 12);
    return button;
}

OkCancel ok_cancel_row(QWidget *parent, bool tab_focus_only)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *ok = dialog_button(parent, QStringLiteral("OK"), tab_focus_only);
    auto *cancel = dialog_button(parent, QStringLiteral("Cancel"), tab_focus_only);
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok, cancel};
}

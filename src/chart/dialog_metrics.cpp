#include "chart/dialog_metrics.h"

#include "state/app_context.h"

#include <QFontMetrics>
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

#include "canvas/canvas_color.h"

QColor canvas_color(const QString &text)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        return {};
    if (!name.startsWith(u'#')) {
        name.remove(u' ');
        name = name.toLower();
    }
    QColor color = QColor::fromString(name);
    return color.isValid() ? color : QColor(Qt::black);
}

#include "canvas/canvas_text_item.h"

#include <QFontMetricsF>
#include <QPainter>

void CanvasTextItem::set_layout(QPointF position, const QString &anchor, const QString &text,
                                const QFont &font)
{
    prepareGeometryChange();
    font_ = font;
    lines_ = text.split(u'\n');
    QFontMetricsF metrics(font_);
    double width = 0;
    for (const QString &line : lines_)
        width = std::max(width, metrics.horizontalAdvance(line));
    double height = double(font_.pixelSize()) * lines_.size();

    // "center" is the only anchor that is not made of compass letters.
    const QString compass = anchor == u"center" ? QString() : anchor;
    double x = position.x() - width / 2;
    if (compass.contains(u'w'))
        x = position.x();
    else if (compass.contains(u'e'))
        x = position.x() - width;
    double y = position.y() - height / 2;
    if (compass.startsWith(u'n'))
        y = position.y();
    else if (compass.startsWith(u's'))
        y = position.y() - height;
    box_ = QRectF(x, y, width, height);
    update();
}

void CanvasTextItem::set_color(const QColor &color)
{
    color_ = color;
    update();
}

void CanvasTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!color_.isValid())
        return;
    QFontMetricsF metrics(font_);
    double line_height = font_.pixelSize();
    // The glyphs' em box is fitted into the line box: the baseline sits at
    // the font's share of ascent in it.
    double total = metrics.ascent() + metrics.descent();
    double baseline = total > 0 ? line_height * metrics.ascent() / total : line_height;
    painter->setFont(font_);
    painter->setPen(color_);
    for (qsizetype i = 0; i < lines_.size(); ++i)
        painter->drawText(QPointF(box_.left(), box_.top() + i * line_height + baseline), lines_[i]);
}

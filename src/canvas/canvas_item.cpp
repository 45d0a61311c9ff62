#include "canvas/canvas_item.h"

#include "canvas/canvas_color.h"
#include "canvas/canvas_text_item.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QPainterPath>
#include <QPen>

namespace
{

// Qt measures dash patterns in pen widths, the canvas in sheet units.
QPen make_pen(const QColor &color, double width, const QList<int> &dash, Qt::PenJoinStyle join)
{
    if (!color.isValid())
        return Qt::NoPen;
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(join);
    if (!dash.isEmpty()) {
        double unit = width > 0 ? width : 1;
        QList<qreal> pattern;
        for (int d : dash)
            pattern.append(d / unit);
        // An odd list repeats with drawn and blank swapped, as in X11.
        if (pattern.size() % 2 == 1)
            pattern += QList<qreal>(pattern);
        pen.setDashPattern(pattern);
    }
    return pen;
}

QStringList unique(const QStringList &tags)
{
    QStringList result;
    for (const QString &tag : tags)
        if (!result.contains(tag))
            result.append(tag);
    return result;
}

} // namespace

QString Canvas::Item::type_name() const
{
    switch (kind) {
    case Kind::rectangle:
        return QStringLiteral("rectangle");
    case Kind::line:
        return QStringLiteral("line");
    case Kind::text:
        return QStringLiteral("text");
    }
    return {};
}

bool Canvas::Item::accepts_coords(const QList<double> &values) const
{
    switch (kind) {
    case Kind::rectangle:
        return values.size() == 4;
    case Kind::line:
        return values.size() >= 4 && values.size() % 2 == 0;
    case Kind::text:
        return values.size() == 2;
    }
    return false;
}

double Canvas::Item::drawn_width(bool active) const
{
    return active && activewidth > 0 ? activewidth : width;
}

QString Canvas::Item::drawn_fill(bool active) const
{
    return active && !activefill.isEmpty() ? activefill : fill;
}

DrawnShape Canvas::Item::shape(bool active) const
{
    switch (kind) {
    case Kind::rectangle:
        return rectangle_shape(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])),
                               drawn_width(active), canvas_color(drawn_fill(active)).isValid(),
                               canvas_color(outline).isValid());
    case Kind::line:
        return line_shape(coords, drawn_width(active));
    case Kind::text:
        return box_shape(graphics->boundingRect());
    }
    return {};
}

ItemOptions Canvas::Item::options() const
{
    ItemOptions o;
    o.fill = fill;
    o.activefill = activefill;
    o.tags = tags;
    if (kind == Kind::rectangle)
        o.outline = outline;
    if (kind != Kind::text) {
        o.width = width;
        o.activewidth = activewidth;
        o.dash = dash;
    } else {
        o.font = font;
        o.text = text;
        o.anchor = anchor;
    }
    return o;
}

void Canvas::Item::configure(const ItemOptions &o)
{
    if (o.fill)
        fill = *o.fill;
    if (o.activefill)
        activefill = *o.activefill;
    if (o.tags)
        tags = unique(*o.tags);
    if (kind == Kind::rectangle && o.outline)
        outline = *o.outline;
    if (kind != Kind::text) {
        if (o.width)
            width = *o.width;
        if (o.activewidth)
            activewidth = *o.activewidth;
        if (o.dash)
            dash = *o.dash;
    } else {
        if (o.font)
            font = *o.font;
        if (o.text)
            text = *o.text;
        if (o.anchor)
            anchor = *o.anchor;
    }
}

void Canvas::Item::update_graphics(bool active)
{
    QColor color = canvas_color(drawn_fill(active));
    switch (kind) {
    case Kind::rectangle: {
        auto *rect = static_cast<QGraphicsRectItem *>(graphics);
        rect->setRect(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])));
        rect->setPen(make_pen(canvas_color(outline), drawn_width(active), dash, Qt::MiterJoin));
        rect->setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
        break;
    }
    case Kind::line: {
        auto *line = static_cast<QGraphicsPathItem *>(graphics);
        QPainterPath path(QPointF(coords[0], coords[1]));
        for (qsizetype i = 2; i + 1 < coords.size(); i += 2)
            path.lineTo(coords[i], coords[i + 1]);
        line->setPath(path);
        line->setPen(make_pen(color, drawn_width(active), dash, Qt::RoundJoin));
        break;
    }
    case Kind::text: {
        auto *label = static_cast<CanvasTextItem *>(graphics);
        label->set_layout(QPointF(coords[0], coords[1]), anchor, text, to_qfont(font));
        label->set_color(color);
        break;
    }
    }
}

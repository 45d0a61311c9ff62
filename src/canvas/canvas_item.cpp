#include "canvas/canvas_item.h"

#include "canvas/canvas_color.h"
#include "canvas/line_decoration.h"
#include "canvas/text_metrics.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

// Pixels antialiasing may add around a shape's exact edge.
constexpr double antialias_margin = 2;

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

// Tag lists are short: comparing every pair is quicker than hashing.
bool has_repeats(const QStringList &tags)
{
    for (qsizetype i = 1; i < tags.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (tags[i] == tags[j])
                return true;
    return false;
}

// The list itself when it has no repeats, so that items created with one
// shared tag list keep sharing it.
QStringList unique(const QStringList &tags)
{
    if (!has_repeats(tags))
        return tags;
    QStringList result;
    for (const QString &tag : tags)
        if (!result.contains(tag))
            result.append(tag);
    return result;
}

// The top-left corner of a block of the size placed by its anchor; "center"
// is the only anchor not made of compass letters.
QPointF anchored(QPointF position, const QString &anchor, double width, double height)
{
    const bool center = anchor == u"center";
    double x = position.x() - width / 2;
    if (!center && anchor.contains(u'w'))
        x = position.x();
    else if (!center && anchor.contains(u'e'))
        x = position.x() - width;
    double y = position.y() - height / 2;
    if (!center && anchor.startsWith(u'n'))
        y = position.y();
    else if (!center && anchor.startsWith(u's'))
        y = position.y() - height;
    return {x, y};
}

// The area of a line drawn as two strokes or with slashes: the band that
// holds both strokes and the gap between them, so that the pair is picked
// and hovered as one line, and the slashes.
DrawnShape decorated_line_shape(std::span<const double> points, double width, double drawn_width,
                                double double_gap, int slashes)
{
    DrawnShape shape =
        line_shape(points, double_gap > 0 ? double_gap + width + drawn_width : drawn_width);
    for (const QLineF &slash : slash_strokes(points, slashes)) {
        const double ends[] = {slash.x1(), slash.y1(), slash.x2(), slash.y2()};
        DrawnShape part = line_shape(ends, drawn_width);
        shape.polygons.insert(shape.polygons.end(), part.polygons.begin(), part.polygons.end());
    }
    return shape;
}

void paint_decorated_line(QPainter &painter, const QPen &pen, std::span<const double> points,
                          double width, double double_gap, int slashes)
{
    painter.setBrush(Qt::NoBrush);
    if (double_gap > 0) {
        // Each stroke turns its corners square, as the pair's outline does.
        QPen stroke_pen = pen;
        stroke_pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(stroke_pen);
        for (const QPolygonF &stroke : doubled_strokes(points, (double_gap + width) / 2))
            painter.drawPolyline(stroke);
    } else {
        QPainterPath path(QPointF(points[0], points[1]));
        for (std::size_t i = 2; i + 1 < points.size(); i += 2)
            path.lineTo(points[i], points[i + 1]);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    painter.setPen(solid);
    for (const QLineF &slash : slash_strokes(points, slashes))
        painter.drawLine(slash);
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

void Canvas::Item::set_coords(const QList<double> &values)
{
    coords = Coords(values.begin(), values.end());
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

double Canvas::Item::drawn_width() const
{
    return looks_active && activewidth > 0 ? activewidth : width;
}

QString Canvas::Item::drawn_fill() const
{
    return looks_active && !activefill.isEmpty() ? activefill : fill;
}

DrawnShape Canvas::Item::shape() const
{
    switch (kind) {
    case Kind::rectangle:
        return rectangle_shape(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])),
                               drawn_width(), brush.style() != Qt::NoBrush,
                               pen.style() != Qt::NoPen);
    case Kind::line:
        if (decorated())
            return decorated_line_shape({coords.constData(), std::size_t(coords.size())}, width,
                                        drawn_width(), double_gap, slashes);
        return line_shape({coords.constData(), std::size_t(coords.size())}, drawn_width());
    case Kind::text:
        return box_shape(text_box);
    }
    return {};
}

std::optional<QRectF> Canvas::Item::bounds() const
{
    switch (kind) {
    case Kind::rectangle: {
        const double h = pen.style() != Qt::NoPen ? drawn_width() / 2 : 0;
        return QRectF(QPointF(coords[0] - h, coords[1] - h), QPointF(coords[2] + h, coords[3] + h));
    }
    case Kind::line:
        return shape().bounds();
    case Kind::text:
        return text_box;
    }
    return std::nullopt;
}

QRectF Canvas::Item::painted_area() const
{
    if (grid_place.where == GridPlace::Where::nowhere)
        return {};
    const double m = antialias_margin + (kind == Kind::text ? text_box.height() / 2 : 0);
    return grid_place.bounds.adjusted(-m, -m, m, m);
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
        if (kind == Kind::line) {
            o.double_gap = double_gap;
            o.slashes = slashes;
        }
    } else {
        o.font = text_font->key();
        o.text = text;
        o.anchor = anchor;
    }
    return o;
}

void Canvas::Item::configure(const ItemOptions &o, TextFonts &fonts)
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
        if (kind == Kind::line && o.double_gap)
            double_gap = *o.double_gap;
        if (kind == Kind::line && o.slashes)
            slashes = *o.slashes;
    } else {
        if (o.font)
            text_font = &fonts.of(*o.font);
        if (o.text)
            text = *o.text;
        if (o.anchor)
            anchor = *o.anchor;
    }
}

void Canvas::Item::update_look(bool active)
{
    looks_active = active;
    const QColor color = canvas_color(drawn_fill());
    switch (kind) {
    case Kind::rectangle:
        pen = make_pen(canvas_color(outline), drawn_width(), dash, Qt::MiterJoin);
        brush = color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush);
        break;
    case Kind::line:
        pen = make_pen(color, drawn_width(), dash, Qt::RoundJoin);
        break;
    case Kind::text: {
        text_color = color;
        const double height = text_font->line_height() * (text.count(u'\n') + 1);
        const double w = text_font->width(text);
        text_box =
            QRectF(anchored(QPointF(coords[0], coords[1]), anchor, w, height), QSizeF(w, height));
        break;
    }
    }
}

void Canvas::Item::paint(QPainter &painter) const
{
    switch (kind) {
    case Kind::rectangle:
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawRect(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])));
        break;
    case Kind::line: {
        if (decorated()) {
            paint_decorated_line(painter, pen, {coords.constData(), std::size_t(coords.size())},
                                 width, double_gap, slashes);
            break;
        }
        QPainterPath path(QPointF(coords[0], coords[1]));
        for (qsizetype i = 2; i + 1 < coords.size(); i += 2)
            path.lineTo(coords[i], coords[i + 1]);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
    }
    case Kind::text: {
        if (!text_color.isValid())
            return;
        painter.setFont(text_font->font());
        painter.setPen(text_color);
        const double line_height = text_font->line_height();
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(
                QPointF(text_box.left(), text_box.top() + i * line_height + text_font->baseline()),
                lines[i]);
        break;
    }
    }
}

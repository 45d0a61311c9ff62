/*
 * Derives from an item's kind, coordinates and options how it is drawn, how large it is and where
 * it can be hit, and paints it. After configure or set_coords changes an item, update_look has to
 * run: it sets the flags and the text box that shape, bounds and paint read. Stroke and text
 * layout share their storage, so kind decides which may be touched; drawn_width, for one, is only
 * for rectangles and lines.
 */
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
    // An invalid colour stands for "nothing drawn", so it gives no pen at all.
    if (!color.isValid())
        return Qt::NoPen;
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(join);
    if (!dash.isEmpty()) {
        // With width 2, the dash 6, 4 becomes 3, 2 in pen widths, and a lone 6 becomes 3, 3. A
        // width of 0 would divide by zero, so 1 takes its place.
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

// The top-left corner of a block of the size placed by its anchor; "center"
// is the only anchor not made of compass letters.
QPointF anchored(QPointF position, const QString &anchor, double width, double height)
{
    // Tested apart because "center" contains an "e" and would otherwise be placed as an east
    // anchor.
    const bool center = anchor == u"center";
    // Centred unless a letter says otherwise: a 40 by 20 block anchored "e" at (100, 50) gets its
    // corner at (60, 40).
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
    // The strokes' centres lie gap plus width apart, and half a drawn stroke reaches out on either
    // side. Gap 4, width 2 and drawn width 2 make a band of 8.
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
        // The offset uses the plain width, not the drawn one, so a wider active look thickens the
        // strokes without moving them apart. Gap 4 and width 2 put each stroke 3 from the middle.
        for (const QPolygonF &stroke : doubled_strokes(points, (double_gap + width) / 2))
            painter.drawPolyline(stroke);
    } else {
        // The points are x and y by turns, and the first pair has to be there.
        QPainterPath path(QPointF(points[0], points[1]));
        for (std::size_t i = 2; i + 1 < points.size(); i += 2)
            path.lineTo(points[i], points[i + 1]);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    // Slashes are drawn solid even across a dashed line.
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
    // The length is not checked here, while other methods index the coordinates by kind; check
    // with accepts_coords first.
    coords.assign(values.constData(), values.constData() + values.size());
}

bool Canvas::Item::accepts_coords(const QList<double> &values) const
{
    switch (kind) {
    case Kind::rectangle:
        return values.size() == 4;
    case Kind::line:
        // At least two points in whole pairs: 6 numbers are three points, 5 are refused.
        return values.size() >= 4 && values.size() % 2 == 0;
    case Kind::text:
        return values.size() == 2;
    }
    return false;
}

double Canvas::Item::drawn_width() const
{
    // An activewidth of 0 means there is none, and the plain width stays under the pointer.
    return looks_active && stroke.activewidth > 0 ? stroke.activewidth : stroke.width;
}

const QString &Canvas::Item::drawn_fill() const
{
    // Number 0, the field's initial value, means no active fill was set.
    return looks_active && activefill_name != 0 ? activefill() : fill();
}

QPen Canvas::Item::pen() const
{
    switch (kind) {
    case Kind::rectangle:
        // Under the pointer an outline changes only its width; the active fill goes to the
        // interior.
        return make_pen(canvas_color(outline()), drawn_width(), dash(), Qt::MiterJoin);
    case Kind::line:
        // A line takes its colour from the fill, so the active fill recolours it.
        return make_pen(canvas_color(drawn_fill()), drawn_width(), dash(), Qt::RoundJoin);
    case Kind::text:
        break;
    }
    return {};
}

QBrush Canvas::Item::brush() const
{
    if (kind != Kind::rectangle || !filled)
        return QBrush(Qt::NoBrush);
    return QBrush(canvas_color(drawn_fill()));
}

QColor Canvas::Item::text_color() const
{
    return canvas_color(drawn_fill());
}

DrawnShape Canvas::Item::shape() const
{
    switch (kind) {
    case Kind::rectangle:
        return rectangle_shape(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])),
                               drawn_width(), filled, outlined);
    case Kind::line:
        if (decorated())
            return decorated_line_shape({coords.data(), coords.size()}, stroke.width,
                                        drawn_width(), stroke.double_gap, stroke.slashes);
        return line_shape({coords.data(), coords.size()}, drawn_width());
    case Kind::text:
        // A text is hit anywhere in its layout box, also between the glyphs.
        return box_shape(layout.box());
    }
    return {};
}

std::optional<QRectF> Canvas::Item::bounds() const
{
    switch (kind) {
    case Kind::rectangle: {
        // Half of the outline lies outside the edge: corners (10, 10) and (20, 20) with width 2
        // give a box from (9, 9) to (21, 21). This counts on the first corner being the top left
        // one.
        const double h = outlined ? drawn_width() / 2 : 0;
        return QRectF(QPointF(coords[0] - h, coords[1] - h), QPointF(coords[2] + h, coords[3] + h));
    }
    case Kind::line:
        return shape().bounds();
    case Kind::text:
        return layout.box();
    }
    return std::nullopt;
}

QRectF Canvas::Item::painted_area() const
{
    if (grid_place.where == GridPlace::Where::nowhere)
        return {};
    // Glyphs may reach out of their box, so a text gets half its height more: a box 30 high is
    // widened by 2 + 15 = 17 on each side.
    const double m = antialias_margin + (kind == Kind::text ? layout.box().height() / 2 : 0);
    return grid_place.bounds().adjusted(-m, -m, m, m);
}

ItemOptions Canvas::Item::options() const
{
    // Fields that do not apply to the kind stay unset, so the result can be given to configure for
    // an item of the same kind.
    ItemOptions o;
    o.fill = fill();
    o.activefill = activefill();
    if (kind == Kind::rectangle)
        o.outline = outline();
    if (kind != Kind::text) {
        o.width = stroke.width;
        o.activewidth = stroke.activewidth;
        o.dash = dash();
        if (kind == Kind::line) {
            o.double_gap = stroke.double_gap;
            o.slashes = stroke.slashes;
        }
    } else {
        o.font = layout.font->key();
        o.text = text;
        o.anchor = anchor();
    }
    return o;
}

void Canvas::Item::configure(const ItemOptions &o, TextFonts &fonts)
{
    // Only fields that are set change anything; the others keep their former value.
    if (o.fill)
        fill_name = Names::number_of(*o.fill);
    if (o.activefill)
        activefill_name = Names::number_of(*o.activefill);
    if (kind == Kind::rectangle && o.outline)
        outline_name = Names::number_of(*o.outline);
    if (kind != Kind::text) {
        if (o.width)
            stroke.width = *o.width;
        if (o.activewidth)
            stroke.activewidth = *o.activewidth;
        if (o.dash)
            dash_number = Dashes::number_of(*o.dash);
        if (kind == Kind::line && o.double_gap)
            stroke.double_gap = *o.double_gap;
        if (kind == Kind::line && o.slashes)
            stroke.slashes = *o.slashes;
    } else {
        // The item keeps only a pointer, so the font has to live as long as the item uses it.
        if (o.font)
            layout.font = &fonts.of(*o.font);
        if (o.text)
            text = shared_text(*o.text);
        if (o.anchor)
            anchor_name = Names::number_of(*o.anchor);
    }
}

void Canvas::Item::update_look(bool active)
{
    // Set first, because drawn_fill and drawn_width choose between plain and active by it.
    looks_active = active;
    filled = canvas_color(drawn_fill()).isValid();
    // Lines and texts have a single colour, so both flags agree for them.
    outlined = kind == Kind::rectangle ? canvas_color(outline()).isValid() : filled;
    if (kind == Kind::text) {
        // Every line break adds a line: "a\nb" is two lines high, and an empty text still one.
        const double height = layout.font->line_height() * (text.count(u'\n') + 1);
        const double w = layout.font->width(text);
        layout.set_box(QRectF(anchored(QPointF(coords[0], coords[1]), anchor(), w, height),
                              QSizeF(w, height)));
    }
}

void Canvas::Item::paint(QPainter &painter) const
{
    switch (kind) {
    case Kind::rectangle:
        painter.setPen(outlined ? pen() : QPen(Qt::NoPen));
        painter.setBrush(brush());
        painter.drawRect(QRectF(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3])));
        break;
    case Kind::line: {
        if (decorated()) {
            paint_decorated_line(painter, filled ? pen() : QPen(Qt::NoPen),
                                 {coords.data(), coords.size()}, stroke.width, stroke.double_gap,
                                 stroke.slashes);
            break;
        }
        // One path instead of separate segments, so that corners are joined and dashes run on
        // around them.
        QPainterPath path(QPointF(coords[0], coords[1]));
        for (std::size_t i = 2; i + 1 < coords.size(); i += 2)
            path.lineTo(coords[i], coords[i + 1]);
        painter.setPen(filled ? pen() : QPen(Qt::NoPen));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
    }
    case Kind::text: {
        if (!filled)
            return;
        painter.setFont(layout.font->font());
        painter.setPen(text_color());
        const double line_height = layout.font->line_height();
        // Splitting gives as many lines as update_look counted for the height, empty ones
        // included.
        const QStringList lines = text.split(u'\n');
        // drawText takes the baseline, not the top: with the box top at 10, line height 16 and
        // baseline 13, the lines sit at 23 and 39. All start at the left edge, whatever the
        // anchor.
        for (qsizetype i = 0; i < lines.size(); ++i)
            painter.drawText(
                QPointF(layout.box().left(),
                        layout.box().top() + i * line_height + layout.font->baseline()),
                lines[i]);
        break;
    }
    }
}

#include "canvas/svg_convert.h"

#include "canvas/canvas.h"
#include "canvas/canvas_color.h"
#include "canvas/canvas_font.h"
#include "canvas/line_decoration.h"

#include <QFontMetricsF>

namespace
{

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString colour(const QString &text)
{
    const QColor c = canvas_color(text);
    return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("none");
}

void set_dash(SvgElement &element, const QList<int> &dash)
{
    if (dash.isEmpty())
        return;
    QStringList lengths;
    for (const int d : dash)
        lengths.append(QString::number(d));
    element.set(QStringLiteral("stroke-dasharray"), lengths.join(u' '));
}

// Outline or line looks. Dash lengths are sheet units on the canvas and user
// units here; an odd list repeats with drawn and blank swapped in both.
void set_stroke(SvgElement &element, const QString &stroke, double width, const QList<int> &dash)
{
    element.set(QStringLiteral("stroke"), colour(stroke));
    element.set(QStringLiteral("stroke-width"), number(width));
    set_dash(element, dash);
}

SvgElement rectangle(const QList<double> &c, const ItemOptions &options)
{
    SvgElement rect{QStringLiteral("rect"), {}, {}, {}};
    rect.set(QStringLiteral("x"), number(std::min(c[0], c[2])));
    rect.set(QStringLiteral("y"), number(std::min(c[1], c[3])));
    rect.set(QStringLiteral("width"), number(std::abs(c[2] - c[0])));
    rect.set(QStringLiteral("height"), number(std::abs(c[3] - c[1])));
    rect.set(QStringLiteral("fill"), colour(options.fill.value_or(QString())));
    set_stroke(rect, options.outline.value_or(QString()), options.width.value_or(1),
               options.dash.value_or(QList<int>{}));
    return rect;
}

QString points_value(const QPolygonF &points)
{
    QStringList pairs;
    for (const QPointF &p : points)
        pairs.append(number(p.x()) + u',' + number(p.y()));
    return pairs.join(u' ');
}

// A line drawn as two strokes or with slashes: one group holding the
// strokes along the route, with the line's dash, and the solid slashes.
SvgElement decorated_polyline(const QList<double> &c, const ItemOptions &options)
{
    const double width = options.width.value_or(1);
    const double gap = options.double_gap.value_or(0);
    const QList<int> dash = options.dash.value_or(QList<int>{});
    SvgElement group{QStringLiteral("g"), {}, {}, {}};
    group.set(QStringLiteral("fill"), QStringLiteral("none"));
    set_stroke(group, options.fill.value_or(QString()), width, {});
    group.set(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    auto stroke = [&](const QPolygonF &points, const QString &join) {
        SvgElement line{QStringLiteral("polyline"), {}, {}, {}};
        line.set(QStringLiteral("points"), points_value(points));
        line.set(QStringLiteral("stroke-linejoin"), join);
        set_dash(line, dash);
        group.append(std::move(line));
    };
    const std::span<const double> route(c.constData(), std::size_t(c.size()));
    if (gap > 0) {
        for (const QPolygonF &points : doubled_strokes(route, (gap + width) / 2))
            stroke(points, QStringLiteral("miter"));
    } else {
        QPolygonF points;
        for (qsizetype i = 0; i + 1 < c.size(); i += 2)
            points << QPointF(c[i], c[i + 1]);
        stroke(points, QStringLiteral("round"));
    }
    for (const QLineF &slash : slash_strokes(route, options.slashes.value_or(0))) {
        SvgElement line{QStringLiteral("polyline"), {}, {}, {}};
        line.set(QStringLiteral("points"), points_value(QPolygonF{slash.p1(), slash.p2()}));
        group.append(std::move(line));
    }
    return group;
}

SvgElement polyline(const QList<double> &c, const ItemOptions &options)
{
    if (options.double_gap.value_or(0) > 0 || options.slashes.value_or(0) > 0)
        return decorated_polyline(c, options);
    SvgElement line{QStringLiteral("polyline"), {}, {}, {}};
    QStringList points;
    for (qsizetype i = 0; i + 1 < c.size(); i += 2)
        points.append(number(c[i]) + u',' + number(c[i + 1]));
    line.set(QStringLiteral("points"), points.join(u' '));
    line.set(QStringLiteral("fill"), QStringLiteral("none"));
    set_stroke(line, options.fill.value_or(QString()), options.width.value_or(1),
               options.dash.value_or(QList<int>{}));
    // Flat ends and round joins, as the canvas draws lines.
    line.set(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    line.set(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    return line;
}

QString family_value(const QString &family)
{
    // A family with blanks or punctuation is quoted, as style sheets need.
    for (const QChar c : family) {
        if (c.isSpace() || c == u',' || c == u'\'' || c == u'"')
            return u'\'' + QString(family).remove(u'\'') + u'\'';
    }
    return family;
}

void place(SvgElement &text, double x, double y, const QString &align)
{
    text.set(QStringLiteral("x"), number(x));
    text.set(QStringLiteral("y"), number(y));
    text.set(QStringLiteral("text-anchor"), align);
}

// A text is laid out as the canvas lays it out: lines one pixel size apart,
// the glyphs' em box fitted into each line, the block placed by its anchor
// and its lines left-justified in it. A one-line text keeps its anchor's
// horizontal alignment, so that a renderer measuring the glyphs a little
// differently still centres it where the canvas does.
SvgElement text(const Canvas &canvas, int id, const QList<double> &c, const ItemOptions &options,
                const QString &content)
{
    const CanvasFont font = options.font.value_or(CanvasFont{});
    const QFont qfont = to_qfont(font);
    const QFontMetricsF metrics(qfont);
    const double line_height = qfont.pixelSize();
    const double total = metrics.ascent() + metrics.descent();
    const double baseline = total > 0 ? line_height * metrics.ascent() / total : line_height;
    const QRectF box = canvas.drawn_look(id).box;
    const QStringList lines = content.split(u'\n');

    SvgElement element{
        lines.size() == 1 ? QStringLiteral("text") : QStringLiteral("g"), {}, {}, {}};
    element.set(QStringLiteral("font-family"), family_value(font.family));
    element.set(QStringLiteral("font-size"), number(line_height));
    if (font.bold)
        element.set(QStringLiteral("font-weight"), QStringLiteral("bold"));
    if (font.italic)
        element.set(QStringLiteral("font-style"), QStringLiteral("italic"));
    element.set(QStringLiteral("fill"), colour(options.fill.value_or(QString())));
    element.set(QStringLiteral("xml:space"), QStringLiteral("preserve"));

    if (lines.size() == 1) {
        const QString anchor = options.anchor.value_or(QStringLiteral("center"));
        const QString compass = anchor == u"center" ? QString() : anchor;
        QString align = QStringLiteral("middle");
        if (compass.contains(u'w'))
            align = QStringLiteral("start");
        else if (compass.contains(u'e'))
            align = QStringLiteral("end");
        place(element, c[0], box.top() + baseline, align);
        element.text = content;
        return element;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        SvgElement line{QStringLiteral("text"), {}, lines[i], {}};
        place(line, box.left(), box.top() + i * line_height + baseline, QStringLiteral("start"));
        element.append(std::move(line));
    }
    return element;
}

} // namespace

std::vector<SvgElement> svg_convert(const Canvas &canvas, const std::optional<QList<int>> &items,
                                    const std::function<QString(const QString &)> &tounicode)
{
    std::vector<SvgElement> elements;
    const QList<int> stacking = canvas.find_all();
    for (const int id : stacking) {
        if (items && !items->contains(id))
            continue;
        const QString kind = canvas.type(id);
        const QList<double> c = canvas.coords(id);
        const ItemOptions options = canvas.itemcget(id);
        if (kind == u"rectangle") {
            elements.push_back(rectangle(c, options));
        } else if (kind == u"line") {
            elements.push_back(polyline(c, options));
        } else if (kind == u"text") {
            QString content = options.text.value_or(QString());
            if (tounicode)
                content = tounicode(content);
            if (!content.isEmpty())
                elements.push_back(text(canvas, id, c, options, content));
        }
    }
    return elements;
}

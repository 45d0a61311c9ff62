#include "canvas/svg_convert.h"

#include "canvas/canvas.h"
#include "canvas/canvas_color.h"
#include "canvas/canvas_item.h"
#include "canvas/line_decoration.h"
#include "canvas/text_metrics.h"

#include <cmath>
#include <span>
#include <utility>

namespace
{

using namespace Qt::Literals::StringLiterals;

// Collects what it receives as elements.
class ElementBuilder : public SvgSink
{
  public:
    std::vector<SvgElement> elements;

    void start_element(QLatin1StringView name) override
    {
        open_.push_back(SvgElement{QString(name), {}, {}, {}});
    }
    void attribute(QLatin1StringView name, QLatin1StringView value) override
    {
        open_.back().set(QString(name), QString(value));
    }
    void attribute(QLatin1StringView name, QStringView value) override
    {
        open_.back().set(QString(name), value.toString());
    }
    void characters(QStringView text) override { open_.back().text += text; }
    void end_element() override
    {
        SvgElement done = std::move(open_.back());
        open_.pop_back();
        if (open_.empty())
            elements.push_back(std::move(done));
        else
            open_.back().append(std::move(done));
    }

  private:
    std::vector<SvgElement> open_;
};

// A family with blanks or punctuation is quoted, as style sheets need.
QString family_value(const QString &family)
{
    for (const QChar c : family) {
        if (c.isSpace() || c == u',' || c == u'\'' || c == u'"')
            return u'\'' + QString(family).remove(u'\'') + u'\'';
    }
    return family;
}

// Converts items one after another. A chart has hundreds of thousands of
// items in a handful of colours and fonts: what is worked out for a colour
// or a font is kept for the next item that has it, by each converter for
// itself, so that converters may run on several threads at once.
class Converter
{
  public:
    Converter(SvgSink &sink, std::function<QString(const QString &)> tounicode)
        : sink_(sink), tounicode_(std::move(tounicode))
    {
    }

    void convert(const Canvas::Item &it)
    {
        switch (it.kind) {
        case Canvas::Item::Kind::rectangle:
            rectangle(it);
            break;
        case Canvas::Item::Kind::line:
            polyline(it);
            break;
        case Canvas::Item::Kind::text:
            text(it);
            break;
        }
    }

  private:
    struct FontLooks {
        const TextFont *font;
        QString family;
    };

    void number(QLatin1StringView name, double value)
    {
        SvgNumber room;
        sink_.attribute(name, svg_number(value, room));
    }

    // Colours as #rrggbb, "none" for no colour; looked up by the number the
    // items hold for the colour's name.
    QLatin1StringView colour(std::uint32_t name)
    {
        if (name >= colours_.size())
            colours_.resize(name + 1);
        std::optional<QByteArray> &known = colours_[name];
        if (!known) {
            const QColor c = parse_canvas_color(Canvas::Item::Names::value(name));
            known = c.isValid() ? c.name(QColor::HexRgb).toLatin1() : QByteArrayLiteral("none");
        }
        return QLatin1StringView(*known);
    }

    // Outline or line looks. Dash lengths are sheet units on the canvas and
    // user units here; an odd list repeats with drawn and blank swapped in
    // both.
    void stroke(std::uint32_t colour_name, double width, const QList<int> &dash)
    {
        sink_.attribute("stroke"_L1, colour(colour_name));
        number("stroke-width"_L1, width);
        dash_array(dash);
    }

    void dash_array(const QList<int> &dash)
    {
        if (dash.isEmpty())
            return;
        QByteArray lengths;
        for (const int d : dash) {
            if (!lengths.isEmpty())
                lengths.append(' ');
            lengths.append(QByteArray::number(d));
        }
        sink_.attribute("stroke-dasharray"_L1, QLatin1StringView(lengths));
    }

    void rectangle(const Canvas::Item &it)
    {
        const auto &c = it.coords;
        sink_.start_element("rect"_L1);
        number("x"_L1, std::min(c[0], c[2]));
        number("y"_L1, std::min(c[1], c[3]));
        number("width"_L1, std::abs(c[2] - c[0]));
        number("height"_L1, std::abs(c[3] - c[1]));
        sink_.attribute("fill"_L1, colour(it.fill_name));
        stroke(it.outline_name, it.stroke.width, it.dash());
        sink_.end_element();
    }

    // The points attribute of a route given as x, y, x, y...
    void points(std::span<const double> c)
    {
        points_.resize(0);
        for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
            SvgNumber room;
            if (i > 0)
                points_.append(' ');
            const QLatin1StringView x = svg_number(c[i], room);
            points_.append(x.data(), x.size());
            points_.append(',');
            const QLatin1StringView y = svg_number(c[i + 1], room);
            points_.append(y.data(), y.size());
        }
        sink_.attribute("points"_L1, QLatin1StringView(points_));
    }

    void points(const QPolygonF &polygon)
    {
        route_.resize(0);
        for (const QPointF &p : polygon) {
            route_.push_back(p.x());
            route_.push_back(p.y());
        }
        points(route_);
    }

    // A line drawn as two strokes or with slashes: one group holding the
    // strokes along the route, with the line's dash, and the solid slashes.
    void decorated_polyline(const Canvas::Item &it)
    {
        const std::span<const double> route(it.coords.data(), it.coords.size());
        const QList<int> dash = it.dash();
        sink_.start_element("g"_L1);
        sink_.attribute("fill"_L1, "none"_L1);
        stroke(it.fill_name, it.stroke.width, {});
        sink_.attribute("stroke-linecap"_L1, "butt"_L1);
        const auto along = [&](auto &&stroke_points, QLatin1StringView join) {
            sink_.start_element("polyline"_L1);
            points(stroke_points);
            sink_.attribute("stroke-linejoin"_L1, join);
            dash_array(dash);
            sink_.end_element();
        };
        if (it.stroke.double_gap > 0) {
            for (const QPolygonF &strokes :
                 doubled_strokes(route, (it.stroke.double_gap + it.stroke.width) / 2))
                along(strokes, "miter"_L1);
        } else {
            along(route, "round"_L1);
        }
        for (const QLineF &slash : slash_strokes(route, it.stroke.slashes)) {
            sink_.start_element("polyline"_L1);
            points(QPolygonF{slash.p1(), slash.p2()});
            sink_.end_element();
        }
        sink_.end_element();
    }

    void polyline(const Canvas::Item &it)
    {
        if (it.decorated()) {
            decorated_polyline(it);
            return;
        }
        sink_.start_element("polyline"_L1);
        points(std::span<const double>(it.coords.data(), it.coords.size()));
        sink_.attribute("fill"_L1, "none"_L1);
        stroke(it.fill_name, it.stroke.width, it.dash());
        // Flat ends and round joins, as the canvas draws lines.
        sink_.attribute("stroke-linecap"_L1, "butt"_L1);
        sink_.attribute("stroke-linejoin"_L1, "round"_L1);
        sink_.end_element();
    }

    const QString &family(const TextFont *font)
    {
        for (const FontLooks &known : fonts_)
            if (known.font == font)
                return known.family;
        fonts_.push_back({font, family_value(font->key().family)});
        return fonts_.back().family;
    }

    void place(double x, double y, QLatin1StringView align)
    {
        number("x"_L1, x);
        number("y"_L1, y);
        sink_.attribute("text-anchor"_L1, align);
    }

    // A text is laid out as the canvas lays it out: lines one pixel size
    // apart, the glyphs' em box fitted into each line, the block placed by
    // its anchor and its lines left-justified in it. A one-line text keeps
    // its anchor's horizontal alignment, so that a renderer measuring the
    // glyphs a little differently still centres it where the canvas does.
    void text(const Canvas::Item &it)
    {
        // The item's own text unless converted: many items share one text,
        // whose count of holders a copy would change from every converting
        // thread at once.
        QString converted;
        if (tounicode_)
            converted = tounicode_(it.text);
        const QString &content = tounicode_ ? converted : it.text;
        if (content.isEmpty())
            return;
        const TextFont &font = *it.layout.font;
        const double line_height = font.line_height();
        const double baseline = font.baseline();
        const QRectF box = it.layout.box();
        const bool one_line = !content.contains(u'\n');

        sink_.start_element(one_line ? "text"_L1 : "g"_L1);
        sink_.attribute("font-family"_L1, QStringView(family(&font)));
        number("font-size"_L1, line_height);
        if (font.key().bold)
            sink_.attribute("font-weight"_L1, "bold"_L1);
        if (font.key().italic)
            sink_.attribute("font-style"_L1, "italic"_L1);
        sink_.attribute("fill"_L1, colour(it.fill_name));
        sink_.attribute("xml:space"_L1, "preserve"_L1);

        if (one_line) {
            const QString &anchor = it.anchor();
            QLatin1StringView align = "middle"_L1;
            if (anchor != u"center" && anchor.contains(u'w'))
                align = "start"_L1;
            else if (anchor != u"center" && anchor.contains(u'e'))
                align = "end"_L1;
            place(it.coords[0], box.top() + baseline, align);
            sink_.characters(content);
            sink_.end_element();
            return;
        }
        const QStringList lines = content.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].isEmpty())
                continue;
            sink_.start_element("text"_L1);
            place(box.left(), box.top() + i * line_height + baseline, "start"_L1);
            sink_.characters(lines[i]);
            sink_.end_element();
        }
        sink_.end_element();
    }

    SvgSink &sink_;
    const std::function<QString(const QString &)> tounicode_;
    std::vector<std::optional<QByteArray>> colours_;
    std::vector<FontLooks> fonts_;
    QByteArray points_;
    std::vector<double> route_;
};

} // namespace

void svg_convert_places(const Canvas &canvas, SvgSink &sink, std::size_t first, std::size_t last)
{
    Converter converter(sink, {});
    canvas.for_each_item(first, last, [&](const Canvas::Item &it) { converter.convert(it); });
}

std::vector<SvgElement> svg_convert(const Canvas &canvas, const std::optional<QList<int>> &items,
                                    const std::function<QString(const QString &)> &tounicode)
{
    ElementBuilder builder;
    Converter converter(builder, tounicode);
    canvas.for_each_item([&](const Canvas::Item &it) {
        if (!items || items->contains(it.id))
            converter.convert(it);
    });
    return std::move(builder.elements);
}

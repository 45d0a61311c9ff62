#include "canvas/canvas.h"
#include "canvas/line_decoration.h"
#include "canvas/svg_compare.h"
#include "canvas/svg_convert.h"
#include "canvas/svg_save.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace
{

// Marriage routes between boxes of one row: neighbours, and two columns
// apart (crossing over the box between them in the margin); and between
// rows (stepped).
const QList<double> straight{330, 110, 270, 110};
const QList<double> crossing{330, 80, 310, 80, 310, 20, 150, 20, 150, 80, 130, 80};
const QList<double> stepped{330, 80, 310, 80, 310, 310, 270, 310};

QList<double> flat(const QPolygonF &points)
{
    QList<double> values;
    for (const QPointF &p : points)
        values << p.x() << p.y();
    return values;
}

QList<QList<double>> doubled(const QList<double> &route, double offset)
{
    QList<QList<double>> strokes;
    for (const QPolygonF &stroke :
         doubled_strokes({route.constData(), std::size_t(route.size())}, offset))
        strokes.append(flat(stroke));
    return strokes;
}

QList<QList<double>> slashes(const QList<double> &route, int count)
{
    QList<QList<double>> strokes;
    for (const QLineF &s : slash_strokes({route.constData(), std::size_t(route.size())}, count))
        strokes.append({s.x1(), s.y1(), s.x2(), s.y2()});
    return strokes;
}

QString attr(const SvgElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name));
}

// A double line of width 2 with a gap of 3: each line 2.5 beside the route.
TEST(LineDecoration, DoubledStrokesFollowTheRouteWithSquareCorners)
{
    const struct {
        const char *what;
        QList<double> route;
        double offset;
        QList<QList<double>> strokes;
    } cases[] = {
        {"straight", straight, 2.5, {{330, 107.5, 270, 107.5}, {330, 112.5, 270, 112.5}}},
        {"crossing over",
         crossing,
         2.5,
         {{330, 77.5, 312.5, 77.5, 312.5, 17.5, 147.5, 17.5, 147.5, 77.5, 130, 77.5},
          {330, 82.5, 307.5, 82.5, 307.5, 22.5, 152.5, 22.5, 152.5, 82.5, 130, 82.5}}},
        {"stepped",
         stepped,
         2.5,
         {{330, 77.5, 307.5, 77.5, 307.5, 307.5, 270, 307.5},
          {330, 82.5, 312.5, 82.5, 312.5, 312.5, 270, 312.5}}},
        // Repeated points and points in a straight run add no corner.
        {"repeated points", {0, 0, 10, 0, 10, 0, 20, 0}, 1, {{0, 1, 20, 1}, {0, -1, 20, -1}}},
        {"no length", {5, 5, 5, 5}, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(doubled(c.route, c.offset), c.strokes);
    }
}

TEST(LineDecoration, SlashesCrossTheMiddleOfTheLongestHorizontalSegment)
{
    EXPECT_EQ(slashes(straight, 2),
              (QList<QList<double>>{{291, 117, 297, 103}, {303, 117, 309, 103}}));
    // The bar over the box between, not the short steps at the ends.
    EXPECT_EQ(slashes(crossing, 2), (QList<QList<double>>{{221, 27, 227, 13}, {233, 27, 239, 13}}));
    // The longer of the two horizontal segments, the lower one.
    EXPECT_EQ(slashes(stepped, 2),
              (QList<QList<double>>{{281, 317, 287, 303}, {293, 317, 299, 303}}));
    EXPECT_TRUE(slashes({300, 110, 300, 240}, 2).isEmpty());
    EXPECT_TRUE(slashes(straight, 0).isEmpty());
}

// The pair is one item: picked anywhere across both lines and the gap
// between them, hovered as a whole, and its drawn area holds the slashes.
TEST(LineDecoration, ItemIsPickedAndMeasuredAsOneLine)
{
    Canvas canvas;
    const int single = canvas.create_line({330, 300, 270, 300}, {.width = 2});
    const int pair = canvas.create_line(straight, {.width = 2, .activewidth = 3, .double_gap = 3});
    EXPECT_EQ(canvas.itemcget(pair).double_gap, 3);
    EXPECT_EQ(canvas.itemcget(pair).slashes, 0);
    EXPECT_EQ(canvas.itemcget(single).double_gap, 0);
    for (const double y : {106.5, 110.0, 113.5})
        EXPECT_EQ(canvas.find_closest(300, y, 0), pair) << y;
    EXPECT_EQ(canvas.find_closest(300, 114, 0), 0);
    EXPECT_EQ(canvas.bbox(pair), (QList<double>{270, 106, 330, 114}));
    EXPECT_EQ(canvas.bbox(single), (QList<double>{270, 299, 330, 301}));

    // Under the pointer each line is one unit wider.
    canvas.pointer_motion(QPointF(300, 110), QPoint(), Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(canvas.current_item(), pair);
    EXPECT_EQ(canvas.find_closest(300, 114, 0), pair);

    canvas.itemconfigure(pair, {.slashes = 2});
    const QList<double> box = canvas.bbox(pair);
    ASSERT_EQ(box.size(), 4);
    EXPECT_LE(box[1], 103);
    EXPECT_GE(box[3], 117);
    EXPECT_EQ(canvas.find_closest(309, 103, 0.5), pair);
}

TEST(LineDecoration, PaintedAsTwoLinesWithAGap)
{
    Canvas canvas;
    canvas.create_line(straight, {.fill = "black", .width = 2, .double_gap = 3});
    const QImage image = render_canvas(canvas, QRectF(260, 100, 80, 20));
    // Sheet y 107 and 112 are on the lines, 109 and 110 in the gap.
    const auto ink = [&](int y) { return image.pixelColor(40, y - 100).lightness(); };
    EXPECT_LT(ink(107), 100);
    EXPECT_LT(ink(112), 100);
    EXPECT_GT(ink(109), 200);
    EXPECT_GT(ink(110), 200);
}

TEST(LineDecoration, SvgHoldsBothLinesAndTheSlashes)
{
    Canvas canvas;
    canvas.create_line(
        straight,
        {.fill = "red", .width = 2, .dash = QList<int>{6, 2}, .double_gap = 3, .slashes = 2});
    const std::vector<SvgElement> elements = svg_convert(canvas);
    ASSERT_EQ(elements.size(), 1u);
    const SvgElement &group = elements[0];
    EXPECT_EQ(group.name, u"g");
    EXPECT_EQ(attr(group, "stroke"), u"#ff0000");
    EXPECT_EQ(attr(group, "stroke-width"), u"2");
    EXPECT_EQ(attr(group, "fill"), u"none");
    EXPECT_EQ(attr(group, "stroke-linecap"), u"butt");
    ASSERT_EQ(group.children.size(), 4u);
    EXPECT_EQ(attr(group.children[0], "points"), u"330,107.5 270,107.5");
    EXPECT_EQ(attr(group.children[1], "points"), u"330,112.5 270,112.5");
    for (const int i : {0, 1}) {
        EXPECT_EQ(attr(group.children[i], "stroke-dasharray"), u"6 2");
        EXPECT_EQ(attr(group.children[i], "stroke-linejoin"), u"miter");
    }
    // The slashes are solid.
    EXPECT_EQ(attr(group.children[2], "points"), u"291,117 297,103");
    EXPECT_EQ(attr(group.children[3], "points"), u"303,117 309,103");
    EXPECT_TRUE(attr(group.children[2], "stroke-dasharray").isEmpty());
}

TEST(LineDecoration, RenderedSvgMatchesTheCanvas)
{
    Canvas canvas;
    canvas.create_line(crossing, {.fill = "black", .width = 2, .double_gap = 3, .slashes = 2});
    canvas.create_line(stepped, {.fill = "blue", .width = 1, .double_gap = 3});
    canvas.create_line({470, 110, 410, 110},
                       {.fill = "black", .width = 2, .dash = QList<int>{6, 3}, .slashes = 2});
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(write_svg_drawing(canvas, 30, svg));
    expect_same_drawing(canvas, svg.data(), 0.03, QStringLiteral("line_decoration"));
}

} // namespace

/*
 * Checks how canvas options turn into what is drawn: text size and anchor, font, dashes, colours,
 * and the look of the item under the pointer. Each test builds its own canvas, creates items and
 * reads the result by id through drawn_look, comparing its box, pen or brush with literal values.
 * Some tests also query the canvas or paint its scene into an image, which holds look, queries and
 * pixels to one geometry.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_font.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>

namespace
{

QPen pen_of(const Canvas &c, int id)
{
    return c.drawn_look(id).pen;
}

// QPen keeps its dash pattern in multiples of the pen width, so each entry is multiplied by the
// width to get sheet units back: at width 2, a pattern of 1.5 and 2.5 gives 3 and 5.
QList<double> dash_in_units(const QPen &pen)
{
    QList<double> units;
    for (qreal d : pen.dashPattern())
        units.append(d * pen.widthF());
    return units;
}

} // namespace

TEST(CanvasLooks, TextIsPointsTimes96Over72UnitsHigh)
{
    Canvas c;
    const int sizes[] = {8, 10, 12, 20};
    // The fraction is dropped, not rounded: 8 points give 8 * 96 / 72 = 10.67 and a height of 10,
    // and 20 points give 26.67 and a height of 26.
    const int heights[] = {10, 13, 16, 26};
    for (int i = 0; i < 4; ++i) {
        int id = c.create_text(
            100, 50, {.font = CanvasFont{"IPAMincho", sizes[i]}, .text = "山田", .anchor = "n"});
        EXPECT_EQ(c.drawn_look(id).box.height(), heights[i]) << sizes[i];
        EXPECT_EQ(c.bbox(id)[3] - c.bbox(id)[1], heights[i]) << sizes[i];
    }
    int two_lines = c.create_text(0, 0, {.font = CanvasFont{"IPAMincho", 12}, .text = "a\nb"});
    EXPECT_EQ(c.drawn_look(two_lines).box.height(), 32);
}

TEST(CanvasLooks, TextAnchors)
{
    Canvas c;
    CanvasFont font{"IPAMincho", 12};
    auto box = [&](const char *anchor) {
        int id = c.create_text(100, 50, {.font = font, .text = "相続", .anchor = anchor});
        return c.drawn_look(id).box;
    };
    QRectF n = box("n");
    EXPECT_GT(n.width(), 0);
    EXPECT_DOUBLE_EQ(n.top(), 50);
    EXPECT_DOUBLE_EQ(n.center().x(), 100);
    QRectF nw = box("nw");
    EXPECT_EQ(nw.topLeft(), QPointF(100, 50));
    QRectF w = box("w");
    EXPECT_DOUBLE_EQ(w.left(), 100);
    EXPECT_DOUBLE_EQ(w.center().y(), 50);
    EXPECT_EQ(box("center").center(), QPointF(100, 50));
    EXPECT_EQ(n.size(), nw.size());
}

TEST(CanvasLooks, TextFontIsSetInPixels)
{
    QFont font = to_qfont(CanvasFont{"IPAMincho", 10, true, true});
    EXPECT_EQ(font.pixelSize(), 13);
    // Qt reports a point size of -1 for a font whose size was set in pixels.
    EXPECT_EQ(font.pointSize(), -1);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

// The glyphs are painted inside the layout box that the queries use.
TEST(CanvasLooks, TextIsPaintedInsideItsBox)
{
    Canvas c;
    int id = c.create_text(
        40, 20, {.font = CanvasFont{"IPAMincho", 20}, .text = "相続関係図", .anchor = "nw"});
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    c.scene()->render(&painter, QRectF(0, 0, 300, 100), QRectF(0, 0, 300, 100));
    painter.end();
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                inked |= QRect(x, y, 1, 1);
    QRectF box = c.drawn_look(id).box;
    // Must come before the bounds below: an empty rectangle has its bottom at -1 and would pass
    // some of them with nothing painted.
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_GE(inked.top(), box.top() - 1);
    EXPECT_LE(inked.bottom(), box.bottom() + 1);
    EXPECT_GE(inked.left(), box.left() - 1);
    EXPECT_LE(inked.right(), box.right() + 1);
    EXPECT_GT(inked.height(), box.height() / 2);
}

TEST(CanvasLooks, DashPatternsAreInSheetUnits)
{
    Canvas c;
    int line = c.create_line({0, 0, 100, 0}, {.width = 2, .dash = QList<int>{3, 5}});
    EXPECT_EQ(dash_in_units(pen_of(c, line)), (QList<double>{3, 5}));
    EXPECT_EQ(pen_of(c, line).capStyle(), Qt::FlatCap);

    int box = c.create_rectangle(0, 0, 80, 150, {.width = 4, .dash = QList<int>{6, 2, 2, 2}});
    EXPECT_EQ(dash_in_units(pen_of(c, box)), (QList<double>{6, 2, 2, 2}));

    // The pattern relative to the pen has to be worked out again for the new width, from 1.5 and
    // 2.5 to 1 and 1.67, or the dashes would grow with the line.
    c.itemconfigure(line, {.width = 3});
    EXPECT_EQ(dash_in_units(pen_of(c, line)), (QList<double>{3, 5}));
    c.itemconfigure(line, {.dash = QList<int>{}});
    EXPECT_EQ(pen_of(c, line).style(), Qt::SolidLine);
}

TEST(CanvasLooks, ColoursAndFill)
{
    Canvas c;
    int box = c.create_rectangle(0, 0, 10, 10, {.fill = "lightblue", .outline = "dark gray"});
    EXPECT_EQ(c.drawn_look(box).brush.color(), QColor(173, 216, 230));
    EXPECT_EQ(c.drawn_look(box).pen.color(), QColor(169, 169, 169));
    c.itemconfigure(box, {.fill = "", .outline = ""});
    EXPECT_EQ(c.drawn_look(box).brush.style(), Qt::NoBrush);
    EXPECT_EQ(c.drawn_look(box).pen.style(), Qt::NoPen);
}

// While the pointer is over an item it shows its active width and fill;
// queries see the drawn width.
TEST(CanvasLooks, ActiveLookWhileCurrent)
{
    Canvas c;
    int grid = c.create_line({0, 100, 500, 100}, {.fill = "dark gray",
                                                  .width = 1,
                                                  .activewidth = 3,
                                                  .activefill = "dark blue",
                                                  .dash = QList<int>{3, 5}});
    EXPECT_EQ(pen_of(c, grid).widthF(), 1);
    // At width 1 the line covers y 99.5 to 100.5, so an area starting at 101.25 misses it. At the
    // active width of 3 it reaches 101.5, and the same area finds it further down.
    EXPECT_FALSE(c.find_overlapping(0, 101.25, 10, 110).contains(grid));

    c.pointer_motion({50, 100.5}, {}, Qt::NoButton, {});
    EXPECT_EQ(c.current_item(), grid);
    EXPECT_EQ(pen_of(c, grid).widthF(), 3);
    EXPECT_EQ(pen_of(c, grid).color(), QColor(0, 0, 139));
    EXPECT_EQ(dash_in_units(pen_of(c, grid)), (QList<double>{3, 5}));
    EXPECT_TRUE(c.find_overlapping(0, 101.25, 10, 110).contains(grid));
    // The configured width stays 1 while the pen is 3 wide: the active look changes the drawing,
    // not the item's options.
    EXPECT_EQ(*c.itemcget(grid).width, 1);
    EXPECT_EQ(c.find_withtag("current"), QList<int>{grid});

    c.pointer_motion({50, 150}, {}, Qt::NoButton, {});
    EXPECT_EQ(c.current_item(), 0);
    EXPECT_EQ(pen_of(c, grid).widthF(), 1);
    EXPECT_EQ(pen_of(c, grid).color(), QColor(169, 169, 169));
}

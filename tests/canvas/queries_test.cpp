#include "canvas/canvas.h"
#include "svg_compare.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

struct Area {
    double x1, y1, x2, y2;
    bool found;
};

void expect_overlap(const Canvas &c, int id, const std::vector<Area> &areas)
{
    for (const Area &a : areas)
        EXPECT_EQ(c.find_overlapping(a.x1, a.y1, a.x2, a.y2).contains(id), a.found)
            << "area " << a.x1 << "," << a.y1 << "," << a.x2 << "," << a.y2;
}

} // namespace

// The rectangle's outline of width w is centred on its edge: w/2 lies outside.
TEST(CanvasQueries, OverlapCountsTheRectangleOutline)
{
    Canvas c;
    int thin = c.create_rectangle(50, 50, 130, 200, {.fill = "white", .width = 1});
    expect_overlap(c, thin,
                   {{130, 50, 190, 200, true},
                    {131, 50, 190, 200, false},
                    {130.5, 50, 190, 200, true}, // touching counts
                    {0, 0, 50, 300, true},
                    {0, 0, 49, 300, false},
                    {60, 0, 70, 50, true},
                    {60, 0, 70, 49, false},
                    {60, 200, 70, 260, true},
                    {60, 201, 70, 260, false}});

    int wide = c.create_rectangle(350, 50, 430, 200, {.fill = "white", .width = 3});
    expect_overlap(c, wide, {{431, 50, 490, 200, true}, {432, 50, 490, 200, false}});
}

TEST(CanvasQueries, UnfilledRectangleIsOnlyItsOutline)
{
    Canvas c;
    int hollow = c.create_rectangle(50, 50, 130, 200, {.width = 1});
    int filled = c.create_rectangle(50, 50, 130, 200, {.fill = "white", .width = 1});
    EXPECT_EQ(c.find_overlapping(60, 60, 120, 190), QList<int>{filled});
    EXPECT_EQ(c.find_overlapping(50, 60, 120, 190), (QList<int>{hollow, filled}));
    EXPECT_EQ(c.find_closest(90, 120, 5), filled);
    c.delete_(filled);
    EXPECT_EQ(c.find_closest(90, 120, 5), 0);
    EXPECT_EQ(c.find_closest(90, 120), hollow);
}

TEST(CanvasQueries, OverlapCountsTheLineWidthButNotBeyondItsEnds)
{
    Canvas c;
    int line = c.create_line({100, 240, 300, 240}, {.width = 2});
    expect_overlap(c, line,
                   {{150, 241, 200, 300, true},
                    {150, 242, 200, 300, false},
                    {150, 200, 200, 239, true},
                    {150, 200, 200, 238, false},
                    // flat ends: nothing of the line lies beyond x = 100 and x = 300
                    {300, 200, 400, 300, true},
                    {300.5, 200, 400, 300, false},
                    {0, 200, 99.5, 300, false}});

    int wide = c.create_line({100, 500, 300, 500}, {.width = 10});
    expect_overlap(c, wide, {{301, 490, 400, 510, false}, {50, 505, 99, 600, false}});
}

TEST(CanvasQueries, PolylineJoinsAreRound)
{
    Canvas c;
    int line = c.create_line({100, 100, 200, 100, 200, 200}, {.width = 10});
    // Beside the outer corner within 5 of the joint, then just beyond.
    expect_overlap(c, line, {{203, 90, 210, 97, true}, {204, 90, 210, 96, false}});
}

TEST(CanvasQueries, EnclosureCountsTheDrawnArea)
{
    Canvas c;
    int box = c.create_rectangle(50, 50, 130, 200, {.fill = "white"});
    int line = c.create_line({100, 240, 300, 240}, {.width = 2});
    EXPECT_TRUE(c.find_enclosed(49.5, 49.5, 130.5, 200.5).contains(box));
    EXPECT_FALSE(c.find_enclosed(50, 50, 130, 200).contains(box));
    EXPECT_TRUE(c.find_enclosed(100, 239, 300, 241).contains(line));
    EXPECT_FALSE(c.find_enclosed(100, 239.5, 300, 241).contains(line));
    EXPECT_FALSE(c.find_enclosed(100, 239, 299, 241).contains(line));
    // A line ending on the edge of an area only touches it: overlapping, not enclosed.
    int child = c.create_line({230, 240, 230, 280}, {.width = 1});
    EXPECT_TRUE(c.find_overlapping(0, 280, 2000, 2000).contains(child));
    EXPECT_FALSE(c.find_enclosed(0, 280, 2000, 2000).contains(child));
}

TEST(CanvasQueries, ClosestWithinHaloTakesTheTopmost)
{
    Canvas c;
    int low = c.create_rectangle(0, 0, 100, 100, {.fill = "white"});
    int high = c.create_rectangle(50, 50, 150, 150, {.fill = "white"});
    int far = c.create_line({300, 0, 300, 100});
    EXPECT_EQ(c.find_closest(75, 75, 5), high);
    EXPECT_EQ(c.find_closest(20, 20, 5), low);
    // Line at x 299.5..300.5: 5 units away from 294.5.
    EXPECT_EQ(c.find_closest(294.5, 50, 5), far);
    EXPECT_EQ(c.find_closest(294, 50, 5), 0);
    // Without a halo the nearest item is found however far.
    EXPECT_EQ(c.find_closest(250, 50), far);
    EXPECT_EQ(c.find_closest(200, 50), high);
    EXPECT_EQ(Canvas().find_closest(0, 0), 0);
}

TEST(CanvasQueries, BboxIsTheDrawnAreaRoundedOutwards)
{
    Canvas c;
    c.create_rectangle(50, 50, 130, 200, {.width = 1, .tags = QStringList{"kinbox"}});
    EXPECT_EQ(c.bbox("kinbox"), (QList<double>{49, 49, 131, 201}));
    c.create_line({100, 240, 300, 240}, {.width = 2, .tags = QStringList{"kinbox"}});
    EXPECT_EQ(c.bbox("kinbox"), (QList<double>{49, 49, 300, 241}));
    int wide = c.create_rectangle(0, 0, 10, 10, {.width = 3});
    EXPECT_EQ(c.bbox(wide), (QList<double>{-2, -2, 12, 12}));
    EXPECT_TRUE(c.bbox("nothing").isEmpty());

    // A text counts with its layout box, an empty one with its height.
    const int text = c.create_text(
        400.3, 10.6, {.font = CanvasFont{"IPAMincho", 12}, .text = "山", .anchor = "n"});
    const QRectF box = c.drawn_look(text).box;
    EXPECT_EQ(c.bbox(text), (QList<double>{std::floor(box.left()), std::floor(box.top()),
                                           std::ceil(box.right()), std::ceil(box.bottom())}));
    const int empty = c.create_text(500.5, 300, {.text = "", .anchor = "nw"});
    const QList<double> empty_box = c.bbox(empty);
    ASSERT_EQ(empty_box.size(), 4);
    EXPECT_EQ(empty_box[0], 500);
    EXPECT_EQ(empty_box[2], 501);
    EXPECT_GT(empty_box[3], 300);
}

TEST(CanvasQueries, ResultsFollowTheStackingOrder)
{
    Canvas c;
    int a = c.create_rectangle(0, 0, 10, 10, {.fill = "white", .tags = QStringList{"kinbox"}});
    int b = c.create_rectangle(0, 0, 10, 10, {.fill = "white", .tags = QStringList{"kinbox"}});
    int g1 = c.create_line({0, 5, 20, 5}, {.tags = QStringList{"gridline"}});
    int g2 = c.create_line({5, 0, 5, 20}, {.tags = QStringList{"gridline"}});
    EXPECT_EQ(c.find_all(), (QList<int>{a, b, g1, g2}));
    EXPECT_EQ(c.find_closest(5, 5, 1), g2);

    // The grid goes beneath the lowest chart item, keeping its own order.
    c.tag_lower("gridline", a);
    EXPECT_EQ(c.find_all(), (QList<int>{g1, g2, a, b}));
    EXPECT_EQ(c.find_overlapping(0, 0, 10, 10), (QList<int>{g1, g2, a, b}));
    EXPECT_EQ(c.find_withtag("all"), (QList<int>{g1, g2, a, b}));
    EXPECT_EQ(c.find_closest(5, 5, 1), b);

    c.tag_raise(a);
    EXPECT_EQ(c.find_all(), (QList<int>{g1, g2, b, a}));
    c.tag_lower("kinbox");
    EXPECT_EQ(c.find_all(), (QList<int>{b, a, g1, g2}));
    c.tag_raise("kinbox", g1);
    EXPECT_EQ(c.find_all(), (QList<int>{g1, b, a, g2}));
    // Lowering beneath an item of the moved group itself keeps the group together there.
    c.tag_lower("kinbox", a);
    EXPECT_EQ(c.find_all(), (QList<int>{g1, b, a, g2}));

    // The scene draws in the same order: the vertical grid line on top of
    // the white boxes, the horizontal one beneath them.
    // (Antialiased, a line one unit wide greys the two pixels it halves.)
    const QImage drawn = render_canvas(c, QRectF(0, 0, 30, 30));
    EXPECT_LT(qGray(drawn.pixel(5, 2)), 200);
    EXPECT_EQ(drawn.pixelColor(2, 5), QColor(Qt::white));
    EXPECT_LT(qGray(drawn.pixel(15, 5)), 200);
}

TEST(CanvasQueries, NewItemsAreDrawnOnTopAfterDeletions)
{
    Canvas c;
    int a = c.create_rectangle(0, 0, 10, 10);
    int b = c.create_rectangle(0, 0, 10, 10, {.fill = "white"});
    c.delete_(a);
    int d = c.create_rectangle(0, 0, 10, 10, {.fill = "red"});
    auto middle = [&] { return render_canvas(c, QRectF(0, 0, 20, 20)).pixelColor(5, 5); };
    EXPECT_EQ(middle(), QColor(Qt::red));
    c.tag_lower(d);
    EXPECT_EQ(middle(), QColor(Qt::white));
    int e = c.create_rectangle(0, 0, 10, 10, {.fill = "blue"});
    EXPECT_EQ(middle(), QColor(Qt::blue));
    EXPECT_EQ(c.find_all(), (QList<int>{d, b, e}));
}

// A canvas that defers its area index answers every question where items
// lie, and paints, as one that files each item as it is drawn: moved,
// widened, deleted and lowered items included, and items drawn after the
// first question.
TEST(CanvasQueries, DeferredAreaIndexAnswersAsTheOneKeptAllAlong)
{
    const auto draw = [](Canvas &c) {
        const int box = c.create_rectangle(10, 10, 60, 90, {.fill = "white", .width = 3});
        const int gone = c.create_rectangle(70, 10, 90, 30, {.fill = "red"});
        const int line = c.create_line({0, 100, 120, 100, 120, 20}, {.width = 4});
        c.create_text(35, 20, {.font = CanvasFont{"IPA明朝", 12}, .text = "相続", .anchor = "n"});
        c.move(box, 15, 5);
        c.itemconfigure(line, {.width = 9});
        c.delete_(gone);
        c.tag_lower(line);
    };
    const auto answers = [](const Canvas &c) {
        QList<QList<int>> found;
        for (const QRectF &area :
             {QRectF(0, 0, 130, 130), QRectF(22, 12, 2, 2), QRectF(74, 14, 4, 4),
              QRectF(118, 60, 1, 1), QRectF(20, 96, 5, 1), QRectF(24, 14, 52, 82)}) {
            found << c.find_overlapping(area.left(), area.top(), area.right(), area.bottom())
                  << c.find_enclosed(area.left(), area.top(), area.right(), area.bottom())
                  << QList<int>{c.find_closest(area.center().x(), area.center().y(), 3)};
        }
        return found;
    };
    Canvas kept;
    Canvas deferred;
    deferred.defer_area_index();
    draw(kept);
    draw(deferred);
    EXPECT_EQ(answers(deferred), answers(kept));
    EXPECT_EQ(render_canvas(deferred, QRectF(0, 0, 130, 130)),
              render_canvas(kept, QRectF(0, 0, 130, 130)));
    // Once asked, it files what is drawn and moved from then on.
    for (Canvas *c : {&kept, &deferred}) {
        c->create_rectangle(100, 110, 125, 125, {.fill = "blue"});
        c->move(1, -10, 0);
    }
    EXPECT_EQ(answers(deferred), answers(kept));
    EXPECT_EQ(render_canvas(deferred, QRectF(0, 0, 130, 130)),
              render_canvas(kept, QRectF(0, 0, 130, 130)));
}

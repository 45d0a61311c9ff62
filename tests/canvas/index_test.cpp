#include "canvas/canvas.h"
#include "svg_compare.h"

#include <QPen>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

// The canvas keeps which items carry each tag, where each item lies on the
// sheet and a stacking key per item; these tests change items in every way
// that must update those and check that the queries still see the truth.

TEST(CanvasIndexes, TagChangesAreSeenByTagQueries)
{
    Canvas c;
    const int a = c.create_rectangle(0, 0, 10, 10, {.tags = QStringList{"x", "x", "box"}});
    const int b = c.create_rectangle(20, 0, 30, 10, {.tags = QStringList{"box"}});
    const int d = c.create_line({0, 20, 30, 20}, {.tags = QStringList{"line"}});

    struct Step {
        const char *what;
        std::function<void()> change;
        QString tag;
        QList<int> expected;
    };
    const std::vector<Step> steps{
        {"created with a repeated tag", [] {}, "x", {a}},
        {"addtag to a later item", [&] { c.addtag("x", d); }, "x", {a, d}},
        {"addtag again changes nothing", [&] { c.addtag("x", d); }, "x", {a, d}},
        {"addtag by tag", [&] { c.addtag("x", "box"); }, "x", {a, b, d}},
        {"dtag one", [&] { c.dtag(a, "x"); }, "x", {b, d}},
        {"dtag of a missing tag", [&] { c.dtag(a, "x"); }, "x", {b, d}},
        {"dtag by tag", [&] { c.dtag("line", "x"); }, "x", {b}},
        {"tags replaced, old one gone",
         [&] { c.itemconfigure(b, {.tags = QStringList{"y"}}); },
         "x",
         {}},
        {"tags replaced, new one there", [] {}, "y", {b}},
        {"other options keep the tags", [&] { c.itemconfigure(b, {.fill = "red"}); }, "y", {b}},
        {"deleted by tag", [&] { c.delete_("y"); }, "y", {}},
        {"the deleted item left its other tags", [] {}, "box", {a}},
        {"a tag of no item used again", [&] { c.addtag("y", "all"); }, "y", {a, d}},
        {"raised items come later", [&] { c.tag_raise(a); }, "y", {d, a}},
    };
    for (const Step &s : steps) {
        s.change();
        EXPECT_EQ(c.find_withtag(s.tag), s.expected) << s.what;
    }

    // An item's tags keep the order it was given them, each once.
    const int f = c.create_line({0, 0, 5, 5}, {.tags = QStringList{"p", "q", "p", "r"}});
    c.addtag("s", f);
    c.dtag(f, "q");
    c.addtag("q", f);
    EXPECT_EQ(c.gettags(f), (QStringList{"p", "r", "s", "q"}));
    EXPECT_EQ(c.itemcget(f).tags, (QStringList{"p", "r", "s", "q"}));
    c.delete_(f);

    // Moving by a tag moves exactly its present carriers.
    c.move("y", 5, 7);
    EXPECT_EQ(c.coords(a), (QList<double>{5, 7, 15, 17}));
    EXPECT_EQ(c.coords(d), (QList<double>{5, 27, 35, 27}));
    const int e = c.create_rectangle(100, 100, 110, 110, {.tags = QStringList{"z"}});
    c.move("y", 1, 1);
    EXPECT_EQ(c.coords(e), (QList<double>{100, 100, 110, 110}));
}

// Every change of an item's place or drawn size is found at the new place
// and no longer at the old one, also for items far out, large, or of no size.
TEST(CanvasIndexes, AreaQueriesFollowChangedItems)
{
    Canvas c;
    const int rect = c.create_rectangle(50, 50, 130, 200, {.fill = "white"});
    const int line = c.create_line({0, 300, 100, 300}, {.width = 1});
    const int text = c.create_text(500, 500, {.text = "相続人", .anchor = "nw"});
    const int far = c.create_rectangle(-5000, -5000, -4990, -4990, {.fill = "white"});
    const int dot = c.create_rectangle(700, 700, 700, 700, {.outline = ""});
    const int huge = c.create_line({-20000, 900, 20000, 900});

    struct Area {
        double x1, y1, x2, y2;
    };
    struct Check {
        const char *what;
        std::function<void()> change;
        int id;
        Area now, before; // where the item is, and where it no longer is
    };
    const std::vector<Check> checks{
        {"moved", [&] { c.move(rect, 1000, 0); }, rect, {1050, 100, 1060, 110}, {60, 100, 70, 110}},
        {"recoordinated",
         [&] {
             c.coords(rect, {3000, 3000, 3010, 3010});
         },
         rect,
         {3005, 3005, 3005, 3005},
         {1050, 100, 1060, 110}},
        {"widened",
         [&] { c.itemconfigure(line, {.width = 40}); },
         line,
         {50, 315, 60, 318},
         {50, 330, 60, 340}},
        {"narrowed",
         [&] { c.itemconfigure(line, {.width = 2}); },
         line,
         {50, 300.5, 60, 301},
         {50, 302, 60, 318}},
        {"text changed",
         [&] { c.itemconfigure(text, {.text = "相続人相続人相続人相続人"}); },
         text,
         {640, 505, 640, 505},
         {800, 505, 800, 505}},
        {"text moved",
         [&] { c.move(text, -600, -600); },
         text,
         {-100, -100, -99, -99},
         {500, 500, 501, 501}},
        {"far out moved back",
         [&] { c.move(far, 5000, 5000); },
         far,
         {5, 5, 6, 6},
         {-4995, -4995, -4994, -4994}},
        {"a point", [&] { c.move(dot, 1, 1); }, dot, {701, 701, 701, 701}, {700, 700, 700, 700}},
        {"across the sheet",
         [&] { c.move(huge, 0, 10); },
         huge,
         {19000, 910, 19001, 911},
         {19000, 900, 19001, 900}},
    };
    for (const Check &k : checks) {
        k.change();
        const Area &n = k.now, &b = k.before;
        EXPECT_TRUE(c.find_overlapping(n.x1, n.y1, n.x2, n.y2).contains(k.id)) << k.what;
        EXPECT_FALSE(c.find_overlapping(b.x1, b.y1, b.x2, b.y2).contains(k.id)) << k.what;
    }
    EXPECT_EQ(c.find_closest(3015, 3005, 5), rect);
    EXPECT_EQ(c.find_closest(3016, 3005, 5), 0);
    EXPECT_EQ(c.find_enclosed(2990, 2990, 3020, 3020), QList<int>{rect});
    c.delete_(rect);
    EXPECT_TRUE(c.find_overlapping(3000, 3000, 3010, 3010).isEmpty());
    EXPECT_EQ(c.find_closest(3005, 3005, 5), 0);
}

// Items whose edges fall between the numbers the area index keeps are still
// found by areas that touch those edges exactly, and not by areas just off.
TEST(CanvasIndexes, EdgesBetweenKeptNumbersAreFound)
{
    Canvas c;
    const double left = 1000000.3, top = 2000000.7, right = 1000000.9, bottom = 2000001.1;
    const int r = c.create_rectangle(left, top, right, bottom, {.fill = "white", .outline = ""});
    struct Touch {
        const char *what;
        double x1, y1, x2, y2;
        bool found;
    };
    const double mid_x = (left + right) / 2, mid_y = (top + bottom) / 2;
    const Touch touches[] = {
        {"left edge", left - 50, mid_y, left, mid_y, true},
        {"right edge", right, mid_y, right + 50, mid_y, true},
        {"top edge", mid_x, top - 50, mid_x, top, true},
        {"bottom edge", mid_x, bottom, mid_x, bottom + 50, true},
        {"just left", left - 50, mid_y, left - 0.01, mid_y, false},
        {"just below", mid_x, bottom + 0.01, mid_x, bottom + 50, false},
    };
    for (const Touch &t : touches)
        EXPECT_EQ(c.find_overlapping(t.x1, t.y1, t.x2, t.y2).contains(r), t.found) << t.what;
}

// The active width counts while the item is under the pointer, and no
// longer once the pointer has left it.
TEST(CanvasIndexes, ActiveWidthIsFoundWhileCurrent)
{
    Canvas c;
    const int line = c.create_line({0, 100, 200, 100}, {.width = 2, .activewidth = 20});
    EXPECT_FALSE(c.find_overlapping(50, 108, 60, 109).contains(line));
    c.pointer_motion(QPointF(50, 100), QPoint(), Qt::NoButton, {});
    ASSERT_EQ(c.current_item(), line);
    EXPECT_TRUE(c.find_overlapping(50, 108, 60, 109).contains(line));
    c.pointer_motion(QPointF(50, 109), QPoint(), Qt::NoButton, {});
    EXPECT_EQ(c.current_item(), line);
    c.pointer_motion(QPointF(50, 150), QPoint(), Qt::NoButton, {});
    EXPECT_EQ(c.current_item(), 0);
    EXPECT_FALSE(c.find_overlapping(50, 108, 60, 109).contains(line));
}

// Many lowerings and raisings, some into the same narrow place, against a
// plain list: every result, and the scene's drawing order, stays in order.
TEST(CanvasIndexes, StackingOrderSurvivesManyRestackings)
{
    Canvas c;
    std::vector<int> model;
    for (int i = 0; i < 20; ++i) {
        const QStringList tags{i % 3 == 0 ? "third" : "other"};
        model.push_back(c.create_rectangle(i, i, i + 50, i + 50, {.fill = "white", .tags = tags}));
    }
    auto third = [&] {
        std::vector<int> ids;
        for (int id : model)
            if (c.gettags(id).contains("third"))
                ids.push_back(id);
        return ids;
    };
    auto relink = [&](const std::vector<int> &moved, int reference, bool raise) {
        std::vector<int> rest;
        for (int id : model)
            if (std::find(moved.begin(), moved.end(), id) == moved.end())
                rest.push_back(id);
        auto at = reference ? std::find(rest.begin(), rest.end(), reference)
                            : (raise ? rest.end() : rest.begin());
        if (reference && raise)
            ++at;
        rest.insert(at, moved.begin(), moved.end());
        model = rest;
    };

    std::mt19937 random(7);
    auto pick = [&] { return model[random() % model.size()]; };
    for (int step = 0; step < 400; ++step) {
        // The first steps keep lowering items just below one item, which
        // narrows the same gap again and again.
        const int target = step < 60 ? model[size_t(step % 10)] : pick();
        const int reference = step < 60 ? model.back() : pick();
        if (target == reference)
            continue;
        switch (step < 60 ? 0 : random() % 5) {
        case 0:
            c.tag_lower(target, reference);
            relink({target}, reference, false);
            break;
        case 1:
            c.tag_raise(target, reference);
            relink({target}, reference, true);
            break;
        case 2:
            c.tag_lower(target);
            relink({target}, 0, false);
            break;
        case 3:
            c.tag_raise(target);
            relink({target}, 0, true);
            break;
        case 4:
            if (c.gettags(reference).contains("third"))
                continue;
            c.tag_lower("third", reference);
            relink(third(), reference, false);
            break;
        }
        ASSERT_EQ(c.find_all(), QList<int>(model.begin(), model.end())) << "step " << step;
    }
    QList<int> all = c.find_all();
    EXPECT_EQ(c.find_overlapping(0, 0, 100, 100), all);
    QList<int> thirds;
    for (int id : all)
        if (c.gettags(id).contains("third"))
            thirds.append(id);
    EXPECT_EQ(c.find_withtag("third"), thirds);
    EXPECT_EQ(c.find_closest(25, 25, 0), all.back());
    const int added = c.create_rectangle(0, 0, 10, 10, {.fill = "white"});
    EXPECT_EQ(c.find_all().back(), added);
    c.delete_(added);

    // The scene paints in the same order: where all squares overlap, the
    // topmost one shows, and with it gone the one below it.
    for (int i = 0; i < int(all.size()); ++i)
        c.itemconfigure(all[i], {.fill = QColor(10 * i, 0, 0).name()});
    for (qsizetype top = all.size() - 1; top >= 0; --top) {
        const QImage drawn = render_canvas(c, QRectF(0, 0, 80, 80));
        EXPECT_EQ(drawn.pixelColor(35, 35), QColor(10 * int(top), 0, 0)) << top;
        c.delete_(all[top]);
    }
}

// A new item shows only its own looks, and deleted items are drawn no more.
TEST(CanvasIndexes, NewItemsDoNotKeepTheLooksOfDeletedOnes)
{
    Canvas c;
    const int old_rect = c.create_rectangle(
        0, 0, 10, 10,
        {.fill = "red", .width = 3, .dash = QList<int>{2, 2}, .tags = QStringList{"old"}});
    const int old_text = c.create_text(0, 0, {.text = "old text"});
    const int line = c.create_line({0, 0, 10, 10});
    c.delete_(old_rect);
    c.delete_(old_text);

    const int rect = c.create_rectangle(100, 100, 120, 120);
    const DrawnLook look = c.drawn_look(rect);
    EXPECT_EQ(look.pen.widthF(), 1);
    EXPECT_EQ(look.pen.style(), Qt::SolidLine);
    EXPECT_EQ(look.brush.style(), Qt::NoBrush);
    EXPECT_EQ(look.box, QRectF(99.5, 99.5, 21, 21));
    EXPECT_TRUE(c.find_withtag("old").isEmpty());

    const int text = c.create_text(200, 200, {.text = ""});
    EXPECT_EQ(c.drawn_look(text).box.width(), 0);

    // The deleted red square is painted no more; the line still is.
    const QImage drawn = render_canvas(c, QRectF(0, 0, 20, 20));
    EXPECT_EQ(drawn.pixelColor(2, 8), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(c.find_overlapping(0, 0, 10, 10), QList<int>{line});
}

// Clearing the sheet keeps the indexes' room for the next drawing: what is
// drawn after one, two or three clearings, under the same tags and places
// or new ones, is found by tag and by area as on a new canvas, and what was
// cleared is found no more, by tag, area or id.
TEST(CanvasIndexes, DrawingsAfterClearingsAreFoundAlone)
{
    Canvas c;
    QList<int> cleared;
    for (int round = 0; round < 4; ++round) {
        const QString own = QStringLiteral("round%1").arg(round);
        // Each round keeps one tag and one place of the round before.
        const int kept = c.create_rectangle(0, 0, 10, 10, {.tags = QStringList{"box", own}});
        const int moved = c.create_rectangle(300.0 * round, 500, 300.0 * round + 10, 510,
                                             {.tags = QStringList{own}});
        const int line = c.create_line({0, 1000.0 * round, 5000, 1000.0 * round},
                                       {.tags = QStringList{"line", own}});
        SCOPED_TRACE(round);
        EXPECT_EQ(c.find_withtag("box"), QList<int>{kept});
        EXPECT_EQ(c.find_withtag(own), (QList<int>{kept, moved, line}));
        EXPECT_EQ(c.find_overlapping(0, 0, 10, 10),
                  round == 0 ? (QList<int>{kept, line}) : QList<int>{kept});
        EXPECT_EQ(c.find_overlapping(300.0 * round, 500, 300.0 * round + 1, 501),
                  QList<int>{moved});
        for (int before = 0; before < round; ++before) {
            EXPECT_TRUE(c.find_withtag(QStringLiteral("round%1").arg(before)).isEmpty());
            EXPECT_TRUE(c.find_overlapping(300.0 * before, 500, 300.0 * before + 1, 501)
                            .isEmpty());
        }
        EXPECT_EQ(c.gettags(line), (QStringList{"line", own}));
        for (const int id : cleared)
            EXPECT_TRUE(c.coords(id).isEmpty()) << id;
        cleared << kept << moved << line;
        // Deleting one item by a tag kept through the clearing leaves the rest.
        c.delete_(QStringLiteral("line"));
        EXPECT_EQ(c.find_withtag(own), (QList<int>{kept, moved}));
        c.delete_(QStringLiteral("all"));
        EXPECT_TRUE(c.find_withtag("box").isEmpty());
        EXPECT_TRUE(c.find_overlapping(-10000, -10000, 10000, 10000).isEmpty());
        if (round == 2)
            c.delete_(QStringLiteral("all")); // twice in a row
    }
}

/*
 * Drives a Canvas through its public calls and checks what it reports back about ids, tags,
 * coordinates and options. Items are made first, then addressed by the returned id or by a tag,
 * changed, and read back through the getters. Expected ids such as 1 or 5 depend on how many items
 * were created before on the same canvas, so adding a creation shifts them. The last test also
 * measures the whole process, because it compares resident memory between steps.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_color.h"
#include "io/node_pool.h"
#include "io/value.h"
#include "support/resident_memory.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CanvasItems, IdsAscendFromOneAndAreNeverReused)
{
    Canvas c;
    EXPECT_EQ(c.create_rectangle(0, 0, 10, 10), 1);
    EXPECT_EQ(c.create_line({0, 0, 5, 5}), 2);
    EXPECT_EQ(c.create_text(1, 1, {.text = "x"}), 3);
    // Item 3 holds the highest id when it goes, so a next id worked out from the items still
    // present would give 3 again instead of 4.
    c.delete_(3);
    EXPECT_EQ(c.create_text(1, 1), 4);
    c.delete_("all");
    EXPECT_TRUE(c.find_all().isEmpty());
    EXPECT_EQ(c.create_rectangle(0, 0, 1, 1), 5);
}

TEST(CanvasItems, LineNeedsTwoPoints)
{
    Canvas c;
    // A refused line returns 0 and uses up no id: after two refusals the first accepted line still
    // gets 1.
    EXPECT_EQ(c.create_line({0, 0}), 0);
    EXPECT_EQ(c.create_line({0, 0, 1}), 0);
    EXPECT_TRUE(c.find_all().isEmpty());
    EXPECT_EQ(c.create_line({0, 0, 1, 1}), 1);
}

TEST(CanvasItems, TagsKeepTheirOrder)
{
    Canvas c;
    // "7memo" starts with a digit but is still a tag; a text made up of digits, as in the next
    // test, names an id.
    int id = c.create_text(0, 0, {.tags = QStringList{"kinbox", "memo", "7memo"}});
    c.addtag("3boxmemo", id);
    c.addtag("memo", id); // already there: no second copy
    EXPECT_EQ(c.gettags(id), (QStringList{"kinbox", "memo", "7memo", "3boxmemo"}));
    c.dtag(id, "memo");
    EXPECT_EQ(c.gettags(id), (QStringList{"kinbox", "7memo", "3boxmemo"}));
    c.itemconfigure(id, {.tags = QStringList{"b", "a"}});
    EXPECT_EQ(c.gettags(id), (QStringList{"b", "a"}));
}

TEST(CanvasItems, EveryCallTakesAnIdOrATag)
{
    Canvas c;
    int a = c.create_rectangle(10, 10, 20, 20, {.tags = QStringList{"box", "k"}});
    int b = c.create_rectangle(30, 10, 40, 20, {.tags = QStringList{"box"}});
    int other = c.create_line({0, 100, 50, 100}, {.tags = QStringList{"line"}});

    EXPECT_EQ(c.find_withtag("box"), (QList<int>{a, b}));
    EXPECT_EQ(c.find_withtag(b), (QList<int>{b}));
    EXPECT_EQ(c.find_withtag(QString::number(b)), (QList<int>{b})); // digits name an id
    EXPECT_EQ(c.find_withtag("all"), (QList<int>{a, b, other}));
    EXPECT_TRUE(c.find_withtag(99).isEmpty());

    c.move("box", 5, -5);
    EXPECT_EQ(c.coords(a), (QList<double>{15, 5, 25, 15}));
    EXPECT_EQ(c.coords(b), (QList<double>{35, 5, 45, 15}));
    c.move(a, 1, 1);
    EXPECT_EQ(c.coords("box"), (QList<double>{16, 6, 26, 16})); // lowest item of the tag
    EXPECT_EQ(c.coords(other), (QList<double>{0, 100, 50, 100}));

    c.itemconfigure("box", {.fill = "red"});
    EXPECT_EQ(*c.itemcget(b).fill, "red");
    // Only a turns blue. Reading through "box" answers for its lowest item, which is a, while b
    // keeps its red.
    c.itemconfigure(a, {.fill = "blue"});
    EXPECT_EQ(*c.itemcget("box").fill, "blue");

    c.addtag("chosen", "box");
    EXPECT_EQ(c.find_withtag("chosen"), (QList<int>{a, b}));
    // The tag picks the items and is also what they lose, so both a and b must be rid of it
    // although the selection rests on it.
    c.dtag("chosen", "chosen");
    EXPECT_TRUE(c.find_withtag("chosen").isEmpty());

    EXPECT_EQ(c.type("line"), "line");
    EXPECT_EQ(c.type(a), "rectangle");
    EXPECT_EQ(c.gettags("line"), QStringList{"line"});
    EXPECT_EQ(c.bbox("line"), (QList<double>{0, 99, 50, 101}));

    // Reading by tag answers for one item, but setting by tag reaches the others too, so the check
    // looks at b and not at the lowest item.
    c.coords("box", {0, 0, 1, 1});
    EXPECT_EQ(c.coords(b), (QList<double>{0, 0, 1, 1}));

    c.delete_("box");
    EXPECT_EQ(c.find_all(), QList<int>{other});
    EXPECT_FALSE(c.exists(a));
    EXPECT_TRUE(c.exists("line"));
}

TEST(CanvasItems, CoordsOfEachKind)
{
    Canvas c;
    int r = c.create_rectangle(130, 200, 50, 50); // corners in any order
    EXPECT_EQ(c.coords(r), (QList<double>{50, 50, 130, 200}));
    int l = c.create_line({0, 0, 10, 0, 10, 20});
    // The new list may have another number of points: three points become two here.
    c.coords(l, {1, 2, 3, 4});
    EXPECT_EQ(c.coords(l), (QList<double>{1, 2, 3, 4}));
    c.coords(l, {1, 2, 3}); // wrong length: unchanged
    EXPECT_EQ(c.coords(l), (QList<double>{1, 2, 3, 4}));
    int t = c.create_text(5, 6);
    c.coords(t, {7.5, 8});
    EXPECT_EQ(c.coords(t), (QList<double>{7.5, 8}));
}

TEST(CanvasItems, OptionsDefaultConfigureAndRead)
{
    Canvas c;
    int r = c.create_rectangle(0, 0, 10, 10);
    // An option that the item's kind lacks comes back as an empty optional, so has_value() must be
    // asked before reading one that may not apply.
    ItemOptions ro = c.itemcget(r);
    EXPECT_EQ(*ro.fill, "");
    EXPECT_EQ(*ro.outline, "black");
    EXPECT_EQ(*ro.width, 1);
    EXPECT_TRUE(ro.dash->isEmpty());
    EXPECT_FALSE(ro.font.has_value()); // not an option of rectangles

    int l = c.create_line({0, 0, 10, 0}, {.fill = "dark gray",
                                          .width = 2,
                                          .activewidth = 3,
                                          .activefill = "dark blue",
                                          .dash = QList<int>{3, 5}});
    ItemOptions lo = c.itemcget(l);
    EXPECT_EQ(*lo.fill, "dark gray");
    EXPECT_EQ(*lo.width, 2);
    EXPECT_EQ(*lo.activewidth, 3);
    EXPECT_EQ(*lo.activefill, "dark blue");
    EXPECT_EQ(*lo.dash, (QList<int>{3, 5}));
    EXPECT_FALSE(lo.outline.has_value());

    CanvasFont font{"IPAMincho", 10, true, false};
    int t = c.create_text(0, 0, {.fill = "#E4E4E4", .font = font, .text = "山田", .anchor = "nw"});
    c.itemconfigure(t, {.outline = "red", .text = "太郎"}); // outline does not apply: ignored
    ItemOptions to = c.itemcget(t);
    EXPECT_EQ(*to.fill, "#E4E4E4");
    EXPECT_EQ(*to.font, font);
    EXPECT_EQ(*to.text, "太郎");
    EXPECT_EQ(*to.anchor, "nw");
    EXPECT_FALSE(to.outline.has_value());
    EXPECT_FALSE(to.width.has_value());
}

TEST(CanvasColor, TkNamesAndHexTexts)
{
    struct Case {
        const char *text;
        QColor expected;
    };
    // Names match whatever their case and with or without the space, and an unknown name falls
    // back to black.
    const Case cases[] = {
        {"black", QColor(0, 0, 0)},           {"#E4E4E4", QColor(0xE4, 0xE4, 0xE4)},
        {"dark gray", QColor(169, 169, 169)}, {"dark blue", QColor(0, 0, 139)},
        {"lightblue", QColor(173, 216, 230)}, {"Light Blue", QColor(173, 216, 230)},
        {"orange", QColor(255, 165, 0)},      {"no such colour", QColor(Qt::black)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(canvas_color(c.text), c.expected) << c.text;
    EXPECT_FALSE(canvas_color("").isValid());
}

// A sheet emptied whole leaves its items' memory to the values read next,
// and a sheet drawn after values were let go takes theirs: neither grows the
// process. Items made in the memory given back and taken again are sound.
TEST(CanvasItems, ItemsAndValuesTakeEachOthersMemory)
{
    // Enough items that their memory stands out clearly against the slack, which is in megabytes.
    constexpr int count = 150000;
    constexpr double slack = 6;
    std::vector<Value> values;
    // Reserved up front so that the vector never reallocates while filling, which would hold an
    // old and a new buffer at once and blur the measurement.
    values.reserve(count);
    const ItemOptions tagged{.tags = QStringList{QStringLiteral("again")}};
    // Lets go of nodes left unused by earlier tests in the same process, before the first
    // measurement.
    release_unused_nodes();
    Canvas c;
    for (int i = 0; i < count; ++i)
        c.create_rectangle(i, 0, i + 1, 1);
    // The baseline, taken with the sheet full; the later sizes are compared with it.
    const double drawn = resident_megabytes();
    c.delete_("all");
    for (int i = 0; i < count; ++i)
        values.emplace_back(ValueList{i, ValueList{i, i + 1}});
    const double read = resident_megabytes();

    // Destroys the values but keeps the vector's own buffer, which therefore still counts in the
    // later measurements.
    values.clear();
    recycle_unused_nodes();
    // These boxes end at y 2 instead of 1 and carry a tag the first ones lacked, so leftovers of
    // the first drawing cannot pass the checks. The last one, with i = 149999, spans 149999 to
    // 150000.
    for (int i = 0; i < count; ++i)
        c.create_rectangle(i, 0, i + 1, 2, tagged);
    const double drawn_again = resident_megabytes();
    EXPECT_EQ(c.find_withtag("again").size(), count);
    EXPECT_EQ(c.coords(c.find_withtag("again").back()), (QList<double>{count - 1, 0, count, 2}));
    c.delete_("all");
    release_unused_nodes();
    // The memory limits are checked only where resident_size_follows_pools holds; the checks on
    // the items above run everywhere.
    if constexpr (resident_size_follows_pools) {
        EXPECT_LT(read, drawn + slack);
        EXPECT_LT(drawn_again, drawn + slack);
        // With the sheet empty and the unused nodes released, the process must be over 15
        // megabytes below the baseline, even though the vector's buffer is still held.
        EXPECT_LT(resident_megabytes(), drawn - 15);
    }
}

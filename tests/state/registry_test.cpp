/*
 * Tests the registry of chart objects together with the functions that look up ids, snap points to
 * cells and handle presses. A fixture wires a canvas, scripted dialogs and an AppContext together,
 * and its helpers draw items and register a stub object for them. Two kinds of number run through
 * the tests: the absolute id of an object and the id of its canvas item, and each has its own
 * lookup. Absolute ids are handed out from 1 in each test, so the order of the helper calls
 * decides the ids expected later.
 */
#include "canvas/canvas.h"
#include "chart/press_handlers.h"
#include "state/app_context.h"
#include "state/registry.h"
#include "state/tags.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace
{

// A chart object that only records what the registry and undo ask of it.
class Stub : public ChartObject
{
  public:
    Stub(QString type, int absid) : ChartObject(std::move(type)) { this->absid = absid; }
    void setcoords() override { ++setcoords_calls; }
    Value snapshot() override { return Value::object("Stub", ValueDict{{"absid", absid}}); }
    void redraw() override {}
    void move_by(double, double) override {}
    int setcoords_calls = 0;
};

// Thrown by the fatal_end hook, so that control leaves the failed lookup and a test can catch it
// by type.
struct FatalEnd {
};

// GoogleTest builds a new fixture for each test, so ids, canvas and shown dialogs start afresh.
class ChartRegistry : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        ctx.fatal_end = [] { throw FatalEnd{}; };
    }

    // A box rectangle registered with the next id.
    int add_box(double x0, double y0)
    {
        // 80 by 150 is the size of a grid cell, so a box whose corner is a cell's corner fills
        // that cell exactly.
        const int cid = canvas.create_rectangle(x0, y0, x0 + 80, y0 + 150,
                                                {.tags = QStringList{tags::kinbox, tags::box}});
        ctx.doc.kinboxlist.append(std::make_shared<Stub>(kinds::box, ctx.doc.getabsid()), cid);
        // Returns the id of the canvas item; the absolute id is the one getabsid() gave to the
        // stub.
        return cid;
    }
    int add_line(const QList<double> &points)
    {
        const int cid =
            canvas.create_line(points, {.width = 1, .tags = QStringList{tags::kinbox, tags::line}});
        ctx.doc.kinboxlist.append(std::make_shared<Stub>(kinds::line, ctx.doc.getabsid()), cid);
        return cid;
    }
    // The caller picks the absolute id here, and getabsid() is not asked. A memo has two text
    // items, so its entry holds item id 0 and the memo_of tag ties the texts to it.
    QList<int> add_memo(double x, double y, int absid)
    {
        ctx.doc.kinboxlist.append(std::make_shared<Stub>(kinds::memo, absid), 0);
        const QStringList itemtags{tags::kinbox, tags::memo, tags::memo_of(absid)};
        return {canvas.create_text(x, y, {.text = QStringLiteral("メ"), .tags = itemtags}),
                canvas.create_text(x, y + 20, {.text = QStringLiteral("モ"), .tags = itemtags})};
    }

    // The context points to the canvas and the dialogs, so they are declared before it and
    // destroyed after it.
    Canvas canvas;
    ScriptedDialogs dialogs;
    AppContext ctx;
};

} // namespace

// Columns start at 50 + 140 * n and are 80 wide, rows start at 50 + 230 * n and are 150 high. A
// cell includes its edges, as 130 and 190 show, but the outer limits do not belong to the grid: 50
// and 1950 give no cell in either direction.
TEST_F(ChartRegistry, SnapsPointsToCellsWithTheGridsEdgeCases)
{
    struct Case {
        double x;
        double y;
        std::vector<double> cell;
    };
    const std::vector<Case> cases{
        {50, 100, {}},
        {50.5, 100, {50, 50, 130, 200}},
        {130, 100, {50, 50, 130, 200}},
        {130.5, 100, {}},
        {190, 100, {190, 50, 270, 200}},
        {100, 200, {50, 50, 130, 200}},
        {100, 200.5, {}},
        {100, 280, {50, 280, 130, 430}},
        {1949, 100, {1870, 50, 1950, 200}}, // the last column
        {1950, 100, {}},
        {100, 1949, {50, 1890, 130, 2040}}, // the ninth row runs past the sheet
        {100, 1950, {}},
        {100, 50, {}},
        {-5, 100, {}},
    };
    for (const Case &c : cases) {
        // Names the point in the failure message, since all cases share one expectation.
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(kinbox_zahyo(ctx, c.x, c.y), c.cell);
    }
    // The right limit follows the sheet width: 940 and 951 both lie between 890 and 970, yet the
    // second is now too far right.
    ctx.doc.set_sheet_size(1000, ctx.doc.ymax());
    EXPECT_EQ(kinbox_zahyo(ctx, 940, 100), (std::vector<double>{890, 50, 970, 200}));
    EXPECT_EQ(kinbox_zahyo(ctx, 951, 100), std::vector<double>{});
}

TEST_F(ChartRegistry, OnlyBoxesAndLinesTakeACell)
{
    // Anything on the canvas is ignored while the registry is empty.
    canvas.create_rectangle(190, 50, 270, 200);
    // The rectangle covers this point, yet the cell counts as free.
    EXPECT_FALSE(kinbox_zahyo(ctx, 200, 100).empty());

    add_box(50, 50);
    add_line({330, 120, 420, 120}); // crosses cell (2, 0)
    add_line({470, 200, 540, 200}); // touches the lower edge of cell (3, 0) from outside
    add_memo(600, 100, 40);         // a memo over cell (4, 0)
    // Carries the tags of a box's text but belongs to no registered object, so the tags alone must
    // not take cell (5, 0).
    canvas.create_text(
        760, 100,
        {.text = QStringLiteral("x"), .tags = QStringList{tags::kinbox, tags::box, tags::zoku}});

    // The points from here on lie in columns 0, 2, 3, 4 and 5 of the first row. The line in column
    // 3 runs along y 200, the cell's lower edge, and touching is enough to take the cell.
    EXPECT_TRUE(kinbox_zahyo(ctx, 100, 100).empty()) << "box";
    EXPECT_TRUE(kinbox_zahyo(ctx, 360, 100).empty()) << "crossing line";
    EXPECT_TRUE(kinbox_zahyo(ctx, 500, 100).empty()) << "touching line";
    EXPECT_EQ(kinbox_zahyo(ctx, 620, 100), (std::vector<double>{610, 50, 690, 200})) << "memo";
    EXPECT_EQ(kinbox_zahyo(ctx, 760, 100), (std::vector<double>{750, 50, 830, 200}))
        << "unregistered text";
    EXPECT_FALSE(kinbox_zahyo(ctx, 200, 100).empty()) << "unregistered rectangle";
    EXPECT_FALSE(kinbox_zahyo(ctx, 100, 300).empty()) << "next row";
}

TEST_F(ChartRegistry, IdsAndLookups)
{
    EXPECT_EQ(ctx.doc.getabsid(), 1);
    EXPECT_EQ(ctx.doc.getabsid(), 2);
    EXPECT_EQ(ctx.doc.absidnow, 3);
    const int box = add_box(50, 50);
    const int line = add_line({0, 0, 10, 0});
    add_memo(300, 300, 9);

    const KinboxEntry *entry = ctx.doc.kinboxlist.find_cid(line);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->aid, 4);
    EXPECT_EQ(entry->obj->type, kinds::line);
    EXPECT_EQ(ctx.doc.kinboxlist.find(3)->cid, box);
    // A memo is found by its absolute id, with item id 0 in the entry. The next two checks make
    // sure that neither lookup accepts the other kind of number.
    EXPECT_EQ(ctx.doc.kinboxlist.find(9)->cid, 0);
    EXPECT_EQ(ctx.doc.kinboxlist.find_cid(9), nullptr);
    EXPECT_EQ(ctx.doc.kinboxlist.find(box), nullptr);

    // A redraw writes its new item id into the entry.
    ctx.doc.kinboxlist.set_cid(4, 77);
    EXPECT_EQ(kinbox_canvasid(ctx, 4), 77);
    EXPECT_EQ(ctx.doc.kinboxlist.find_cid(77)->aid, 4);
    EXPECT_EQ(ctx.doc.kinboxlist.find_cid(line), nullptr);
    EXPECT_EQ(kinbox_idx(ctx, 9), 2u);
    EXPECT_EQ(kinbox_insta(ctx, 3)->type, kinds::box);

    // The memo moves from position 2 to 1 when the line before it goes.
    ctx.doc.kinboxlist.remove(4);
    EXPECT_EQ(kinbox_idx(ctx, 9), 1u);
    // No dialog was shown, so none of the lookups took the fatal path; find() and find_cid()
    // report a miss as a null pointer.
    EXPECT_TRUE(dialogs.shown().empty());
}

// Lookups stand between the changes on purpose: an answer prepared for one lookup must not outlive
// the next change of the list.
TEST_F(ChartRegistry, LookupsFollowEveryChangeOfTheList)
{
    std::vector<int> rects;
    for (int i = 0; i < 6; ++i)
        rects.push_back(add_box(50 + 140 * i, 50));
    EXPECT_EQ(kinbox_idx(ctx, 4), 3u);
    // Appended, removed, replaced, redrawn, reloaded and cleared entries.
    add_line({0, 0, 10, 0});
    EXPECT_EQ(kinbox_idx(ctx, 7), 6u);
    Registry &registry = ctx.doc.kinboxlist;
    registry.remove(2);
    // Id 4 was at position 3 and moves up by one, as id 2 stood before it.
    EXPECT_EQ(kinbox_idx(ctx, 4), 2u);
    EXPECT_EQ(registry.find(2), nullptr);
    EXPECT_EQ(registry.find_cid(rects[1]), nullptr);
    EXPECT_EQ(registry.find_cid(rects[5])->aid, 6);
    const auto rebuilt = std::make_shared<Stub>(kinds::box, 6);
    // The new object takes over the position of the old one. With ids 1, 3, 4, 5, 6, 7 in the
    // list, id 6 stays at 4.
    registry.replace(6, rebuilt);
    EXPECT_EQ(registry.object(6), rebuilt);
    EXPECT_EQ(kinbox_idx(ctx, 6), 4u);
    // A redraw hands out a new item; the old one names nothing any more,
    // even when another object held it from a file.
    registry.set_cid(6, 500);
    EXPECT_EQ(registry.find_cid(500)->aid, 6);
    EXPECT_EQ(registry.find_cid(rects[5]), nullptr);
    registry.push_back({std::make_shared<Stub>(kinds::memo, 40), 0, 40});
    EXPECT_EQ(kinbox_idx(ctx, 40), 6u);
    // The whole list is exchanged, in the order given. Item 500 belonged to id 6 before and must
    // now lead to id 9.
    registry.assign({{std::make_shared<Stub>(kinds::box, 9), 500, 9},
                     {std::make_shared<Stub>(kinds::box, 8), 33, 8}});
    EXPECT_EQ(kinbox_idx(ctx, 8), 1u);
    EXPECT_EQ(registry.find_cid(500)->aid, 9);
    EXPECT_EQ(registry.find(4), nullptr);
    registry.clear();
    EXPECT_EQ(registry.find(9), nullptr);
    EXPECT_EQ(registry.find_cid(500), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ChartRegistry, RemovalsInARowKeepOrderAndLookups)
{
    std::vector<int> rects;
    for (int i = 0; i < 8; ++i)
        rects.push_back(add_box(50 + 140 * i, 50)); // ids 1 to 8
    Registry &registry = ctx.doc.kinboxlist;
    // Removed one after another with lookups between, as deleting a row does.
    for (const int aid : {6, 2, 3, 8}) {
        registry.remove(aid);
        EXPECT_EQ(registry.find(aid), nullptr);
        // Ids start at 1 and rects at 0, so rects[aid - 1] is the item of the object just removed.
        EXPECT_EQ(registry.find_cid(rects[aid - 1]), nullptr);
        // Id 7 is never removed but moves from position 6 to 3 over the four removals, so a stale
        // position would show here.
        EXPECT_EQ(kinbox_insta(ctx, 7)->absid, 7);
        EXPECT_EQ(registry.find_cid(rects[6])->aid, 7);
    }
    registry.set_cid(5, 90); // redrawn before the positions are read
    add_line({0, 0, 10, 0}); // id 9
    std::vector<int> order;
    for (const KinboxEntry &entry : registry)
        order.push_back(entry.aid);
    // Ids 1 to 8 without 6, 2, 3 and 8, followed by the line.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 5, 7, 9}));
    ASSERT_EQ(registry.size(), 5u);
    for (std::size_t i = 0; i < registry.size(); ++i)
        EXPECT_EQ(kinbox_idx(ctx, registry[i].aid), i);
    EXPECT_EQ(registry.find_cid(90)->aid, 5);
    EXPECT_EQ(registry.find_cid(rects[4]), nullptr);

    // An id registered twice: removing it leaves the later entry.
    registry.push_back({std::make_shared<Stub>(kinds::memo, 4), 0, 4});
    // The list is 1, 4, 5, 7, 9, 4 before this call and 1, 5, 7, 9, 4 after it. Item id 0 below
    // shows that the memo is the entry left.
    registry.remove(4);
    EXPECT_EQ(kinbox_idx(ctx, 4), 4u);
    EXPECT_EQ(registry.find(4)->cid, 0);
    registry.remove(1);
    EXPECT_EQ(kinbox_idx(ctx, 4), 3u);
    EXPECT_EQ(registry.find(1), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

// An item can belong to an object in two ways: its id stands in the entry, as for a box or line,
// or a tag on it carries the absolute id, as for texts, diagonals and memos. An owner of 0 means
// none, which works because ids start at 1.
TEST_F(ChartRegistry, OwnersOfCanvasItems)
{
    const int box = add_box(50, 50); // id 1
    const int text = canvas.create_text(
        60, 60,
        {.text = QStringLiteral("山"),
         .tags = QStringList{tags::kinbox, tags::box, tags::name, tags::atrb(1)}});
    const int diag = canvas.create_line(
        {50, 50, 130, 200},
        {.tags = QStringList{tags::kinbox, tags::box, tags::diag, tags::diag_of(1)}});
    const int line = add_line({0, 0, 10, 0}); // id 2
    const QList<int> memo = add_memo(300, 300, 3);
    // The tag names id 12, but no entry has that id; a tag counts only when its object is
    // registered.
    const int stray =
        canvas.create_text(0, 0,
                           {.text = QStringLiteral("x"),
                            .tags = QStringList{tags::kinbox, tags::memo, tags::memo_of(12)}});
    const int grid = canvas.create_line({0, 0, 2000, 0}, {.tags = QStringList{tags::gridline}});
    const Registry &registry = ctx.doc.kinboxlist;
    EXPECT_EQ(registry.owner(canvas, box), 1);
    EXPECT_EQ(registry.owner(canvas, text), 1);
    EXPECT_EQ(registry.owner(canvas, diag), 1);
    EXPECT_EQ(registry.owner(canvas, line), 2);
    EXPECT_EQ(registry.owner(canvas, memo[1]), 3);
    EXPECT_EQ(registry.owner(canvas, stray), 0) << "a memo that is not registered";
    EXPECT_EQ(registry.owner(canvas, grid), 0);
}

// A lookup that needs its object shows one error and then calls fatal_end. The message is already
// recorded when the exception arrives.
TEST_F(ChartRegistry, UnknownIdIsFatal)
{
    add_box(50, 50);
    // Would become true if the lookup returned to its caller after the fatal end.
    bool continued = false;
    EXPECT_THROW(
        {
            kinbox_insta(ctx, 5);
            continued = true;
        },
        FatalEnd);
    EXPECT_FALSE(continued);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("致命的エラー"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("相続リストに該当なし！"));
    // Id 0 is treated as unknown too, though it serves as the item id of memos.
    EXPECT_THROW(kinbox_canvasid(ctx, 0), FatalEnd);
}

TEST_F(ChartRegistry, ModifiedFlag)
{
    EXPECT_FALSE(ctx.doc.is_modified());
    ctx.doc.set_modified();
    EXPECT_TRUE(ctx.doc.is_modified());
    ctx.doc.clear_modified();
    EXPECT_FALSE(ctx.doc.is_modified());
}

TEST_F(ChartRegistry, AbsoluteIdsOfCanvasItems)
{
    const int box = add_box(50, 50);          // id 1
    const int line = add_line({0, 0, 10, 0}); // id 2
    const QList<int> memo = add_memo(300, 300, 12);
    // Tagged as a memo but without a tag that carries an id, so it adds nothing to the list. The
    // box text below lacks such a tag as well.
    const int odd = canvas.create_text(
        0, 0, {.text = QStringLiteral("x"), .tags = QStringList{tags::kinbox, tags::memo, "x"}});
    const int boxtext = canvas.create_text(
        0, 0, {.text = QStringLiteral("x"), .tags = QStringList{tags::kinbox, tags::box}});
    // Seven items give three ids: both memo texts lead to 12, the line is passed twice, and the
    // two items without an id drop out. The ids come out ascending although a memo was passed
    // first.
    EXPECT_EQ(get_absidlist(ctx, {memo[1], line, boxtext, box, odd, memo[0], line}),
              (std::vector<int>{1, 2, 12}));
    EXPECT_EQ(get_absidlist(ctx, {}), std::vector<int>{});
}

TEST_F(ChartRegistry, MemoPressHandler)
{
    int made = 0;
    int links_ended = 0;
    // The commands only count, so no memo appears on the canvas and the grid line stays the
    // nearest item for the later presses.
    ctx.commands.new_memotext = [&](double, double) { ++made; };
    ctx.commands.addboxmemo = [&] { ++links_ended; };
    add_memo(300, 300, 12);
    // Lies 20 above the presses at y 620, far from the memo at 300, so it is their nearest item.
    canvas.create_line({0, 600, 2000, 600}, {.tags = QStringList{tags::gridline}});
    const auto press = [&](double x, double y) {
        CanvasEvent event;
        event.x = x;
        event.y = y;
        event.button = 1;
        add_memotext(ctx, event);
    };

    press(900, 900); // mode Nor: nothing
    EXPECT_EQ(made, 0);
    ctx.mode = modes::Tex;
    // A press on an existing memo must not put a second one over it.
    press(302, 305); // nearest item is a memo text
    EXPECT_EQ(made, 0);
    press(900, 620); // nearest item is a grid line
    EXPECT_EQ(made, 1);
    EXPECT_EQ(links_ended, 0);

    // Placing a linked memo works in any mode and ends the link state,
    // whether a memo was made or not.
    ctx.mode = modes::Nor;
    ctx.boxmemo_flg = true;
    press(900, 620);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(links_ended, 1);
}

TEST_F(ChartRegistry, BoxPressHandler)
{
    std::vector<std::vector<double>> made;
    // Records the corners it is given and draws nothing, so the cell stays free.
    ctx.commands.new_kinbox = [&](double x0, double y0, double x1, double y1) {
        made.push_back({x0, y0, x1, y1});
    };
    const auto press = [&](double x, double y) {
        CanvasEvent event;
        event.x = x;
        event.y = y;
        event.button = 1;
        add_kinbox(ctx, event);
    };
    press(100, 100); // mode Nor
    ctx.mode = modes::Box;
    // Fills the second column, x 190 to 270, which makes the next press land on a taken cell.
    add_box(190, 50);
    press(200, 100); // taken
    // Columns end at 130 and begin again at 190, so 150 lies between two cells, and 30 lies left
    // of the first one at 50.
    press(150, 100); // gap
    press(30, 100);  // margin
    press(100, 100);
    // Comparing the whole list also proves that the four presses before the last one made nothing.
    // The handler passes on the cell's corners, not the point pressed.
    EXPECT_EQ(made, (std::vector<std::vector<double>>{{50, 50, 130, 200}}));
}

/*
 * Draws connecting lines by simulated presses in mode Lin and checks what a completed, ignored or
 * cancelled pick leaves behind. The first press marks its target orange and puts it in
 * ctx.line_target; the second completes the line, empties that list and restores the colour. Two
 * boxes ask for the kind through a dialog, so its answer is queued before the presses, while a
 * marriage line and a box give "oyako" directly. The ids in frtoids and lineids tie a line and its
 * ends together, and undo has to take them back out of the ends.
 */
#include "chart/line_picking.h"
#include "chart/line_sheet.h"

#include <gtest/gtest.h>

namespace
{

// Commas inside the call's parentheses do not split the arguments of EXPECT_EQ, as those of a bare
// braced QList<int> would.
QList<int> ids(std::initializer_list<int> values)
{
    return QList<int>(values);
}

} // namespace

TEST(LinePick, TwoBoxesAskTheKindAndDrawTheRoutedLine)
{
    struct Case {
        int c0, r0, c1, r1;
        QString kind;
        QList<double> route;
        int width;
    };
    // Columns 0, 1 and 2 span x 50 to 130, 190 to 270 and 330 to 410; row 0 spans y 50 to 200 and
    // row 1 starts at 280. Neighbours in a row get a straight line at y 110, while (0, 0) and (2,
    // 0) are joined over the top at y 20, clear of column 1. The "oyako" route to (0, 2) passes
    // row 1 at x 150, in the gap between the columns. The "fuhu" routes between different columns
    // start here at the right-hand box, though it is picked second.
    const Case cases[] = {
        {1, 0, 2, 0, "fuhu", {330, 110, 270, 110}, 2},
        {0, 0, 2, 0, "fuhu", {330, 80, 310, 80, 310, 20, 150, 20, 150, 80, 130, 80}, 2},
        {1, 1, 2, 0, "fuhu", {330, 80, 310, 80, 310, 310, 270, 310}, 2},
        {1, 0, 1, 1, "fuhu", {190, 80, 170, 80, 170, 250, 290, 250, 290, 310, 270, 310}, 2},
        {1, 0, 2, 1, "oyako", {250, 200, 250, 220, 350, 220, 350, 280}, 1},
        {1, 0, 0, 2, "oyako", {210, 200, 210, 220, 150, 220, 150, 490, 110, 490, 110, 510}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route.size());
        LineSheet sheet;
        auto a = sheet.box(c.c0, c.r0);
        auto b = sheet.box(c.c1, c.r1);
        // Counted once the boxes are placed, so that the difference below belongs to the line
        // alone; the modified flag is cleared for the same reason.
        const std::size_t records = sheet.ctx.doc.undolist().size();
        sheet.ctx.doc.clear_modified();

        sheet.ctx.set_mode(modes::Lin);
        sheet.answer_kind(c.kind);
        sheet.click_box(c.c0, c.r0);
        EXPECT_EQ(sheet.canvas.itemcget(a->kuid).fill, "orange");
        sheet.click_box(c.c1, c.r1);

        auto line = sheet.newest_line();
        ASSERT_TRUE(line);
        EXPECT_EQ(line->twoof, c.kind);
        EXPECT_EQ(sheet.route(*line), c.route);
        EXPECT_EQ(line->line_width, c.width);
        EXPECT_EQ(sheet.canvas.itemcget(line->lineid).width, c.width);
        EXPECT_EQ(sheet.canvas.itemcget(line->lineid).activewidth, c.width + 1);
        EXPECT_EQ(line->frtoids, ids({a->absid, b->absid}));
        EXPECT_EQ(a->lineids, ids({line->absid}));
        EXPECT_EQ(b->lineids, ids({line->absid}));
        // The list entry carries the canvas item id as well, and it must agree with the line's
        // own.
        EXPECT_EQ(sheet.ctx.doc.kinboxlist.back().cid, line->lineid);
        EXPECT_EQ(sheet.canvas.itemcget(a->kuid).fill, a->bg_color);
        EXPECT_EQ(sheet.ctx.line_target.size(), 0u);
        EXPECT_TRUE(sheet.ctx.doc.is_modified());
        ASSERT_EQ(sheet.ctx.doc.undolist().size(), records + 1);
        const UndoRecord &r = sheet.ctx.doc.undolist().back();
        EXPECT_EQ(r.did, "ADD");
        EXPECT_EQ(r.target, "LINE");
        // A state recorded before the line was complete would differ here.
        EXPECT_EQ(r.instadmp, line->to_state());
    }
}

TEST(LinePick, ChildLineHangsFromTheSnappedPointInEitherPickOrder)
{
    for (const bool line_first : {true, false}) {
        SCOPED_TRACE(line_first);
        LineSheet sheet;
        sheet.box(1, 0);
        sheet.box(2, 0);
        auto child = sheet.box(1, 1);
        auto marriage = sheet.join(1, 0, 2, 0, "fuhu");
        sheet.ctx.set_mode(modes::Lin);
        if (line_first) {
            // One unit below the line at y 110: the press still picks it, and the route starts at
            // 110, not 111. No kind answer is queued, as join() used up its own.
            sheet.click(300, 111);
            EXPECT_EQ(sheet.canvas.itemcget(marriage->lineid).fill, "orange");
            sheet.click_box(1, 1);
        } else {
            sheet.click_box(1, 1);
            sheet.click(300, 111);
        }
        auto line = sheet.newest_line();
        ASSERT_NE(line, marriage);
        EXPECT_EQ(line->twoof, "oyako");
        // Box (1, 1) spans x 190 to 270, so the line ends at its middle, 230, on the top edge at
        // 280. The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ(sheet.route(*line), (QList<double>{300, 110, 300, 240, 230, 240, 230, 280}));
        // The marriage line comes first in frtoids even when the box was pressed first.
        EXPECT_EQ(line->frtoids, ids({marriage->absid, child->absid}));
        EXPECT_EQ(marriage->lineids, ids({line->absid}));
        EXPECT_EQ(child->lineids, ids({line->absid}));
        EXPECT_EQ(sheet.canvas.itemcget(marriage->lineid).fill, "black");
        EXPECT_EQ(sheet.canvas.itemcget(child->kuid).fill, child->bg_color);
    }
}

// Where a child line hangs it covers its marriage line: a press there picks
// the marriage line, whichever end is picked first, and a second child line
// hangs from the same point. A press on the child line below it picks nothing.
TEST(LinePick, APressWhereAChildLineHangsPicksTheMarriageLine)
{
    for (const bool line_first : {true, false}) {
        SCOPED_TRACE(line_first);
        LineSheet sheet;
        sheet.box(1, 0);
        sheet.box(2, 0);
        sheet.box(1, 1);
        auto second = sheet.box(2, 1);
        auto marriage = sheet.join(1, 0, 2, 0, "fuhu");
        auto first = sheet.hang(300, 110, 1, 1);
        ASSERT_EQ(sheet.route(*first).mid(0, 2), (QList<double>{300, 110}));
        sheet.ctx.set_mode(modes::Lin);
        // Without this the test would prove little: the child line is the item found here, so
        // taking the closest item alone would not give the marriage line.
        ASSERT_EQ(sheet.canvas.find_closest(300, 111, 1), first->lineid);

        // On the first leg of the child line, well below the point where it hangs.
        sheet.click(300, 150);
        EXPECT_EQ(sheet.ctx.line_target.size(), 0u);
        if (line_first) {
            sheet.click(300, 111);
            EXPECT_EQ(sheet.canvas.itemcget(marriage->lineid).fill, "orange");
            sheet.click_box(2, 1);
        } else {
            sheet.click_box(2, 1);
            sheet.click(300, 111);
        }
        auto line = sheet.newest_line();
        ASSERT_NE(line, first);
        EXPECT_EQ(line->twoof, "oyako");
        EXPECT_EQ(sheet.route(*line).mid(0, 2), (QList<double>{300, 110}));
        EXPECT_EQ(line->frtoids, ids({marriage->absid, second->absid}));
        // The earlier child line stays listed and the new one is appended after it.
        EXPECT_EQ(marriage->lineids, ids({first->absid, line->absid}));
        EXPECT_EQ(sheet.canvas.itemcget(marriage->lineid).fill, "black");
        EXPECT_EQ(sheet.canvas.itemcget(first->lineid).fill, first->line_color);
    }
}

TEST(LinePick, IgnoredPicksAndCancellations)
{
    LineSheet sheet;
    auto a = sheet.box(1, 0);
    sheet.box(2, 0);
    auto child = sheet.box(1, 1);
    auto marriage = sheet.join(1, 0, 2, 0, "fuhu");
    auto oyako = sheet.hang(300, 110, 1, 1);
    const std::size_t lines = sheet.ctx.doc.kinboxlist.size();
    const std::size_t records = sheet.ctx.doc.undolist().size();
    sheet.ctx.set_mode(modes::Lin);

    // A parent-child line takes no pick.
    sheet.click(230, 260);
    // The press did hit a line: the last leg of the child line runs at x 230 from y 240 down to
    // the box at 280.
    EXPECT_EQ(sheet.ctx.line_target.size(), 0u);

    // The same box twice keeps the first pick; Escape drops it.
    sheet.click_box(1, 0);
    sheet.click_box(1, 0);
    EXPECT_EQ(sheet.ctx.line_target.size(), 1u);
    EXPECT_EQ(sheet.canvas.itemcget(a->kuid).fill, "orange");
    // While a pick is pending no context menu opens.
    sheet.ctx.cur_insta = nullptr;
    // This point is on the marriage line, which runs from x 270 to 330. With cur_insta emptied
    // beforehand, a value found afterwards could only come from this press.
    sheet.right_click(285, 110);
    EXPECT_EQ(sheet.ctx.cur_insta, nullptr);
    sheet.ctx.commands.key_ev();
    EXPECT_EQ(sheet.ctx.line_target.size(), 0u);
    EXPECT_EQ(sheet.canvas.itemcget(a->kuid).fill, a->bg_color);

    // A marriage line after a marriage line is ignored.
    sheet.click(285, 110);
    sheet.click(315, 110);
    EXPECT_EQ(sheet.ctx.line_target.size(), 1u);
    // The pending marriage line has to go first, or the next box press would count as the second
    // pick.
    sheet.ctx.commands.line_cancel();
    EXPECT_EQ(sheet.canvas.itemcget(marriage->lineid).fill, "black");

    // Cancelling the kind dialog makes no line and no record.
    sheet.answer_kind("");
    sheet.click_box(1, 0);
    sheet.click_box(1, 1);
    EXPECT_EQ(sheet.ctx.line_target.size(), 0u);
    EXPECT_EQ(sheet.canvas.itemcget(a->kuid).fill, a->bg_color);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), lines);
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), records);
    // Only the line hung earlier is listed; the cancelled pair left no id behind.
    EXPECT_EQ(child->lineids, ids({oyako->absid}));
}

TEST(LinePick, UndoOfTheNewLineTakesItFromItsEnds)
{
    LineSheet sheet;
    auto a = sheet.box(1, 0);
    auto b = sheet.box(2, 0);
    auto child = sheet.box(1, 1);
    auto marriage = sheet.join(1, 0, 2, 0, "fuhu");
    auto oyako = sheet.hang(300, 110, 1, 1);
    // Undo works backwards: the child line goes while the marriage line it hangs from still
    // exists, and the second undo then takes the marriage line from both boxes.
    undo(sheet.ctx);
    EXPECT_TRUE(child->lineids.isEmpty());
    EXPECT_TRUE(marriage->lineids.isEmpty());
    EXPECT_FALSE(sheet.canvas.exists(oyako->lineid));
    undo(sheet.ctx);
    EXPECT_TRUE(a->lineids.isEmpty());
    EXPECT_TRUE(b->lineids.isEmpty());
    EXPECT_TRUE(sheet.canvas.find_withtag("line").isEmpty());
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 3u);
}

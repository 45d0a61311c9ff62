/*
 * Builds small charts of boxes and connecting lines, changes them by press or command, and checks
 * that undo brings the earlier chart back. Most tests take a chart_state() snapshot before the
 * change and compare it after undo, so links in both directions and routes are judged together. A
 * marriage line keeps the ids of its child lines in lineids, and each box keeps the ids of the
 * lines that touch it. Deleting a box or a marriage line therefore has to take the dependent lines
 * along in one undo record.
 */
#include "chart/line_sheet.h"

#include <gtest/gtest.h>

namespace
{

// Spouses (1,0) and (2,0), children (1,1) and (2,1), the marriage line and
// two child lines hanging from it.
struct TwoChildren : LineSheet {
    // Members initialise in declaration order, and the order matters: the boxes must exist before
    // join() connects them, and the marriage line before hang() attaches a child line to it.
    std::shared_ptr<Kinbox> husband = box(1, 0);
    std::shared_ptr<Kinbox> wife = box(2, 0);
    std::shared_ptr<Kinbox> son = box(1, 1);
    std::shared_ptr<Kinbox> daughter = box(2, 1);
    std::shared_ptr<Setsuzoku> marriage = join(1, 0, 2, 0, "fuhu");
    // Both child lines are hung at the same point of the marriage line. The route starts at (300,
    // 110) rather than at the point passed here, as the first test asserts.
    std::shared_ptr<Setsuzoku> first = hang(285, 111, 1, 1);
    std::shared_ptr<Setsuzoku> second = hang(285, 111, 2, 1);

    // Finds a line by its id in the current chart. After a deletion is undone, tests use this
    // instead of the fixture's pointer, which still refers to the object from before the deletion.
    // The result is null if the id belongs to something other than a line.
    std::shared_ptr<Setsuzoku> line(int aid)
    {
        return std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(ctx, aid));
    }
};

// Lets an expected id list be written inside a gtest macro: the call's parentheses keep the commas
// in the braces from splitting the macro's arguments.
QList<int> ids(std::initializer_list<int> values)
{
    return QList<int>(values);
}

} // namespace

TEST(UndoLine, BoxDeletionTakesItsMarriageLineWithTheChildLinesAndUndoRestoresTheChart)
{
    TwoChildren s;
    ASSERT_EQ(s.route(*s.second), (QList<double>{300, 110, 300, 240, 370, 240, 370, 280}));
    ASSERT_EQ(s.marriage->lineids, ids({s.first->absid, s.second->absid}));
    const auto before = s.chart_state();

    s.ctx.set_mode(modes::Del);
    s.click_box(1, 0);
    EXPECT_TRUE(s.canvas.find_withtag("line").isEmpty());
    EXPECT_TRUE(s.wife->lineids.isEmpty());
    EXPECT_TRUE(s.son->lineids.isEmpty());
    // Only the wife, son and daughter remain.
    EXPECT_EQ(s.ctx.doc.kinboxlist.size(), 3u);
    const UndoRecord &r = s.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "DEL");
    EXPECT_EQ(r.target, "BOX");
    // The dump lists dependents first: both child lines, then the marriage line, then the box.
    // Each line is detached before its owner is dumped, which is why the marriage line and the
    // husband are both recorded with empty lineids.
    ASSERT_EQ(r.instadmp.size(), 4u);
    EXPECT_EQ(r.instadmp[0]["absid"].to_int(), s.first->absid);
    EXPECT_EQ(r.instadmp[1]["absid"].to_int(), s.second->absid);
    EXPECT_EQ(r.instadmp[2]["absid"].to_int(), s.marriage->absid);
    EXPECT_EQ(r.instadmp[2]["lineids"], Value(ValueList{}));
    EXPECT_EQ(r.instadmp[3]["absid"].to_int(), s.husband->absid);
    EXPECT_EQ(r.instadmp[3]["lineids"], Value(ValueList{}));

    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
    EXPECT_EQ(s.canvas.find_withtag("line").size(), 3);
    // Restored lines take presses and follow their boxes again.
    s.ctx.set_mode(modes::Nor);
    // Drags the wife one column to the right: 474 - 334 = 140. The marriage line stretches with
    // her, so the start of the daughter's line moves from x = 300 to x = 440, while its lower end
    // stays at the daughter's box.
    s.press(334, 196);
    s.drag_to(474, 196);
    s.release(474, 196);
    EXPECT_EQ(s.route(*s.line(s.second->absid)),
              (QList<double>{440, 20, 440, 240, 370, 240, 370, 280}));
}

TEST(UndoLine, DeletingAMarriageLineByPressOrMenuAndUndo)
{
    // The menu path acts on cur_insta, the press path on whatever lies under the pointer in Del
    // mode. Both must leave the same record and undo to the same chart.
    for (const bool by_menu : {false, true}) {
        SCOPED_TRACE(by_menu);
        TwoChildren s;
        const auto before = s.chart_state();
        // Building the chart may have marked it modified, so the flag is cleared to make the later
        // check speak for the deletion alone.
        s.ctx.doc.clear_modified();
        if (by_menu) {
            s.ctx.cur_insta = s.marriage;
            s.ctx.commands.linedelete();
        } else {
            s.ctx.set_mode(modes::Del);
            s.click(320, 110);
        }
        EXPECT_TRUE(s.ctx.doc.is_modified());
        EXPECT_TRUE(s.canvas.find_withtag("line").isEmpty());
        EXPECT_TRUE(s.husband->lineids.isEmpty());
        EXPECT_TRUE(s.daughter->lineids.isEmpty());
        const UndoRecord &r = s.ctx.doc.undolist().back();
        EXPECT_EQ(r.did, "DEL");
        EXPECT_EQ(r.target, "LINE");
        // Two child lines and then the marriage line; the boxes stay and are not dumped.
        ASSERT_EQ(r.instadmp.size(), 3u);
        EXPECT_EQ(r.instadmp[2]["absid"].to_int(), s.marriage->absid);

        undo(s.ctx);
        EXPECT_EQ(s.chart_state(), before);
        // The marriage line was deleted, so it is looked up by id. The husband and son were not,
        // so the fixture's pointers to them still serve.
        EXPECT_EQ(s.line(s.marriage->absid)->lineids, ids({s.first->absid, s.second->absid}));
        EXPECT_EQ(s.husband->lineids, ids({s.marriage->absid}));
        EXPECT_EQ(s.son->lineids, ids({s.first->absid}));
    }
}

TEST(UndoLine, DeletingAChildLineLeavesTheOthers)
{
    TwoChildren s;
    s.ctx.set_mode(modes::Del);
    // This point lies on the last stretch of the daughter's route, from (370, 240) to (370, 280),
    // which the son's line does not share.
    s.click(370, 260);
    EXPECT_EQ(s.marriage->lineids, ids({s.first->absid}));
    EXPECT_TRUE(s.daughter->lineids.isEmpty());
    EXPECT_EQ(s.ctx.doc.undolist().back().instadmp.size(), 1u);
    undo(s.ctx);
    EXPECT_EQ(s.marriage->lineids, ids({s.first->absid, s.second->absid}));
    EXPECT_EQ(s.daughter->lineids, ids({s.second->absid}));
}

TEST(UndoLine, AddThenDeleteOrRestyleThenUndoTwiceLeavesNoItem)
{
    for (const bool restyle : {false, true}) {
        LineSheet sheet;
        sheet.box(1, 0);
        sheet.box(2, 0);
        auto line = sheet.join(1, 0, 2, 0, "oyako");
        sheet.ctx.cur_insta = line;
        if (restyle) {
            // The answer is queued before the command runs, because linestyle() opens its dialog
            // during the call.
            sheet.dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([](Setsuzoku_Style_dialog &d) {
                d.width_entry()->setText("5");
                d.ok_button()->click();
                return int(QDialog::Accepted);
            });
            sheet.ctx.commands.linestyle();
        } else {
            sheet.ctx.commands.linedelete();
        }
        // The first undo reverses the deletion or restyle, the second the join itself. The second
        // must still find the line after the first has put it back.
        undo(sheet.ctx);
        undo(sheet.ctx);
        EXPECT_TRUE(sheet.canvas.find_withtag("line").isEmpty());
        EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
        for (const KinboxEntry &e : sheet.ctx.doc.kinboxlist)
            EXPECT_TRUE(std::dynamic_pointer_cast<Kinbox>(e.obj)->lineids.isEmpty());
    }
}

TEST(UndoLine, OneUndoOfADragRestoresAChildLineTheStepRoutedTwice)
{
    // The child line hangs from the marriage line down to the wife herself:
    // dragging her re-routes it once as a child of the moved marriage line
    // and once as her own line.
    LineSheet s;
    const auto husband = s.box(1, 0);
    const auto wife = s.box(2, 0);
    const auto marriage = s.join(1, 0, 2, 0, "fuhu");
    const auto child = s.hang(300, 110, 2, 0);
    ASSERT_EQ(child->frtoids, (QList<int>{marriage->absid, wife->absid}));
    const auto before = s.chart_state();
    const QList<double> child_route = s.route(*child);

    s.press(334, 196);
    // Moves the wife down one row in her own column: 426 - 196 = 230.
    s.drag_to(334, 426);
    s.release(334, 426);
    ASSERT_EQ(s.canvas.coords(wife->kuid), LineSheet::cell(2, 1));
    // Guards the final comparison: had the drag left the route alone, undo would appear to restore
    // it without doing anything.
    ASSERT_NE(s.route(*child), child_route);

    undo(s.ctx);
    EXPECT_EQ(s.route(*child), child_route);
    EXPECT_EQ(s.chart_state(), before);
}

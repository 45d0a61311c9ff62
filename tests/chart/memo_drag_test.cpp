/*
 * Drags memos by simulated presses and checks that position, drawing and undo list agree. The
 * press fixes the distance between pointer and anchor, the moves keep it within the limits of the
 * sheet, and the release leaves one MOV record for the whole drag. Adding the memo already makes a
 * record, so a count of 2 means one move and a count of 1 means none. The right press is tested
 * apart, as it depends on the mode and on boxmemo_flg.
 */
#include "chart/memo_sheet.h"

#include <QMenu>
#include <gtest/gtest.h>

TEST(MemoDrag, ADragIsOneMoveRecordThatUndoTakesBack)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(500, 300, "メモ");
    sheet.ctx.doc.clear_modified();
    sheet.press(500, 305);
    sheet.drag_to(530, 340);
    sheet.drag_to(601.5, 407);
    sheet.release(601.5, 407);

    // The press was 5 below the anchor, so y becomes 407 - 5 = 402. The second character is 10
    // further down, at 412.
    EXPECT_EQ(memo->coords, (QList<double>{601.5, 402}));
    EXPECT_EQ(sheet.canvas.coords(sheet.canvas.find_withtag("1memo")[1]),
              (QList<double>{601.5, 412}));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "MOV");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].target, "MEMO");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].instadmp["coords"], Value(ValueList{500.0, 300.0}));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    EXPECT_FALSE(memo->drag_flg);

    undo(sheet.ctx);
    EXPECT_EQ(sheet.canvas.coords("1memo"), (QList<double>{500, 300}));
    EXPECT_EQ(memo->coords, (QList<double>{500, 300}));
}

TEST(MemoDrag, TheAnchorStaysOnTheSheetAndThePointerTakesTheMemoBack)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(100, 100, "メモ");
    sheet.press(100, 105);
    sheet.drag_to(-300, -200);
    EXPECT_EQ(memo->coords, (QList<double>{0, 0}));
    sheet.drag_to(2600, 2600);
    // Room for the first row of 10 stays inside the 2000 × 2000 sheet.
    EXPECT_EQ(memo->coords, (QList<double>{1990, 1990}));
    // Being held at the edge does not change the grip: the anchor is again at 205 - 5 = 200.
    sheet.drag_to(150, 205);
    EXPECT_EQ(memo->coords, (QList<double>{150, 200}));
    sheet.release(150, 205);
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 2u);
}

TEST(MemoDrag, NoMoveOutsideStandardModeNorByALaterPlainClick)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(500, 300, "メモ");
    for (const Mode mode : {modes::Lin, modes::Box, modes::Tex}) {
        sheet.ctx.mode = mode;
        sheet.press(500, 305);
        sheet.drag_to(560, 360);
        sheet.release(560, 360);
    }
    sheet.ctx.mode = modes::Nor;
    // A press left over from the other modes would turn this click into a move.
    sheet.press(500, 305);
    sheet.release(500, 305);
    EXPECT_EQ(memo->coords, (QList<double>{500, 300}));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(MemoDrag, TheContextMenuFollowsModeAndLinkState)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(500, 300, "メモ");
    sheet.ctx.mode = modes::Box;
    sheet.right_click(500, 305);
    EXPECT_EQ(sheet.ctx.cur_insta, memo);
    EXPECT_TRUE(sheet.menus.memo_pop_menu->isVisible());
    EXPECT_FALSE(sheet.menus.memopop_iboxmemo->isEnabled());
    EXPECT_EQ(sheet.menus.memopop_iboxmemo->text(), "連動メモに変更");
    sheet.menus.memo_pop_menu->hide();

    // With the menu hidden and cur_insta emptied, anything found below would come from the second
    // right press.
    sheet.ctx.cur_insta.reset();
    sheet.ctx.mode = modes::Nor;
    sheet.ctx.boxmemo_flg = true;
    sheet.right_click(500, 305);
    EXPECT_FALSE(sheet.ctx.cur_insta);
    EXPECT_FALSE(sheet.menus.memo_pop_menu->isVisible());
}

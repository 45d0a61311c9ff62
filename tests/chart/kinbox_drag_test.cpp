#include "chart/kinbox_sheet.h"
#include "state/tags.h"

#include <gtest/gtest.h>

namespace
{

QList<double> cell(int col, int row)
{
    const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
    return {x0, y0, x0 + xsize, y0 + ysize};
}

// The grey rectangle of a drag: the one item without tags.
int feedback(KinboxSheet &sheet)
{
    for (const int id : sheet.canvas.find_all()) {
        if (sheet.canvas.gettags(id).isEmpty())
            return id;
    }
    return 0;
}

} // namespace

TEST(KinboxDrag, ThreeCellStepsPushThreeRecordsThatUndoOneByOne)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", "東京"});
    sheet.ctx.doc.clear_modified();
    sheet.press(65, 100);
    sheet.drag_to(205, 100);
    sheet.drag_to(345, 105);
    sheet.drag_to(485, 110);
    sheet.release(485, 110);

    EXPECT_EQ(box->kukei, cell(3, 0));
    EXPECT_EQ(sheet.canvas.coords(box->kuid), cell(3, 0));
    EXPECT_EQ(sheet.coords_of("zoku", "長"), (QList<double>{540, 53}));
    EXPECT_EQ(sheet.coords_of("addr", "東"), (QList<double>{558, 113}));
    EXPECT_EQ(feedback(sheet), 0);
    EXPECT_TRUE(box->skukei.isEmpty());
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        const UndoRecord &r = sheet.ctx.doc.undolist()[i];
        EXPECT_EQ(r.did, "MOV");
        EXPECT_EQ(r.target, "BOX");
        EXPECT_EQ(r.instadmp, Value(ValueList{ValueList{"BOX", 1, ValueList{-140.0, 0.0}}}));
    }

    for (int col : {2, 1, 0}) {
        undo(sheet.ctx);
        EXPECT_EQ(box->kukei, cell(col, 0));
        EXPECT_EQ(sheet.coords_of("zoku", "長"), (QList<double>{cell(col, 0)[2] - 10, 53}));
    }
    EXPECT_EQ(sheet.coords_of("addr", "東"), (QList<double>{138, 113}));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(KinboxDrag, TakenCellsRefuseTheStepAndCellEdgesDoNot)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "", "", "", ""});
    sheet.add_box(1, 0, {"妻", "", "", "", ""});
    // A memo text inside column 3, a connection line across column 5, grid
    // lines on the edges of column 4.
    sheet.canvas.create_text(500, 120, {.text = "メモ", .tags = QStringList{"kinbox", "memo"}});
    sheet.canvas.create_line({800, 20, 800, 300}, {.tags = QStringList{"kinbox", "line"}});
    const QList<double> c4 = cell(4, 0);
    sheet.canvas.create_line({c4[0], 0, c4[0], 2000}, {.tags = QStringList{"gridline"}});
    sheet.canvas.create_line({0, c4[1], 2000, c4[1]}, {.tags = QStringList{"gridline"}});
    sheet.canvas.create_line({c4[2], 0, c4[2], 2000}, {.tags = QStringList{"gridline"}});
    const std::size_t records = sheet.ctx.doc.undolist().size();

    sheet.press(65, 100);
    sheet.drag_to(205, 100);
    EXPECT_EQ(box->kukei, cell(0, 0));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), records);

    sheet.drag_to(345, 100);
    EXPECT_EQ(box->kukei, cell(2, 0));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), records + 1);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp,
              Value(ValueList{ValueList{"BOX", 1, ValueList{-280.0, 0.0}}}));

    sheet.drag_to(485, 100);
    EXPECT_EQ(box->kukei, cell(2, 0));
    sheet.drag_to(625, 100);
    EXPECT_EQ(box->kukei, cell(4, 0));
    sheet.drag_to(765, 100);
    EXPECT_EQ(box->kukei, cell(4, 0));
    sheet.release(765, 100);
}

TEST(KinboxDrag, OnlyItemsMoreThan2InsideTheCellRefuseIt)
{
    struct Case {
        const char *edge;
        double d; // how far inside the cell's edge a line of width 1 runs
        bool refused;
    };
    const QList<double> c = cell(1, 0);
    for (const Case &k :
         {Case{"left", 1.4, false}, Case{"left", 1.6, true}, Case{"right", 1.4, false},
          Case{"right", 1.6, true}, Case{"top", 1.4, false}, Case{"top", 1.6, true},
          Case{"bottom", 1.4, false}, Case{"bottom", 1.6, true}}) {
        KinboxSheet sheet;
        auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
        const QString edge = k.edge;
        QList<double> line;
        if (edge == "left" || edge == "right") {
            const double x = edge == "left" ? c[0] + k.d : c[2] - k.d;
            line = {x, c[1] + 20, x, c[3] - 20};
        } else {
            const double y = edge == "top" ? c[1] + k.d : c[3] - k.d;
            line = {c[0] + 20, y, c[2] - 20, y};
        }
        sheet.canvas.create_line(line, {});
        sheet.press(65, 100);
        sheet.drag_to(205, 100);
        sheet.release(205, 100);
        EXPECT_EQ(box->kukei, k.refused ? cell(0, 0) : c) << k.edge << " " << k.d;
    }
}

// A pointer exactly on a cell's edge lies in the cell; one unit further out
// it lies in the gap and the box stays.
TEST(KinboxDrag, APointerOnACellsEdgeIsInTheCell)
{
    struct Case {
        double x, y;
        int col, row;
    };
    const QList<double> c1 = cell(1, 1);
    for (const Case &k :
         {Case{c1[0], 100, 1, 0}, Case{c1[0] - 1, 100, 0, 0}, Case{c1[2], 100, 1, 0},
          Case{c1[2] + 1, 100, 0, 0}, Case{65, c1[1], 0, 1}, Case{65, c1[1] - 1, 0, 0},
          Case{65, c1[3], 0, 1}, Case{65, c1[3] + 1, 0, 0}}) {
        KinboxSheet sheet;
        auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
        sheet.press(65, 100);
        sheet.drag_to(k.x, k.y);
        sheet.release(k.x, k.y);
        EXPECT_EQ(box->kukei, cell(k.col, k.row)) << k.x << "," << k.y;
    }
}

TEST(KinboxDrag, FeedbackFollowsThePointerAtMost40Away)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    sheet.press(65, 100);
    const int grey = feedback(sheet);
    ASSERT_NE(grey, 0);
    EXPECT_EQ(*sheet.canvas.itemcget(grey).outline, "gray");
    EXPECT_EQ(*sheet.canvas.itemcget(grey).fill, "");
    EXPECT_EQ(sheet.canvas.coords(grey), cell(0, 0));

    struct Step {
        double x, y, dx, dy;
    };
    // In the box's own cell, in the gap beside it, and off the sheet above
    // and to the left of it.
    for (const Step &s : {Step{75, 110, 10, 10}, Step{125, 190, 40, 40}, Step{150, 100, 40, 0},
                          Step{20, 20, -40, -40}, Step{60, 95, -5, -5}}) {
        sheet.drag_to(s.x, s.y);
        const QList<double> expected{50 + s.dx, 50 + s.dy, 130 + s.dx, 200 + s.dy};
        EXPECT_EQ(sheet.canvas.coords(grey), expected) << s.x << "," << s.y;
        EXPECT_EQ(box->skukei, expected);
        EXPECT_EQ(box->kukei, cell(0, 0));
    }
    sheet.release(60, 95);
    EXPECT_FALSE(sheet.canvas.exists(grey));
    EXPECT_TRUE(box->skukei.isEmpty());
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(KinboxDrag, StepsNeverLeaveTheCellsThatAClickCouldFill)
{
    KinboxSheet sheet;
    auto corner = sheet.add_box(0, 0, {"", "", "", "", ""});
    sheet.press(65, 100);
    // Far enough left or above for the truncated step to reach the column
    // left of the first one (left edge -90) or the row above the first one.
    sheet.drag_to(-200, 100);
    sheet.drag_to(65, -300);
    sheet.drag_to(-200, -300);
    sheet.release(-200, -300);
    EXPECT_EQ(corner->kukei, cell(0, 0));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);

    auto far = sheet.add_box(12, 7, {"", "", "", "", ""});
    const QList<double> start = cell(12, 7);
    sheet.press(start[0] + 15, start[1] + 50);
    // Column 14 (left edge 2010) and row 9 (top edge 2120) lie beyond the
    // margin of the 2000 x 2000 sheet; column 13 and row 8 can be clicked.
    sheet.drag_to(2020, start[1] + 50);
    EXPECT_EQ(far->kukei, start);
    sheet.drag_to(1900, 2130);
    EXPECT_EQ(far->kukei, cell(13, 7));
    sheet.drag_to(1900, 1900);
    EXPECT_EQ(far->kukei, cell(13, 8));
    sheet.drag_to(2020, 2130);
    EXPECT_EQ(far->kukei, cell(13, 8));
    sheet.release(2020, 2130);

    // A larger sheet makes room for them.
    sheet.ctx.doc.set_sheet_size(3000, 3000);
    sheet.press(1885, 1950);
    sheet.drag_to(2020, 2130);
    sheet.release(2020, 2130);
    EXPECT_EQ(far->kukei, cell(14, 9));
}

TEST(KinboxDrag, NoDragOutsideNormalMode)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    for (const Mode mode : {modes::Box, modes::Lin, modes::Tex}) {
        sheet.ctx.mode = mode;
        sheet.press(65, 100);
        sheet.drag_to(205, 100);
        sheet.release(205, 100);
        EXPECT_EQ(box->kukei, cell(0, 0));
        EXPECT_EQ(feedback(sheet), 0);
    }
    // A pending memo link keeps the press from starting a drag.
    sheet.ctx.mode = modes::Nor;
    sheet.ctx.boxmemo_flg = true;
    sheet.press(65, 100);
    sheet.drag_to(205, 100);
    sheet.release(205, 100);
    EXPECT_EQ(box->kukei, cell(0, 0));
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(KinboxDrag, TheBoxsOwnItemsNeverRefuseItsStep)
{
    KinboxSheet sheet;
    // Six address columns: the first is drawn in the gap to the right of the
    // box and reaches into the next cell's inside.
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", "一\n二\n三\n四\n五\n六"});
    const QList<double> first_column = sheet.canvas.bbox(sheet.canvas.find_withtag("addr")[0]);
    ASSERT_GT(first_column[2], cell(1, 0)[0] + 2);
    // An item tagged as the box's linked memo, inside the cell below.
    sheet.canvas.create_text(cell(0, 1)[0] + 40, cell(0, 1)[1] + 40,
                             {.text = "メモ", .tags = QStringList{"kinbox", "1boxmemo"}});

    sheet.press(65, 100);
    sheet.drag_to(205, 100);
    EXPECT_EQ(box->kukei, cell(1, 0));
    sheet.drag_to(205, 330);
    EXPECT_EQ(box->kukei, cell(1, 1));
    sheet.release(205, 330);
}

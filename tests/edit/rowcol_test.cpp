#include "app/sheetops_commands.h"
#include "chart/kinbox_sheet.h"
#include "edit/gridlines.h"
#include "edit/rowcol.h"
#include "io/object_stream.h"
#include "state/tags.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

QList<double> cell(int col, int row)
{
    const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
    return {x0, y0, x0 + xsize, y0 + ysize};
}

int row_line(int row)
{
    return ymargin + row * yttl;
}
int column_line(int col)
{
    return xmargin + col * xttl;
}

// A sheet with grid lines, the box commands and the sheet operations.
struct RowColSheet : KinboxSheet {
    RowColSheet()
    {
        gridlines(ctx);
        install_sheetops_commands(ctx);
    }

    std::shared_ptr<Kinbox> box(int col, int row, const QString &name)
    {
        auto made = add_box(col, row, {QStringLiteral("長男"), name});
        ctx.undolist.clear();
        ctx.modified = false;
        return made;
    }

    void insert(const QString &rc, int coord)
    {
        ctx.rc_coord = coord;
        ctx.commands.onercins(rc);
    }
    void remove(const QString &rc, int coord)
    {
        ctx.rc_coord = coord;
        ctx.commands.onercrmv(rc);
    }

    QList<double> rect_of(const std::shared_ptr<Kinbox> &b) { return canvas.coords(b->kuid); }

    // Every object's complete state through the object stream, by absolute
    // id; canvas item ids, which a redraw renews, left out.
    std::map<int, QByteArray> chart_state()
    {
        std::map<int, QByteArray> states;
        for (const KinboxEntry &entry : ctx.kinboxlist) {
            Value state = entry.obj->snapshot();
            for (const char *renewed : {"kuid", "skuid", "lineid"})
                state.mutable_state().remove(renewed);
            states[entry.aid] = write_object_stream(state);
        }
        return states;
    }

    // The canvas items of the chart, as many as the registered objects draw.
    int chart_items() const { return int(canvas.find_withtag(tags::kinbox).size()); }
};

} // namespace

TEST(RowColInsert, RowShiftsBoxesAtAndBelowTheLine)
{
    RowColSheet sheet;
    const auto top = sheet.box(1, 0, QStringLiteral("一郎"));
    const auto mid = sheet.box(2, 1, QStringLiteral("二郎"));
    const auto low = sheet.box(3, 2, QStringLiteral("三郎"));
    const auto before = sheet.chart_state();
    const int items = sheet.chart_items();

    sheet.insert(QStringLiteral("row"), row_line(1));
    EXPECT_EQ(sheet.rect_of(top), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(mid), cell(2, 2));
    EXPECT_EQ(sheet.rect_of(low), cell(3, 3));
    // The texts went with their box.
    const QList<double> name = sheet.coords_of(tags::name, QStringLiteral("二"));
    EXPECT_GT(name[1], cell(2, 2)[1]);
    EXPECT_LT(name[1], cell(2, 2)[3]);
    EXPECT_TRUE(sheet.ctx.modified);
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    EXPECT_EQ(sheet.ctx.undolist[0].did, undocode::ROWINS);
    EXPECT_EQ(sheet.ctx.undolist[0].target, undocode::ALL);
    EXPECT_EQ(sheet.ctx.undolist[0].instadmp,
              Value(ValueList{ValueList{ValueList{mid->absid, low->absid}, ValueList{0, -230}},
                              ValueList{ValueList{}, ValueList{0, -230}}}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
    EXPECT_EQ(sheet.chart_items(), items);
    EXPECT_EQ(sheet.rect_of(mid), cell(2, 1));
}

TEST(RowColInsert, ColumnShiftsBoxesAtAndRightOfTheLine)
{
    RowColSheet sheet;
    const auto left = sheet.box(1, 0, QStringLiteral("一郎"));
    const auto right = sheet.box(2, 0, QStringLiteral("花子"));
    const auto before = sheet.chart_state();

    sheet.insert(QStringLiteral("column"), column_line(2));
    EXPECT_EQ(sheet.rect_of(left), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(right), cell(3, 0));
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    EXPECT_EQ(sheet.ctx.undolist[0].did, undocode::COLUMNINS);
    EXPECT_EQ(sheet.ctx.undolist[0].instadmp[0],
              Value(ValueList{ValueList{right->absid}, ValueList{-140, 0}}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
}

TEST(RowColInsert, NothingBeyondTheLineChangesNothing)
{
    RowColSheet sheet;
    const auto b = sheet.box(1, 1, QStringLiteral("一郎"));
    sheet.insert(QStringLiteral("row"), row_line(2));
    sheet.insert(QStringLiteral("column"), column_line(2));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 1));
    EXPECT_TRUE(sheet.ctx.undolist.empty());
    EXPECT_FALSE(sheet.ctx.modified);

    RowColSheet empty;
    empty.insert(QStringLiteral("row"), row_line(0));
    EXPECT_TRUE(empty.ctx.undolist.empty());
}

TEST(RowColInsert, SheetGrowsToHoldWhatWasPushedPastItsEdge)
{
    struct Case {
        const char *rc;
        int col, row, coord;
        int xmax, ymax;
    };
    // Row 7 ends at y 1810 and column 13 at x 1950 on the 2000 sheet; one
    // pitch more reaches 2041 and 2091 with the outline.
    const Case cases[] = {
        {"row", 2, 7, row_line(0), 2000, 2100},
        {"column", 13, 2, column_line(13), 2100, 2000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rc);
        RowColSheet sheet;
        const auto b = sheet.box(c.col, c.row, QStringLiteral("一郎"));
        const auto before = sheet.chart_state();
        sheet.insert(QString::fromUtf8(c.rc), c.coord);
        EXPECT_EQ(sheet.ctx.xmax, c.xmax);
        EXPECT_EQ(sheet.ctx.ymax, c.ymax);
        EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, c.xmax, c.ymax));
        // The grid covers the grown sheet and stays beneath the chart.
        const QList<int> grid = sheet.canvas.find_withtag(tags::gridline);
        ASSERT_FALSE(grid.isEmpty());
        EXPECT_EQ(sheet.canvas.coords(grid.front()).value(2), double(c.xmax));
        EXPECT_LT(sheet.canvas.find_all().indexOf(grid.back()),
                  sheet.canvas.find_all().indexOf(b->kuid));
        ASSERT_EQ(sheet.ctx.undolist.size(), 1u);

        undo(sheet.ctx);
        EXPECT_EQ(sheet.ctx.xmax, 2000);
        EXPECT_EQ(sheet.ctx.ymax, 2000);
        EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, 2000, 2000));
        EXPECT_EQ(sheet.chart_state(), before);
        // Undoing the insertion says nothing about the sheet's size.
        EXPECT_TRUE(sheet.dialogs.shown().empty() ||
                    sheet.dialogs.shown().back().kind == QStringLiteral("dialog"));
    }
}

TEST(RowColInsert, SheetLargeEnoughStaysAsItIs)
{
    RowColSheet sheet;
    sheet.box(2, 6, QStringLiteral("一郎"));
    sheet.insert(QStringLiteral("row"), row_line(0));
    EXPECT_EQ(sheet.ctx.ymax, 2000);
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    EXPECT_EQ(sheet.ctx.undolist[0].instadmp.size(), 2u);
}

TEST(RowColRemove, RowDeletesItsBoxesAndPullsTheRestUp)
{
    RowColSheet sheet;
    const auto top = sheet.box(1, 0, QStringLiteral("一郎"));
    const auto gone = sheet.box(2, 1, QStringLiteral("二郎"));
    const int gone_id = gone->absid;
    const auto low = sheet.box(3, 2, QStringLiteral("三郎"));
    const auto before = sheet.chart_state();
    const int items = sheet.chart_items();

    sheet.remove(QStringLiteral("row"), row_line(1));
    EXPECT_EQ(get_kinboxlist(sheet.ctx, QStringLiteral("aid"), gone_id), nullptr);
    EXPECT_FALSE(sheet.canvas.exists(tags::atrb(gone_id)));
    EXPECT_EQ(sheet.rect_of(top), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(low), cell(3, 1));
    EXPECT_TRUE(sheet.ctx.modified);
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    const UndoRecord &record = sheet.ctx.undolist[0];
    EXPECT_EQ(record.did, undocode::ROWRMV);
    ASSERT_EQ(record.instadmp.size(), 2u);
    EXPECT_TRUE(record.instadmp[0][0].text_equals(undocode::DEL));
    EXPECT_TRUE(record.instadmp[0][1].text_equals(undocode::BOX));
    EXPECT_TRUE(record.instadmp[1][0].text_equals(undocode::MOV));
    EXPECT_EQ(record.instadmp[1][1][0], Value(ValueList{ValueList{low->absid}, ValueList{0, 230}}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
    EXPECT_EQ(sheet.chart_items(), items);
}

TEST(RowColRemove, ColumnDeletesItsBoxesAndPullsTheRestLeft)
{
    RowColSheet sheet;
    const auto a = sheet.box(1, 0, QStringLiteral("一郎"));
    sheet.box(2, 0, QStringLiteral("二郎"));
    sheet.box(2, 3, QStringLiteral("四郎"));
    const auto c = sheet.box(4, 1, QStringLiteral("三郎"));
    const auto before = sheet.chart_state();

    sheet.remove(QStringLiteral("column"), column_line(2));
    EXPECT_EQ(sheet.ctx.kinboxlist.size(), 2u);
    EXPECT_EQ(sheet.rect_of(a), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(c), cell(3, 1));
    EXPECT_EQ(sheet.ctx.undolist[0].did, undocode::COLUMNRMV);
    EXPECT_EQ(sheet.ctx.undolist[0].instadmp.size(), 3u);

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
}

TEST(RowColRemove, EmptyRowAtTheBottomPushesAnEmptyRecord)
{
    RowColSheet sheet;
    const auto b = sheet.box(1, 0, QStringLiteral("一郎"));
    const auto before = sheet.chart_state();
    sheet.remove(QStringLiteral("row"), row_line(3));
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    EXPECT_EQ(sheet.ctx.undolist[0].did, undocode::ROWRMV);
    EXPECT_EQ(sheet.ctx.undolist[0].instadmp, Value(ValueList{}));
    EXPECT_TRUE(sheet.ctx.modified);
    undo(sheet.ctx);
    EXPECT_TRUE(sheet.ctx.undolist.empty());
    EXPECT_EQ(sheet.chart_state(), before);
}

TEST(RowColModes, PressOnAGridLineInsertsOrRemovesAtOnce)
{
    RowColSheet sheet;
    sheet.box(1, 0, QStringLiteral("一郎"));
    const auto b = sheet.box(1, 1, QStringLiteral("二郎"));
    const auto before = sheet.chart_state();

    // The upper edge of row 1, away from the boxes.
    sheet.ctx.set_mode(modes::RcIns);
    sheet.press(600, row_line(1));
    sheet.release(600, row_line(1));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 2));
    ASSERT_EQ(sheet.ctx.undolist.size(), 1u);
    EXPECT_EQ(sheet.ctx.undolist.back().did, undocode::ROWINS);

    sheet.ctx.set_mode(modes::RcRmv);
    sheet.press(600, row_line(1));
    sheet.release(600, row_line(1));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 1));
    EXPECT_EQ(sheet.ctx.undolist.back().did, undocode::ROWRMV);

    // The left edge of column 1 removes the column with both boxes.
    sheet.press(column_line(1), 700);
    sheet.release(column_line(1), 700);
    EXPECT_TRUE(sheet.ctx.kinboxlist.empty());
    EXPECT_EQ(sheet.ctx.undolist.back().did, undocode::COLUMNRMV);

    undo(sheet.ctx);
    undo(sheet.ctx);
    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
    EXPECT_EQ(sheet.ctx.kinboxlist.size(), 2u);
}

/*
 * Tests inserting and removing whole rows and columns of a chart at a grid line. The fixtures set
 * the line's coordinate and call the command, or press on the line in the matching mode, then
 * compare boxes, line routes, memos and the undo record with worked coordinates. The main check is
 * chart_state: a snapshot taken before an operation must come back exactly after undo. The later
 * tests add marriage and child lines, which have to stay attached to their ends, and texts that
 * reach past the line.
 */
#include "app/memo_commands.h"
#include "app/sheetops_commands.h"
#include "chart/kinbox_sheet.h"
#include "chart/line_sheet.h"
#include "chart/memo_dialog.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "edit/gridlines.h"
#include "edit/rowcol.h"
#include "io/value_json.h"
#include "state/tags.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

// The outline of a box as left, top, right, bottom. Columns are 140 apart and rows 230, a box is
// 80 wide and 150 high, and both margins are 50, so cell(1, 0) is {190, 50, 270, 200}.
QList<double> cell(int col, int row)
{
    const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
    return {x0, y0, x0 + xsize, y0 + ysize};
}

// The grid line along the top edge of a row: row_line(1) is 50 + 230 = 280. The gap above it, from
// 200 to 280, belongs to the row before.
int row_line(int row)
{
    return ymargin + row * yttl;
}
// The grid line along the left edge of a column: column_line(2) is 50 + 2 * 140 = 330.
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

    // Clears the history and the modified flag after each box, so that the tests see only what the
    // insertion or removal itself records.
    std::shared_ptr<Kinbox> box(int col, int row, const QString &name)
    {
        auto made = add_box(col, row, {QStringLiteral("長男"), name});
        ctx.doc.clear_history();
        ctx.doc.clear_modified();
        return made;
    }

    // The command is told only whether a row or a column is meant; it takes the place from
    // rc_coord, which therefore has to be set first.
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
    std::map<int, std::string> chart_state()
    {
        // Keyed by absolute id, so two states compare equal whatever the order of the list. An
        // object that is missing, added or changed makes the maps differ.
        std::map<int, std::string> states;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            Value state = entry.obj->snapshot();
            for (const char *renewed : {"kuid", "skuid", "lineid"})
                state.mutable_state().remove(renewed);
            states[entry.aid] = value_to_json(state).toStdString();
        }
        return states;
    }

    // The canvas items of the chart, as many as the registered objects draw.
    int chart_items() const { return int(canvas.find_withtag(tags::kinbox).size()); }
};

} // namespace

// The line at 280 leaves row 0 alone and moves rows 1 and 2 down by one pitch of 230. Undo has to
// restore the states and the number of canvas items, so a redraw may leave no stray items behind.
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
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, undocode::ROWINS);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, undocode::ALL);
    // The record holds the ids that moved, together with the offset that takes them back: moved
    // down by 230, so -230 is stored. The second group has the same offset and is empty here.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp,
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
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, undocode::COLUMNINS);
    // One column to the right is 140, so the way back is -140 in x and 0 in y.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp[0],
              Value(ValueList{ValueList{right->absid}, ValueList{-140, 0}}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
}

// The box in cell (1,1) ends at x 270 and y 430, before the lines at 330 and 510. With nothing to
// move, an insertion pushes no undo record and leaves the chart unmodified, unlike the removal of
// an empty row below.
TEST(RowColInsert, NothingBeyondTheLineChangesNothing)
{
    RowColSheet sheet;
    const auto b = sheet.box(1, 1, QStringLiteral("一郎"));
    sheet.insert(QStringLiteral("row"), row_line(2));
    sheet.insert(QStringLiteral("column"), column_line(2));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 1));
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_FALSE(sheet.ctx.doc.is_modified());

    RowColSheet empty;
    empty.insert(QStringLiteral("row"), row_line(0));
    EXPECT_TRUE(empty.ctx.doc.undolist().empty());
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
    // Row 7 ends at 1810 + 230 = 2040, and its outline reaches 2041; column 13 ends at 1950 + 140
    // = 2090, reaching 2091. Both pass 2000, and the sheet grows to 2100 in that direction only.
    // The column case puts the line on the box's own left edge, which still counts as moved.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rc);
        RowColSheet sheet;
        const auto b = sheet.box(c.col, c.row, QStringLiteral("一郎"));
        const auto before = sheet.chart_state();
        sheet.insert(QString::fromUtf8(c.rc), c.coord);
        EXPECT_EQ(sheet.ctx.doc.xmax(), c.xmax);
        EXPECT_EQ(sheet.ctx.doc.ymax(), c.ymax);
        EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, c.xmax, c.ymax));
        // The grid covers the grown sheet and stays beneath the chart.
        const QList<int> grid = sheet.canvas.find_withtag(tags::gridline);
        ASSERT_FALSE(grid.isEmpty());
        // The third coordinate of the first grid line is its right end, which has to reach the new
        // width.
        EXPECT_EQ(sheet.canvas.coords(grid.front()).value(2), double(c.xmax));
        // find_all lists the items from bottom to top, so a lower index means that the grid lies
        // beneath the box.
        EXPECT_LT(sheet.canvas.find_all().indexOf(grid.back()),
                  sheet.canvas.find_all().indexOf(b->kuid));
        ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);

        undo(sheet.ctx);
        EXPECT_EQ(sheet.ctx.doc.xmax(), 2000);
        EXPECT_EQ(sheet.ctx.doc.ymax(), 2000);
        EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, 2000, 2000));
        EXPECT_EQ(sheet.chart_state(), before);
        // Undoing the insertion says nothing about the sheet's size.
        EXPECT_TRUE(sheet.dialogs.shown().empty() ||
                    sheet.dialogs.shown().back().kind == QStringLiteral("dialog"));
    }
}

// Row 6 ends at 1580 and after the shift at 1810, still within 2000. The record then has just the
// two groups of a plain insertion.
TEST(RowColInsert, SheetLargeEnoughStaysAsItIs)
{
    RowColSheet sheet;
    sheet.box(2, 6, QStringLiteral("一郎"));
    sheet.insert(QStringLiteral("row"), row_line(0));
    EXPECT_EQ(sheet.ctx.doc.ymax(), 2000);
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp.size(), 2u);
}

// Removing row 1 deletes the box in it and moves the row below up by 230. The record is a list of
// steps, the deletion first and then the move, whose stored offset of +230 pushes the box back
// down on undo.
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
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.find(gone_id), nullptr);
    EXPECT_FALSE(sheet.canvas.exists(tags::atrb(gone_id)));
    EXPECT_EQ(sheet.rect_of(top), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(low), cell(3, 1));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    // Refers to the record in the undo list, so it is to be read before undo takes that record
    // off.
    const UndoRecord &record = sheet.ctx.doc.undolist()[0];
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
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
    EXPECT_EQ(sheet.rect_of(a), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(c), cell(3, 1));
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, undocode::COLUMNRMV);
    // Two deletions, for the boxes in rows 0 and 3 of the column, and one move for the box that
    // came from column 4.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp.size(), 3u);

    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
}

// Nothing lies in row 3 or below it, yet the removal still counts as a change: it pushes a record
// with an empty payload and marks the chart modified. Undoing it must cope with the empty list and
// take the record off.
TEST(RowColRemove, EmptyRowAtTheBottomPushesAnEmptyRecord)
{
    RowColSheet sheet;
    const auto b = sheet.box(1, 0, QStringLiteral("一郎"));
    const auto before = sheet.chart_state();
    sheet.remove(QStringLiteral("row"), row_line(3));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, undocode::ROWRMV);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, Value(ValueList{}));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    undo(sheet.ctx);
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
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
    // At x 600 the press falls in the gap between columns 3 and 4, which end at 550 and begin at
    // 610, so that it meets the row line alone.
    sheet.press(600, row_line(1));
    sheet.release(600, row_line(1));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 2));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, undocode::ROWINS);

    sheet.ctx.set_mode(modes::RcRmv);
    // Row 1 is empty after the insertion, so removing it deletes no box and just pulls the lower
    // one back up.
    sheet.press(600, row_line(1));
    sheet.release(600, row_line(1));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 1));
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, undocode::ROWRMV);

    // The left edge of column 1 removes the column with both boxes.
    sheet.press(column_line(1), 700);
    sheet.release(column_line(1), 700);
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, undocode::COLUMNRMV);

    // One undo for each of the three operations, the last first: the column comes back with its
    // boxes, then the removed row, then the inserted row goes.
    undo(sheet.ctx);
    undo(sheet.ctx);
    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_state(), before);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
}

namespace
{

// Corners count as on the edge, points inside the box do not. The exact comparison relies on
// routes ending at the very coordinates of the outline: (270, 110) lies on cell(1, 0), whose right
// side is x 270.
bool on_rect_edge(QPointF p, const QList<double> &r)
{
    const bool across = p.x() >= r[0] && p.x() <= r[2];
    const bool down = p.y() >= r[1] && p.y() <= r[3];
    return (across && (p.y() == r[1] || p.y() == r[3])) ||
           (down && (p.x() == r[0] || p.x() == r[2]));
}

// A sheet with lines as well: boxes and lines made by presses as a user
// makes them.
struct FamilySheet : LineSheet {
    FamilySheet()
    {
        gridlines(ctx);
        install_memo_commands(ctx);
        install_sheetops_commands(ctx);
    }

    // A memo at (x, y) made through the memo dialog, linked to a box when
    // one is given.
    std::shared_ptr<MemoText> memo(double x, double y, const QString &text,
                                   const std::shared_ptr<Kinbox> &box = nullptr)
    {
        // The answer has to be queued before new_memotext opens the dialog, since the call creates
        // the memo from what the dialog gives back.
        dialogs.answer_dialog_as<Memo_dialog>([text](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            d.ok_button()->click();
            return d.QDialog::result();
        });
        ctx.commands.new_memotext(x, y);
        // The new memo is the last entry of the list, which is how its object is found after the
        // command.
        auto made = std::dynamic_pointer_cast<MemoText>(ctx.doc.kinboxlist.back().obj);
        if (box)
            link_memo(ctx, *made, *box);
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

    std::shared_ptr<Setsuzoku> line(int aid)
    {
        return std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(ctx, aid));
    }
    // The id must be that of a line: a box or memo gives a null pointer from line(), and this uses
    // the result unchecked.
    QList<double> route_of(int aid) { return canvas.coords(line(aid)->lineid); }
    QList<double> rect_of(int aid)
    {
        return canvas.coords(std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, aid))->kuid);
    }

    // Whether the point lies on the object: a box's outline or a marriage
    // line's route.
    bool touches(int aid, QPointF p)
    {
        // The id must belong to a line or a box. A child line ends on a marriage line, so an end
        // may itself be a line and is then tested against that line's route.
        const std::shared_ptr<ChartObject> obj = kinbox_insta(ctx, aid);
        if (obj->type == kinds::line)
            return is_on_line(p, route_of(aid));
        return on_rect_edge(p, rect_of(aid));
    }

    // Every line starts on one of its ends and stops on the other.
    testing::AssertionResult lines_attached()
    {
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            const auto l = std::dynamic_pointer_cast<Setsuzoku>(entry.obj);
            if (!l)
                continue;
            const auto ends = get_linecoords_both_ends(route_of(l->absid));
            const int a = l->frtoids[0], b = l->frtoids[1];
            // A route may run from either of its two ends, so both pairings are accepted. The
            // marriage line of Couple, joined from (1,0) to (2,0), runs from x 330 back to 270.
            if (!((touches(a, ends[0]) && touches(b, ends[1])) ||
                  (touches(a, ends[1]) && touches(b, ends[0]))))
                return testing::AssertionFailure()
                       << "line " << l->absid << " loose: " << ends[0].x() << "," << ends[0].y()
                       << " " << ends[1].x() << "," << ends[1].y();
        }
        return testing::AssertionSuccess();
    }
};

// Marriage line (1,0)–(2,0) [330, 110, 270, 110] with a child line hung at
// its middle down to (1,1).
struct Couple : FamilySheet {
    // The members are made in the order in which they are declared: the marriage line needs both
    // spouses, and the child line needs the marriage line under the press at x 300, halfway
    // between 270 and 330, as well as the son.
    std::shared_ptr<Kinbox> husband = box(1, 0);
    std::shared_ptr<Kinbox> wife = box(2, 0);
    std::shared_ptr<Kinbox> son = box(1, 1);
    std::shared_ptr<Setsuzoku> marriage = join(1, 0, 2, 0, "fuhu");
    std::shared_ptr<Setsuzoku> child = hang(300, 110, 1, 1);
};

} // namespace

// The line at 280 passes below the marriage line at y 110, so the child line keeps its start and
// only its lower part follows the son. The son's top goes from 280 to 510 and the bend 40 above it
// from 240 to 470. The record keeps the whole old route of the child line, because no single
// offset could restore it.
TEST(RowColLines, RowInsertionUnderAMarriageLineLengthensTheChildLine)
{
    Couple s;
    ASSERT_EQ(s.route(*s.marriage), (QList<double>{330, 110, 270, 110}));
    ASSERT_EQ(s.route(*s.child), (QList<double>{300, 110, 300, 240, 230, 240, 230, 280}));
    const auto before = s.chart_state();
    s.ctx.doc.clear_history();

    s.insert("row", row_line(1));
    EXPECT_EQ(s.rect_of(s.son->absid), cell(1, 2));
    EXPECT_EQ(s.route_of(s.child->absid), (QList<double>{300, 110, 300, 470, 230, 470, 230, 510}));
    EXPECT_EQ(s.route_of(s.marriage->absid), (QList<double>{330, 110, 270, 110}));
    ASSERT_EQ(s.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(s.ctx.doc.undolist()[0].instadmp,
              Value(ValueList{ValueList{ValueList{s.son->absid}, ValueList{0, -230}},
                              ValueList{ValueList{}, ValueList{0, -230}},
                              ValueList{s.child->absid, ValueList{300.0, 110.0, 300.0, 240.0, 230.0,
                                                                  240.0, 230.0, 280.0}}}));
    EXPECT_TRUE(s.lines_attached());

    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

TEST(RowColLines, ColumnInsertionBetweenSpousesRaisesTheChildLineOntoTheBar)
{
    Couple s;
    const auto before = s.chart_state();
    s.insert("column", column_line(2));
    EXPECT_EQ(s.rect_of(s.wife->absid), cell(3, 0));
    // The spouses are now a column apart, so the marriage line leaves them at y 80 and steps up to
    // a bar at y 20, over the empty column. The bar spans x 290 to 450 and covers the child line's
    // x of 300, so that line starts at (300, 20).
    EXPECT_EQ(s.route_of(s.marriage->absid),
              (QList<double>{470, 80, 450, 80, 450, 20, 290, 20, 290, 80, 270, 80}));
    EXPECT_EQ(s.route_of(s.child->absid), (QList<double>{300, 20, 300, 240, 230, 240, 230, 280}));
    EXPECT_TRUE(s.lines_attached());

    // Removing the inserted column gives the chart back as it was.
    s.remove("column", column_line(2));
    // The routes are found again as well: the marriage line goes back to y 110 and the child
    // line's start comes down to it. The two undos that follow take the same way back through the
    // inserted state.
    EXPECT_EQ(s.chart_state(), before);
    EXPECT_TRUE(s.lines_attached());
    undo(s.ctx);
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

// The spouses in columns 3 and 4 move left by 140, and the start of the child line goes with them
// from 580 to 440. The son in column 1 stays, so the end of the line at x 230 is unchanged and the
// route between is stretched.
TEST(RowColLines, ColumnRemovalCarriesTheHangingPointWithTheSpouses)
{
    FamilySheet s;
    s.box(3, 0);
    s.box(4, 0);
    const auto son = s.box(1, 1);
    const auto marriage = s.join(3, 0, 4, 0, "fuhu");
    const auto child = s.hang(580, 110, 1, 1);
    ASSERT_EQ(s.route(*marriage), (QList<double>{610, 110, 550, 110}));
    ASSERT_EQ(s.route(*child), (QList<double>{580, 110, 580, 240, 230, 240, 230, 280}));
    const auto before = s.chart_state();

    s.remove("column", column_line(2));
    EXPECT_EQ(s.route_of(marriage->absid), (QList<double>{470, 110, 410, 110}));
    EXPECT_EQ(s.route_of(child->absid), (QList<double>{440, 110, 440, 240, 230, 240, 230, 280}));
    EXPECT_EQ(s.rect_of(son->absid), cell(1, 1));
    EXPECT_TRUE(s.lines_attached());
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

// The new line at 280 cuts the marriage line, whose bar at y 250 lies above it and whose ends at y
// 310 lie below. The route follows the spouses as a whole, so everything moves by 230, including
// the child line's start on the bar, although that point was above the line.
TEST(RowColLines, RowInsertionThroughACrossingMarriageLineCarriesItsChildLine)
{
    FamilySheet s;
    s.box(1, 1);
    s.box(3, 1);
    s.box(2, 2);
    const auto marriage = s.join(1, 1, 3, 1, "fuhu");
    ASSERT_EQ(s.route(*marriage),
              (QList<double>{470, 310, 450, 310, 450, 250, 290, 250, 290, 310, 270, 310}));
    const auto child = s.hang(440, 250, 2, 2);
    ASSERT_EQ(s.route(*child), (QList<double>{440, 250, 440, 470, 370, 470, 370, 510}));
    const auto before = s.chart_state();

    s.insert("row", row_line(1));
    EXPECT_EQ(s.route_of(marriage->absid),
              (QList<double>{470, 540, 450, 540, 450, 480, 290, 480, 290, 540, 270, 540}));
    EXPECT_EQ(s.route_of(child->absid), (QList<double>{440, 480, 440, 700, 370, 700, 370, 740}));
    EXPECT_TRUE(s.lines_attached());
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

TEST(RowColLines, ChildLineStartWithNoPlaceOnTheNewRouteHangsAtTheHangingPoint)
{
    // Spouses (1,0) and (3,1): a stepped route over the empty column 2 with
    // its bar at y 20. The child line's start was dragged along the bar to
    // x 350, which after the removal of column 2 (x 210 looked up on the new
    // route, spanning 270 to 330) has no place on the marriage line.
    FamilySheet s;
    s.box(1, 0);
    s.box(3, 1);
    const auto son = s.box(0, 2);
    const auto marriage = s.join(3, 1, 1, 0, "fuhu");
    ASSERT_EQ(s.route(*marriage),
              (QList<double>{470, 310, 450, 310, 450, 20, 290, 20, 290, 80, 270, 80}));
    const auto child = s.hang(440, 20, 0, 2);
    // Puts the start at x 350 on the bar, which spans 290 to 450, as a drag would. The state to
    // come back to is taken only after this.
    s.canvas.coords(child->lineid, {350, 20, 350, 470, 90, 470, 90, 510});
    child->setcoords();
    const auto before = s.chart_state();

    s.remove("column", column_line(2));
    const QList<double> next = s.route_of(marriage->absid);
    // The spouses are now in neighbouring columns but different rows, so the route steps down in
    // the gap at x 310. The hanging point used below, x 300, is halfway between 270 and 330 and
    // lies on the stretch at y 80.
    EXPECT_EQ(next, (QList<double>{330, 310, 310, 310, 310, 80, 270, 80}));
    // Hung at the new route's hanging point (300, 80), routed to the child.
    EXPECT_EQ(s.route_of(child->absid), (QList<double>{300, 80, 300, 470, 90, 470, 90, 510}));
    EXPECT_EQ(s.rect_of(son->absid), cell(0, 2));
    EXPECT_TRUE(s.lines_attached());
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

TEST(RowColLines, RemovingASpouseRowTakesTheMarriageLineAndItsChildLines)
{
    Couple s;
    const auto daughter = s.box(2, 1);
    // The press at y 111 is one pixel off the marriage line at 110 and still hangs a second child
    // line on it, starting away from the middle.
    const auto second = s.hang(285, 111, 2, 1);
    const auto cousin = s.box(3, 2);
    const auto before = s.chart_state();
    const int items = int(s.canvas.find_withtag(tags::kinbox).size());

    // The deletion spreads: row 0 takes the spouses, their marriage line goes with them, and both
    // child lines go because they hung on it. The children in row 1 are not deleted but pulled up
    // to row 0.
    s.remove("row", row_line(0));
    EXPECT_EQ(s.ctx.doc.kinboxlist.find(s.husband->absid), nullptr);
    EXPECT_EQ(s.ctx.doc.kinboxlist.find(s.marriage->absid), nullptr);
    EXPECT_EQ(s.ctx.doc.kinboxlist.find(s.child->absid), nullptr);
    EXPECT_EQ(s.ctx.doc.kinboxlist.find(second->absid), nullptr);
    EXPECT_EQ(s.rect_of(s.son->absid), cell(1, 0));
    EXPECT_EQ(s.rect_of(daughter->absid), cell(2, 0));
    EXPECT_EQ(s.rect_of(cousin->absid), cell(3, 1));
    // A surviving child must not keep the id of a deleted line.
    EXPECT_TRUE(s.son->lineids.isEmpty());
    EXPECT_TRUE(s.lines_attached());

    // Undo has to bring back boxes, marriage line and child lines with their links, which
    // chart_state compares by absolute id.
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
    EXPECT_EQ(int(s.canvas.find_withtag(tags::kinbox).size()), items);
    EXPECT_TRUE(s.lines_attached());
}

TEST(RowColLines, FamilyChartStaysAttachedThroughEveryInsertionAndRemoval)
{
    struct Case {
        const char *name;
        const char *rc;
        int coord;
    };
    // The spouses stand in row 1 and columns 1 and 2, so these lines pass before, between and
    // after them in each direction. At each of them the operation must leave every line attached.
    const Case cases[] = {
        {"row above the spouses", "row", row_line(1)},
        {"row between spouses and children", "row", row_line(2)},
        {"row below the children", "row", row_line(3)},
        {"column left of the spouses", "column", column_line(1)},
        {"column between the spouses", "column", column_line(2)},
        {"column right of the spouses", "column", column_line(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FamilySheet s;
        // Grandfather (1,0) adopts the husband (1,1) by a box-to-box line;
        // the spouses (1,1) and (2,1) have children (1,2) and (3,2) from
        // their marriage line; the wife adopted (4,3) and has a memo linked
        // beside her; a free memo lies in the gap below row 2.
        s.box(1, 0);
        s.box(1, 1);
        const auto wife = s.box(2, 1);
        s.box(1, 2);
        s.box(3, 2);
        s.box(4, 3);
        s.memo(425, 300, QStringLiteral("後妻"), wife);
        s.memo(900, 760, QStringLiteral("備考"));
        s.join(1, 0, 1, 1, "oyako");
        s.join(1, 1, 2, 1, "fuhu");
        s.hang(285, 341, 1, 2);
        s.hang(285, 341, 3, 2);
        s.join(2, 1, 4, 3, "oyako");
        ASSERT_TRUE(s.lines_attached());
        s.ctx.doc.clear_history();
        const auto original = s.chart_state();

        s.insert(c.rc, c.coord);
        EXPECT_TRUE(s.lines_attached());
        // Kept to show that inserting again after an undo gives the same chart, so the undo leaves
        // nothing behind that changes the next result.
        const auto inserted = s.chart_state();
        undo(s.ctx);
        EXPECT_EQ(s.chart_state(), original);

        s.insert(c.rc, c.coord);
        EXPECT_EQ(s.chart_state(), inserted);
        // Removing the row or column just inserted is the exact reverse of the insertion, so it
        // must give the original. The first undo then returns to the inserted chart and the second
        // to the original, with the history empty.
        s.remove(c.rc, c.coord);
        EXPECT_TRUE(s.lines_attached());
        EXPECT_EQ(s.chart_state(), original);
        undo(s.ctx);
        EXPECT_EQ(s.chart_state(), inserted);
        undo(s.ctx);
        EXPECT_EQ(s.chart_state(), original);
        EXPECT_TRUE(s.ctx.doc.undolist().empty());
    }
}

TEST(RowColLines, RowRemovalDeletesAMemoInTheGapAndPullsTheChildUp)
{
    Couple s;
    s.son->deleteme();
    const auto child = s.box(1, 2);
    const auto line = s.hang(300, 110, 1, 2);
    ASSERT_EQ(s.route(*line), (QList<double>{300, 110, 300, 470, 230, 470, 230, 510}));
    // Row 1 reaches from 280 to 510, the gap beneath it included. The memo at y 450 is below the
    // row's boxes, which end at 430, but still inside the strip, so it is deleted although no box
    // is there.
    const auto note = s.memo(600, 450, QStringLiteral("備考"));
    const int note_id = note->absid;
    const auto before = s.chart_state();
    s.ctx.doc.clear_history();

    s.remove("row", row_line(1));
    EXPECT_EQ(s.ctx.doc.kinboxlist.find(note_id), nullptr);
    EXPECT_FALSE(s.canvas.exists(tags::memo_of(note_id)));
    EXPECT_EQ(s.rect_of(child->absid), cell(1, 1));
    EXPECT_EQ(s.route_of(line->absid), (QList<double>{300, 110, 300, 240, 230, 240, 230, 280}));
    ASSERT_EQ(s.ctx.doc.undolist().size(), 1u);
    // Refers to the record's payload and is read before the undo. The memo's deletion comes first
    // with its snapshot, from which undo makes it again under the same id, and the move of the
    // rest follows.
    const Value &payload = s.ctx.doc.undolist()[0].instadmp;
    ASSERT_EQ(payload.size(), 2u);
    EXPECT_TRUE(payload[0][0].text_equals("DEL"));
    EXPECT_TRUE(payload[0][1].text_equals("MEMO"));
    EXPECT_EQ(payload[0][2]["absid"].to_int(), note_id);
    EXPECT_TRUE(payload[1][0].text_equals("MOV"));
    EXPECT_TRUE(s.lines_attached());

    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
    EXPECT_TRUE(s.canvas.exists(tags::memo_of(note_id)));
}

// A link does not carry a memo along. The one at y 300 is below the line at 280 and moves by 230
// on its own account; the one at y 215 is above the line and stays, even though its linked box
// moves away.
TEST(RowColMemos, LinkedMemoMovesOnlyWhenFoundItself)
{
    FamilySheet s;
    const auto upper = s.box(1, 0);
    const auto lower = s.box(1, 1);
    // One memo beside the lower box, one in the gap above it but linked to it.
    const auto beside = s.memo(300, 300, QStringLiteral("同居"), lower);
    const auto above = s.memo(300, 215, QStringLiteral("注記"), lower);
    const auto before = s.chart_state();
    const QList<double> above_at = s.canvas.coords(tags::memo_of(above->absid));
    const QList<double> beside_at = s.canvas.coords(tags::memo_of(beside->absid));

    s.insert("row", row_line(1));
    EXPECT_EQ(s.rect_of(lower->absid), cell(1, 2));
    EXPECT_EQ(s.rect_of(upper->absid), cell(1, 0));
    EXPECT_EQ(s.canvas.coords(tags::memo_of(above->absid)), above_at);
    EXPECT_EQ(s.canvas.coords(tags::memo_of(beside->absid)).value(1), beside_at.value(1) + 230);
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
}

namespace
{

// The lowest and rightmost reach of a box's texts.
QPointF text_reach(Canvas &canvas, int aid)
{
    // Takes the maximum over the items tagged for the box, starting from 0, so a box without such
    // items gives (0, 0).
    QPointF reach;
    for (const int item : canvas.find_withtag(tags::atrb(aid))) {
        const QList<double> area = canvas.bbox(item);
        reach = QPointF(std::max(reach.x(), area[2]), std::max(reach.y(), area[3]));
    }
    return reach;
}

} // namespace

// Whether a box moves or is deleted depends on its outline, not on how far its texts reach. The
// box in cell (0,0) ends at x 130 and y 200, before the lines at 190 and 280, so neither operation
// may touch it, its marriage line or its memo, even when the texts cross the line.
TEST(RowColLongTexts, ABoxStaysWhereItsTextsRunPastTheLine)
{
    const QString address17 = QStringLiteral("東京都千代田区霞が関一丁目二番三号");
    const QString address_lines =
        QStringLiteral("東京都\n千代田区\n霞が関\n一丁目\n二番\n三号\n山田ビル\n四階");
    // A name is centred on the box and runs up and down alike.
    const QString name = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末");
    struct Case {
        const char *name;
        const char *rc;
        bool insert;
        QString box_name;
        QString address;
    };
    const Case cases[] = {
        {"long address, row insertion", "row", true, "一郎", address17},
        {"long address, row removal", "row", false, "一郎", address17},
        {"address lines, column insertion", "column", true, "一郎", address_lines},
        {"address lines, column removal", "column", false, "一郎", address_lines},
        {"long name, row insertion", "row", true, name, ""},
        {"long name, row removal", "row", false, name, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool row = QString(c.rc) == QStringLiteral("row");
        FamilySheet s;
        // The box in cell (0,0) married to a spouse beside it (rows) or below
        // it (columns), with a memo linked to it in the margin, and a box
        // farther off that the operation does move.
        const auto husband = s.add_box(0, 0, {"夫", c.box_name, "", "", c.address});
        // The spouse stands on the same side of the line as the box, beside it for rows and below
        // it for columns, so that the marriage line has no reason to change either.
        const auto wife = row ? s.box(1, 0) : s.box(0, 1);
        const auto marriage = row ? s.join(0, 0, 1, 0, "fuhu") : s.join(0, 0, 0, 1, "fuhu");
        const auto note = s.memo(20, 120, QStringLiteral("注"), husband);
        const auto far = s.box(3, 2);
        const int coord = row ? row_line(1) : column_line(1);
        const QPointF reach = text_reach(s.canvas, husband->absid);
        // Guards the case itself: if a font made the texts end before the line, the checks below
        // would pass without testing anything.
        ASSERT_GT(row ? reach.y() : reach.x(), coord) << "the texts must run past the line";
        s.ctx.doc.clear_history();
        const auto before = s.chart_state();
        const QList<double> marriage_route = s.route(*marriage);
        const QList<double> note_at = s.canvas.coords(tags::memo_of(note->absid));

        if (c.insert)
            s.insert(c.rc, coord);
        else
            s.remove(c.rc, coord);
        EXPECT_EQ(s.rect_of(husband->absid), cell(0, 0));
        EXPECT_EQ(s.rect_of(wife->absid), row ? cell(1, 0) : cell(0, 1));
        EXPECT_EQ(s.route_of(marriage->absid), marriage_route);
        EXPECT_EQ(s.canvas.coords(tags::memo_of(note->absid)), note_at);
        EXPECT_EQ(text_reach(s.canvas, husband->absid), reach);
        const int step = c.insert ? 1 : -1;
        // The far box proves that the operation took place: from (3,2) a row insertion takes it to
        // (3,3) and a row removal to (3,1), while columns change its first index in the same way.
        EXPECT_EQ(s.rect_of(far->absid), row ? cell(3, 2 + step) : cell(3 + step, 2));
        EXPECT_TRUE(s.lines_attached());
        ASSERT_EQ(s.ctx.doc.undolist().size(), 1u);

        undo(s.ctx);
        EXPECT_EQ(s.chart_state(), before);
        EXPECT_EQ(text_reach(s.canvas, husband->absid), reach);
    }
}

// The same rule through presses in the insert and remove modes. The husband's address runs below
// 280, yet only the child in row 1 moves, down to row 2 and back up, with its line following.
TEST(RowColLongTexts, RowInsertModePressAtTheChildsRowLeavesTheSpousesAndTheirLine)
{
    FamilySheet s;
    s.ctx.set_mode(modes::Nor);
    const auto husband = s.add_box(
        1, 0, {"夫", "山田太郎", "", "", QStringLiteral("東京都千代田区霞が関一丁目二番三号")});
    const auto wife = s.box(2, 0);
    const auto child = s.box(1, 1);
    const auto marriage = s.join(1, 0, 2, 0, "fuhu");
    const auto line = s.hang(300, 110, 1, 1);
    ASSERT_GT(text_reach(s.canvas, husband->absid).y(), row_line(1));
    s.ctx.doc.clear_history();
    const auto before = s.chart_state();
    const QList<double> marriage_route = s.route(*marriage);

    s.ctx.set_mode(modes::RcIns);
    // At x 800 the press lies in column 5, where there is no box, so it meets the row line alone.
    s.press(800, row_line(1));
    s.release(800, row_line(1));
    EXPECT_EQ(s.rect_of(husband->absid), cell(1, 0));
    EXPECT_EQ(s.rect_of(wife->absid), cell(2, 0));
    EXPECT_EQ(s.rect_of(child->absid), cell(1, 2));
    EXPECT_EQ(s.route_of(marriage->absid), marriage_route);
    EXPECT_TRUE(s.lines_attached());

    s.ctx.set_mode(modes::RcRmv);
    s.press(800, row_line(1));
    s.release(800, row_line(1));
    EXPECT_EQ(s.rect_of(husband->absid), cell(1, 0));
    EXPECT_EQ(s.rect_of(child->absid), cell(1, 1));
    EXPECT_EQ(s.route_of(marriage->absid), marriage_route);
    EXPECT_EQ(s.route_of(line->absid), (QList<double>{300, 110, 300, 240, 230, 240, 230, 280}));
    // The removal has already given the original chart back. The two undos below still have to
    // pass through the inserted state and end at the same chart with an empty history.
    EXPECT_EQ(s.chart_state(), before);

    undo(s.ctx);
    undo(s.ctx);
    EXPECT_EQ(s.chart_state(), before);
    EXPECT_TRUE(s.ctx.doc.undolist().empty());
}

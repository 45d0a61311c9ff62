/*
 * Checks the grid from drawing to use: where lines lie for a sheet size, how they look, how they
 * light up under the pointer and what a click on them does. The tests send pointer events straight
 * to the canvas and read back items, menus or recorded commands. Upper and left edges react; lower
 * and right edges are plain. What a reacting line does depends on the context's mode at the moment
 * of the click.
 */
#include "edit_fixture.h"

#include <QGraphicsPathItem>
#include <QMenu>
#include <QPen>
#include <gtest/gtest.h>

TEST(Gridlines, PositionsOnTheDefaultSheet)
{
    Sheet sheet;
    // Upper edges repeat every 230 and lower edges lie 150 below them. The ninth upper edge is 50
    // + 8 * 230 = 1890; the next, 2120, would be off the 2000 high sheet.
    EXPECT_EQ(grid_positions(sheet.canvas, tags::upper), series(50, 230, 1890));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), series(200, 230, 1810));
    EXPECT_EQ(grid_positions(sheet.canvas, tags::left), series(50, 140, 1870));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("column")), series(130, 140, 1950));
    // The sizes check the expected lists themselves, so a wrong bound in series() does not go
    // unnoticed.
    EXPECT_EQ(series(50, 230, 1890).size(), 9u);
    EXPECT_EQ(series(200, 230, 1810).size(), 8u);
    EXPECT_EQ(series(50, 140, 1870).size(), 14u);
    EXPECT_EQ(series(130, 140, 1950).size(), 14u);
}

TEST(Gridlines, PositionsOnASmallSheetAndDeletion)
{
    Sheet sheet;
    // The constructor has already drawn lines for the default size; they go first, so that the
    // positions below come from the new call alone.
    del_gridlines(sheet.ctx);
    EXPECT_TRUE(sheet.canvas.find_withtag(tags::gridline).isEmpty());
    sheet.ctx.doc.set_sheet_size(1000, 1000);
    gridlines(sheet.ctx);
    // The last upper edge is 50 + 4 * 230 = 970, but its lower edge would be 1120, off the sheet.
    // Hence five upper edges and four lower ones.
    EXPECT_EQ(grid_positions(sheet.canvas, tags::upper),
              (std::vector<int>{50, 280, 510, 740, 970}));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")),
              (std::vector<int>{200, 430, 660, 890}));
    EXPECT_EQ(grid_positions(sheet.canvas, tags::left), series(50, 140, 890));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("column")), series(130, 140, 970));
}

TEST(Gridlines, LooksAndExtent)
{
    Sheet sheet;
    for (const int id : sheet.canvas.find_withtag(tags::gridline)) {
        const ItemOptions options = sheet.canvas.itemcget(id);
        EXPECT_EQ(options.fill, QStringLiteral("dark gray"));
        EXPECT_EQ(options.dash, (QList<int>{3, 5}));
        const QStringList itemtags = sheet.canvas.gettags(id);
        const QList<double> c = sheet.canvas.coords(id);
        if (c[1] == c[3])
            EXPECT_EQ(c, (QList<double>{0, c[1], 2000, c[1]}));
        else
            EXPECT_EQ(c, (QList<double>{c[0], 0, c[0], 2000}));
        if (itemtags.contains(tags::upleft)) {
            // The third tag is the kind, "upper" or "left", which grid_positions() reads by its
            // index.
            EXPECT_EQ(itemtags.size(), 3);
            EXPECT_EQ(options.activewidth, 3.0);
            EXPECT_EQ(options.activefill, QStringLiteral("dark blue"));
        } else {
            EXPECT_EQ(itemtags, QStringList{tags::gridline});
            // An unset active width counts as zero here.
            EXPECT_EQ(options.activewidth.value_or(0), 0.0);
        }
    }
}

TEST(Gridlines, ClickableLinesHighlightUnderThePointer)
{
    Sheet sheet;
    // Moves the pointer before reading the pen, because the highlight follows from the motion and
    // is not in the item's stored options.
    const auto pen_at = [&](double x, double y) {
        sheet.canvas.pointer_motion(QPointF(x, y), QPoint(), Qt::NoButton, Qt::NoModifier);
        const int line = sheet.canvas.find_closest(x, y);
        return sheet.canvas.drawn_look(line).pen;
    };
    struct Case {
        double x;
        double y;
        double width;
        QColor colour;
    };
    const QColor dark_gray(0xa9, 0xa9, 0xa9);
    const QColor dark_blue(0x00, 0x00, 0x8b);
    // Each point lies on one line and clear of those crossing it: x 165 is between the column
    // edges 130 and 190, y 470 between the row edges 430 and 510.
    const Case cases[] = {
        {165, 510, 3, dark_blue}, // a row's upper edge
        {190, 470, 3, dark_blue}, // a column's left edge
        {165, 430, 1, dark_gray}, // a row's lower edge
        {270, 470, 1, dark_gray}, // a column's right edge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const QPen pen = pen_at(c.x, c.y);
        EXPECT_EQ(pen.widthF(), c.width);
        EXPECT_EQ(pen.color(), c.colour);
    }
    // The pointer gone, the line looks as before.
    pen_at(165, 510);
    sheet.canvas.pointer_motion(QPointF(165, 560), QPoint(), Qt::NoButton, Qt::NoModifier);
    // Looks the line up without pen_at(), which would move the pointer back and light it again.
    const int upper = sheet.canvas.find_closest(165, 510);
    EXPECT_EQ(sheet.canvas.drawn_look(upper).pen.widthF(), 1);
}

namespace
{

void click(Canvas &canvas, double x, double y)
{
    canvas.pointer_press(QPointF(x, y), QPoint(300, 200), 1, Qt::NoModifier, false);
    canvas.pointer_release(QPointF(x, y), QPoint(300, 200), 1, Qt::NoButton, Qt::NoModifier);
}

// Stands in for the application's menus and row and column commands, and records which of them a
// click reaches.
struct WithMenus : Sheet {
    WithMenus()
    {
        row.addAction(QStringLiteral("１行挿入"));
        column.addAction(QStringLiteral("１列挿入"));
        ctx.post_menu.rc_pop_menu = [this](const QString &rc, QPoint screen) {
            (rc == QStringLiteral("row") ? row : column).popup(screen);
        };
        // Notes rc_coord as it is during the call, so a line position set too late would show in
        // the text.
        ctx.commands.onercins = [this](const QString &rc) {
            calls << QStringLiteral("ins ") + rc + ' ' + QString::number(ctx.rc_coord);
        };
        ctx.commands.onercrmv = [this](const QString &rc) {
            calls << QStringLiteral("rmv ") + rc + ' ' + QString::number(ctx.rc_coord);
        };
    }
    ~WithMenus()
    {
        row.hide();
        column.hide();
    }

    QMenu row;
    QMenu column;
    QStringList calls;
};

} // namespace

TEST(Gridlines, NormalModeClickOpensTheRowOrColumnMenu)
{
    WithMenus sheet;
    click(sheet.canvas, 165, 510); // a row's upper edge, between two cells
    EXPECT_TRUE(sheet.row.isVisible());
    EXPECT_FALSE(sheet.column.isVisible());
    EXPECT_EQ(sheet.ctx.rc_coord, 510);
    // Hidden so that the next visibility checks speak of the next click only.
    sheet.row.hide();

    click(sheet.canvas, 190, 470); // a column's left edge
    EXPECT_TRUE(sheet.column.isVisible());
    EXPECT_EQ(sheet.ctx.rc_coord, 190);
    sheet.column.hide();

    click(sheet.canvas, 165, 430); // a row's lower edge
    click(sheet.canvas, 270, 470); // a column's right edge
    EXPECT_FALSE(sheet.row.isVisible());
    EXPECT_FALSE(sheet.column.isVisible());
    // Still the value from the column's left edge: plain lines leave the coordinate alone.
    EXPECT_EQ(sheet.ctx.rc_coord, 190);
    EXPECT_TRUE(sheet.calls.isEmpty());
}

TEST(Gridlines, RowColumnModesActOnPress)
{
    WithMenus sheet;
    // The mode is read at each click, so one sheet serves all four. The expected positions are 50
    // + 230 = 280 and 50 + 2 * 140 = 330.
    sheet.ctx.mode = modes::RcIns;
    click(sheet.canvas, 165, 280);
    sheet.ctx.mode = modes::RcRmv;
    click(sheet.canvas, 330, 470);
    click(sheet.canvas, 165, 200); // plain line: nothing
    sheet.ctx.mode = modes::Box;
    // The same line as in the first click, so a third entry in calls could only come from ignoring
    // the mode.
    click(sheet.canvas, 165, 280);
    EXPECT_EQ(sheet.calls,
              (QStringList{QStringLiteral("ins row 280"), QStringLiteral("rmv column 330")}));
    EXPECT_FALSE(sheet.row.isVisible());
    EXPECT_FALSE(sheet.column.isVisible());
}

/*
 * Checks the routes computed for marriage lines and parent-child lines, and the clean-up that
 * removes needless points from a route. Two line ends and a kind go in, and a flat list of x and y
 * values comes out, compared number by number. Boxes lie on a grid of 140 by 230, so each expected
 * value is an edge, a centre or a gap position with a fixed offset. Marriage lines meet the sides
 * of boxes; child lines arrive at the top.
 */
#include "chart/routing.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Box in column c, row r of the sheet grid.
LineEnd box(int c, int r)
{
    const double x0 = 50 + 140 * c;
    const double y0 = 50 + 230 * r;
    return {KukeiOBJ, 100 + 10 * r + c, {x0, y0, x0 + 80, y0 + 150}};
}

// Point picked on a marriage line.
LineEnd on_line(double x, double y)
{
    // A picked point has two coordinates where a box has four.
    return {LineOBJ, 7, {x, y}};
}

// One row of a table: the two ends in the order they were picked, and the route expected for them.
struct RouteCase {
    std::string name;
    QString kind;
    LineEnd fst;
    LineEnd snd;
    Route expected;
};

const QString fuhu = QStringLiteral("fuhu");
const QString oyako = QStringLiteral("oyako");

// Boxes in different columns are joined from the right one to the left one, whichever was picked
// first. In one column the pick order counts: the line leaves the left side of the first box and
// enters the right side of the second. Bars run 30 above the box where the route ends, so a box
// with its top at 280 gives 250.
TEST(Calclinecoords, RoutesMarriageLines)
{
    const RouteCase cases[] = {
        {"M1 neighbours", fuhu, box(1, 0), box(2, 0), {330, 110, 270, 110}},
        {"M1 right box picked first", fuhu, box(2, 0), box(1, 0), {330, 110, 270, 110}},
        {"M2 bar in the top margin",
         fuhu,
         box(0, 0),
         box(2, 0),
         {330, 80, 310, 80, 310, 20, 150, 20, 150, 80, 130, 80}},
        {"M2 bar in a row gap",
         fuhu,
         box(1, 1),
         box(3, 1),
         {470, 310, 450, 310, 450, 250, 290, 250, 290, 310, 270, 310}},
        {"M3 stepped", fuhu, box(1, 1), box(2, 0), {330, 80, 310, 80, 310, 310, 270, 310}},
        {"M4 one column, upper first",
         fuhu,
         box(1, 0),
         box(1, 1),
         {190, 80, 170, 80, 170, 250, 290, 250, 290, 310, 270, 310}},
        {"M4 one column, lower first",
         fuhu,
         box(1, 1),
         box(1, 0),
         {190, 310, 170, 310, 170, 20, 290, 20, 290, 80, 270, 80}},
        {"M4 far apart",
         fuhu,
         box(0, 1),
         box(3, 0),
         {470, 80, 450, 80, 450, 250, 150, 250, 150, 310, 130, 310}},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calclinecoords(c.kind, c.fst, c.snd), c.expected);
    }
}

// The line falls from the picked point to a bar 40 above the row of the child, then goes to the
// child's centre. A child in the same row cannot be reached that way: the line first drops below
// the row to 240, crosses to a side gap and climbs to 10, above the box. If that gap is already at
// the hanging point's x, it goes straight up. The route starts at the marriage line even when the
// box is given first.
TEST(Calclinecoords, HangsChildLinesFromAMarriageLine)
{
    const RouteCase cases[] = {
        {"C1 next row",
         oyako,
         on_line(300, 110),
         box(1, 1),
         {300, 110, 300, 240, 230, 240, 230, 280}},
        {"C2 lower row",
         oyako,
         on_line(300, 110),
         box(2, 2),
         {300, 110, 300, 470, 370, 470, 370, 510}},
        {"C3 left in the same row",
         oyako,
         on_line(300, 110),
         box(0, 0),
         {300, 110, 300, 240, 160, 240, 160, 10, 90, 10, 90, 50}},
        {"C3 right in the same row",
         oyako,
         on_line(300, 110),
         box(4, 0),
         {300, 110, 300, 240, 580, 240, 580, 10, 650, 10, 650, 50}},
        {"C3 side gap straight above the hanging point",
         oyako,
         on_line(300, 110),
         box(1, 0),
         {300, 110, 300, 10, 230, 10, 230, 50}},
        {"bar in a row gap drops below the next row",
         oyako,
         on_line(440, 250),
         box(2, 2),
         {440, 250, 440, 470, 370, 470, 370, 510}},
        {"bar in the top margin",
         oyako,
         on_line(300, 20),
         box(1, 1),
         {300, 20, 300, 240, 230, 240, 230, 280}},
        {"box given first",
         oyako,
         box(1, 1),
         on_line(300, 110),
         {300, 110, 300, 240, 230, 240, 230, 280}},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calclinecoords(c.kind, c.fst, c.snd), c.expected);
    }
}

// These lines leave and arrive 20 beside the box centres. A parent centred on 230 is left at 250
// when the child is to the right, and at 210 when it is to the left. Unless the child is in the
// next row, the line also passes through a column gap, 150 or 450 here.
TEST(Calclinecoords, RoutesBoxToBoxParentChildLines)
{
    const RouteCase cases[] = {
        {"P1 next row", oyako, box(1, 0), box(2, 1), {250, 200, 250, 220, 350, 220, 350, 280}},
        {"P2 parent right of the child",
         oyako,
         box(1, 0),
         box(0, 2),
         {210, 200, 210, 220, 150, 220, 150, 490, 110, 490, 110, 510}},
        {"P1 one column", oyako, box(1, 0), box(1, 1), {250, 200, 250, 220, 210, 220, 210, 280}},
        {"P2 same row",
         oyako,
         box(1, 0),
         box(3, 0),
         {250, 200, 250, 220, 450, 220, 450, 30, 490, 30, 490, 50}},
    };
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calclinecoords(c.kind, c.fst, c.snd), c.expected);
    }
}

// The record has two numbers where a box needs four. The result must still have at least two
// points, which is four numbers, so that there is a segment to draw.
TEST(Calclinecoords, DamagedEndRecordStillGivesARoute)
{
    const LineEnd broken{KukeiOBJ, 3, {190, 50}};
    EXPECT_EQ(calclinecoords(fuhu, broken, box(2, 0)).size(), 4);
    EXPECT_GE(calclinecoords(oyako, box(1, 0), broken).size(), 4);
}

// A middle point stays only if the direction changes there, while the first and last points are
// kept. In the case that doubles back, the line goes down to 20 and returns to 10; the overshoot
// is dropped and the corner at 10 remains.
TEST(CheckCoords, DropsThePointsWhereTheRouteDoesNotTurn)
{
    const struct {
        std::string name;
        Route route;
        Route expected;
    } cases[] = {
        {"straight run", {0, 0, 0, 10, 0, 20, 5, 20, 5, 30}, {0, 0, 0, 20, 5, 20, 5, 30}},
        {"two points unchanged", {0, 0, 5, 5}, {0, 0, 5, 5}},
        {"horizontal start", {0, 0, 10, 0, 20, 0, 20, 5}, {0, 0, 20, 0, 20, 5}},
        {"zero-length segment", {0, 0, 0, 10, 0, 10, 5, 10}, {0, 0, 0, 10, 5, 10}},
        {"doubling back", {0, 0, 0, 20, 0, 10, 5, 10}, {0, 0, 0, 10, 5, 10}},
        {"every point a corner", {0, 0, 0, 10, 5, 10, 5, 20}, {0, 0, 0, 10, 5, 10, 5, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check_coords(c.route), c.expected);
    }
}

} // namespace

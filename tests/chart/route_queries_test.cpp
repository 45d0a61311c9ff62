/*
 * Checks the questions asked of a finished route: its ends, the y at a given x, whether a point
 * lies on it, and where child lines hang from a marriage line. A route is a flat list of
 * alternating x and y values. Several tests build the marriage route first and feed it to the
 * query, and one passes the hanging point on to calclinecoords. The expected numbers follow from a
 * grid of boxes 80 by 150, spaced 140 across and 230 down.
 */
#include "chart/routing.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Box (1, 0) covers x 190 to 270 and y 50 to 200. Columns are 60 apart, so the gap to its right is
// centred on x 300; rows are 80 apart.
LineEnd box(int c, int r)
{
    const double x0 = 50 + 140 * c;
    const double y0 = 50 + 230 * r;
    return {KukeiOBJ, 100 + 10 * r + c, {x0, y0, x0 + 80, y0 + 150}};
}

Route marriage(int c1, int r1, int c2, int r2)
{
    return calclinecoords(QStringLiteral("fuhu"), box(c1, r1), box(c2, r2));
}

// M2 route between (0,0) and (2,0); its bar runs at y 20 from x 310 to 150.
const Route crossing = {330, 80, 310, 80, 310, 20, 150, 20, 150, 80, 130, 80};

TEST(RouteQueries, BothEndsAreTheFirstAndLastPoint)
{
    const auto [first, last] = get_linecoords_both_ends(crossing);
    EXPECT_EQ(first, QPointF(330, 80));
    EXPECT_EQ(last, QPointF(130, 80));
}

// Segments are tried from the start of the route. At x 150 both the bar and the last vertical
// match, and the bar wins with y 20. An x beyond either end gives no value.
TEST(RouteQueries, YOnLineComesFromTheFirstMatchingSegment)
{
    const struct {
        double x;
        std::optional<double> y;
    } cases[] = {
        {320, 80},
        // The end of the first segment matches before the vertical at 310.
        {310, 80},
        {200, 20},
        {150, 20},
        {140, 80},
        {130, 80},
        {100, std::nullopt},
        {335, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(get_ycoord_online(c.x, crossing), c.y);
    }
    // A vertical segment gives the y of its first point.
    EXPECT_EQ(get_ycoord_online(300, Route{300, 110, 300, 240, 230, 240}), 110.0);
}

// The match is exact: (311, 50) is one unit off the vertical and fails, and (310, 90) is in line
// with it but past its end. A route of zero length still contains its own point.
TEST(RouteQueries, IsOnLineIncludesSegmentEnds)
{
    const struct {
        QPointF point;
        bool on;
    } cases[] = {
        {{330, 80}, true},  {{320, 80}, true},  {{310, 50}, true},  {{310, 20}, true},
        {{200, 20}, true},  {{130, 80}, true},  {{311, 50}, false}, {{200, 21}, false},
        {{125, 80}, false}, {{310, 90}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(is_on_line(c.point, crossing), c.on);
    }
    EXPECT_TRUE(is_on_line({5, 5}, Route{5, 5, 5, 5}));
}

// The point must lie on the route itself, not just near it. For M2 the bar runs from 310 to 150,
// and the point is at 300, the centre of the column gap, rather than at the middle of the bar,
// 230.
TEST(RouteQueries, HangingPointOfMarriageLines)
{
    const struct {
        std::string name;
        Route route;
        QPointF point;
    } cases[] = {
        {"M1 gap centre", marriage(1, 0, 2, 0), {300, 110}},
        {"M2 on the bar in the top margin", marriage(0, 0, 2, 0), {300, 20}},
        {"M2 on the bar in a row gap", marriage(1, 1, 3, 1), {440, 250}},
        {"M3 gap centre", marriage(1, 1, 2, 0), {300, 310}},
        {"M4 on the bar", marriage(0, 1, 3, 0), {300, 250}},
        // One column: the corner of the bar and the vertical in the gap to
        // the right of the column.
        {"M4 one column, upper first", marriage(1, 0, 1, 1), {290, 250}},
        {"M4 one column, lower first", marriage(1, 1, 1, 0), {290, 20}},
        {"M4 one column, first column", marriage(0, 2, 0, 1), {150, 250}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF point = get_fuhuline_cpoint(c.route);
        EXPECT_EQ(point, c.point);
        EXPECT_TRUE(is_on_line(point, c.route));
    }
}

// Children of spouses in one column hang from the marriage line and descend
// through the column gap beside the spouses, crossing neither of them.
TEST(RouteQueries, ChildLinesOfOneColumnSpousesHangBesideTheColumn)
{
    const QString oyako = QStringLiteral("oyako");
    const QPointF upper_first = get_fuhuline_cpoint(marriage(1, 0, 1, 1));
    EXPECT_EQ(calclinecoords(oyako, {LineOBJ, 9, {upper_first.x(), upper_first.y()}}, box(1, 2)),
              (Route{290, 250, 290, 470, 230, 470, 230, 510}));
    const QPointF lower_first = get_fuhuline_cpoint(marriage(1, 1, 1, 0));
    EXPECT_EQ(calclinecoords(oyako, {LineOBJ, 9, {lower_first.x(), lower_first.y()}}, box(1, 2)),
              (Route{290, 20, 290, 470, 230, 470, 230, 510}));
}

// A slanted segment offers no horizontal bar to hang from, so the first point is the fallback.
TEST(RouteQueries, HangingPointOfASlantedRouteIsItsFirstPoint)
{
    EXPECT_EQ(get_fuhuline_cpoint(Route{100, 100, 300, 200}), QPointF(100, 100));
}

// From x 190 up to but not including 330 the pick goes to 300, and an x left of the grid goes to
// the first gap centre, 160. For y the step to the next ten comes early: 113 still gives 110, but
// 113.5 already gives 120.
TEST(RouteQueries, PressOnAMarriageLineSnapsToGapCentreAndTens)
{
    const struct {
        QPointF press;
        QPointF snapped;
    } cases[] = {
        {{300, 111}, {300, 110}}, {{300, 113}, {300, 110}}, {{300, 113.5}, {300, 120}},
        {{300, 118}, {300, 120}}, {{300, 110}, {300, 110}}, {{190, 80}, {300, 80}},
        {{189.5, 80}, {160, 80}}, {{329, 80}, {300, 80}},   {{330, 80}, {440, 80}},
        {{40, 80}, {160, 80}},    {{-500, 80}, {160, 80}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x() << "," << c.press.y());
        EXPECT_EQ(snap_fuhuline_pick(c.press), c.snapped);
    }
}

} // namespace

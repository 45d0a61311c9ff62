#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

// Kinds of a line end.
inline constexpr int LineOBJ = 0;  // a marriage line, geometry = picked point [x, y]
inline constexpr int KukeiOBJ = 1; // a box, geometry = its rectangle [x0, y0, x1, y1]

// Offsets of the line routing (sheet units).
inline constexpr double norkon_ys = 60; // straight marriage line below the top edge
inline constexpr double saikon_ys = 30; // stepped marriage line below / above a top edge
inline constexpr double saikon_xs = 20; // stepped marriage line beside a box
inline constexpr double yoshi_xs = 20;  // box-to-box parent-child line inside / beside a side
inline constexpr double yoshi_ys = 20;  // box-to-box parent-child line below / above a box

// A route: the flat point list [x0, y0, x1, y1, ...] of an orthogonal polyline.
using Route = QList<double>;

// One end of a connection line.
struct LineEnd {
    int kind = KukeiOBJ;
    int absid = 0;
    QList<double> geometry;
};

// Routes a line of kind `linesyu` ("fuhu" marriage line, "oyako" parent-child
// line) from `fst` to `snd` through the gaps of the sheet grid. A marriage
// line joins two boxes; a parent-child line runs from a marriage line
// (`fst` a LineOBJ end) or from a parent box to a child box.
Route calclinecoords(const QString &linesyu, const LineEnd &fst, const LineEnd &snd);

// Drops the points at which a route does not turn.
Route check_coords(const Route &route);

// The first and the last point of a route.
std::array<QPointF, 2> get_linecoords_both_ends(const Route &route);

// The y at which the route passes x: the first vertical segment at x gives
// the y of its first point, the first horizontal segment spanning x its y.
std::optional<double> get_ycoord_online(double x, const Route &route);

// Whether the point lies on a segment of the route, ends included.
bool is_on_line(QPointF point, const Route &route);

// The point of a marriage line's route from which child lines hang: the gap
// centre between the spouses or a point on the crossing bar. It always lies
// on the route, also for two spouses of one column.
QPointF get_fuhuline_cpoint(const Route &route);

// Snaps a press on a marriage line to the point where a child line starts:
// x to the column gap centre right of the pressed column span, y to a
// multiple of 10.
QPointF snap_fuhuline_pick(QPointF press);

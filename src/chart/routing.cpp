#include "chart/routing.h"

#include "state/grid.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

const QString fuhu = QStringLiteral("fuhu");

struct Rect {
    double x0, y0, x1, y1;
};

// Missing values of a damaged end record read as 0, so routing never fails.
Rect rect_of(const LineEnd &end)
{
    const QList<double> &g = end.geometry;
    return {g.value(0), g.value(1), g.value(2), g.value(3)};
}

QPointF point_of(const LineEnd &end)
{
    return {end.geometry.value(0), end.geometry.value(1)};
}

Route flatten(std::initializer_list<QPointF> points)
{
    Route route;
    route.reserve(qsizetype(points.size() * 2));
    for (const QPointF p : points)
        route << p.x() << p.y();
    return route;
}

QPointF point_at(const Route &route, qsizetype i)
{
    return {route.value(2 * i), route.value(2 * i + 1)};
}

qsizetype point_count(const Route &route)
{
    return route.size() / 2;
}

// Remainder with the sign of the divisor, so positions left of or above the
// first cell still fall into the right part of their span.
double floor_mod(double a, double m)
{
    return a - m * std::floor(a / m);
}

// Marriage line: leaves the right-hand box F through its left side and
// enters the other box S through its right side.
Route marriage_route(const LineEnd &fst, const LineEnd &snd)
{
    const Rect a = rect_of(fst);
    const Rect b = rect_of(snd);
    const Rect &f = a.x0 >= b.x0 ? a : b;
    const Rect &s = a.x0 >= b.x0 ? b : a;
    const double dx = f.x0 - s.x0;
    const double out_x = f.x0 - saikon_xs;
    const double in_x = s.x1 + saikon_xs;
    const bool same_row = f.y0 == s.y0;
    if (same_row && dx <= xttl)
        return flatten({{f.x0, f.y0 + norkon_ys}, {s.x1, s.y0 + norkon_ys}});
    if (!same_row && dx > 0 && dx <= xttl) {
        return flatten({{f.x0, f.y0 + saikon_ys},
                        {out_x, f.y0 + saikon_ys},
                        {out_x, s.y0 + saikon_ys},
                        {s.x1, s.y0 + saikon_ys}});
    }
    // Boxes farther apart, or one above the other: cross over in the gap above
    // S (above both boxes when they share a row) and step into S from its right.
    const double bar = s.y0 - saikon_ys;
    return flatten({{f.x0, f.y0 + saikon_ys},
                    {out_x, f.y0 + saikon_ys},
                    {out_x, bar},
                    {in_x, bar},
                    {in_x, s.y0 + saikon_ys},
                    {s.x1, s.y0 + saikon_ys}});
}

// Parent-child line hanging from point p of a marriage line down to the
// middle of the child's top edge.
Route hanging_route(QPointF p, const Rect &c)
{
    // The descender runs in the row gap below the row band holding p; a
    // point in a row gap (a crossing bar) drops to the gap below the next row.
    double row = 0;
    if (p.y() >= ymargin) {
        row = std::floor((p.y() - ymargin) / yttl);
        if (floor_mod(p.y() - ymargin, yttl) >= ysize)
            row += 1;
    }
    const double level = ymargin + yttl * row + ysize + yspace / 2;
    const double mid_x = c.x0 + xsize / 2;
    const double above = c.y0 - yspace / 2;
    if (level < c.y0 && level == above)
        return check_coords(flatten({p, {p.x(), level}, {mid_x, level}, {mid_x, c.y0}}));
    if (level < c.y0) {
        return check_coords(
            flatten({p, {p.x(), level}, {p.x(), above}, {mid_x, above}, {mid_x, c.y0}}));
    }
    // Child in the same row or above: reach the gap above it through the
    // column gap on the side of the hanging point.
    const double side = p.x() >= c.x0 ? c.x1 + xspace / 2 : c.x0 - xspace / 2;
    return check_coords(
        flatten({p, {p.x(), level}, {side, level}, {side, above}, {mid_x, above}, {mid_x, c.y0}}));
}

// Parent-child line from the bottom of parent box a to the top of child box b.
Route box_to_box_route(const Rect &a, const Rect &b)
{
    const bool parent_right = a.x0 > b.x0;
    const double start_x = parent_right ? a.x0 + yoshi_xs : a.x1 - yoshi_xs;
    const double end_x = parent_right ? b.x1 - yoshi_xs : b.x0 + yoshi_xs;
    const double outside_x = parent_right ? b.x1 + yoshi_xs : b.x0 - yoshi_xs;
    const double drop = a.y1 + yoshi_ys;
    if (b.y0 == a.y1 + yspace)
        return check_coords(
            flatten({{start_x, a.y1}, {start_x, drop}, {end_x, drop}, {end_x, b.y0}}));
    return check_coords(flatten({{start_x, a.y1},
                                 {start_x, drop},
                                 {outside_x, drop},
                                 {outside_x, b.y0 - yoshi_ys},
                                 {end_x, b.y0 - yoshi_ys},
                                 {end_x, b.y0}}));
}

} // namespace

Route calclinecoords(const QString &linesyu, const LineEnd &fst, const LineEnd &snd)
{
    if (linesyu == fuhu)
        return marriage_route(fst, snd);
    // A marriage line is always the origin, whichever end names it.
    if (fst.kind == LineOBJ)
        return hanging_route(point_of(fst), rect_of(snd));
    if (snd.kind == LineOBJ)
        return hanging_route(point_of(snd), rect_of(fst));
    return box_to_box_route(rect_of(fst), rect_of(snd));
}

Route check_coords(const Route &route)
{
    const qsizetype n = point_count(route);
    if (n <= 2)
        return route;
    const auto is_vertical = [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() != b.y(); };
    const auto is_horizontal = [](QPointF a, QPointF b) {
        return a.y() == b.y() && a.x() != b.x();
    };
    Route reduced{route[0], route[1]};
    bool vertical_run = !is_horizontal(point_at(route, 0), point_at(route, 1));
    for (qsizetype i = 1; i < n - 1; ++i) {
        const QPointF here = point_at(route, i);
        const QPointF next = point_at(route, i + 1);
        if (vertical_run ? is_horizontal(here, next) : is_vertical(here, next)) {
            reduced << here.x() << here.y();
            vertical_run = !vertical_run;
        }
    }
    const QPointF last = point_at(route, n - 1);
    reduced << last.x() << last.y();
    return reduced;
}

std::array<QPointF, 2> get_linecoords_both_ends(const Route &route)
{
    return {point_at(route, 0), point_at(route, point_count(route) - 1)};
}

std::optional<double> get_ycoord_online(double x, const Route &route)
{
    for (qsizetype i = 0; i + 1 < point_count(route); ++i) {
        const QPointF a = point_at(route, i);
        const QPointF b = point_at(route, i + 1);
        if (a.x() == b.x()) {
            if (a.x() == x)
                return a.y();
        } else if (a.y() == b.y()) {
            if (std::min(a.x(), b.x()) <= x && x <= std::max(a.x(), b.x()))
                return a.y();
        }
    }
    return std::nullopt;
}

bool is_on_line(QPointF point, const Route &route)
{
    for (qsizetype i = 0; i + 1 < point_count(route); ++i) {
        const QPointF a = point_at(route, i);
        const QPointF b = point_at(route, i + 1);
        if (a.x() == b.x()) {
            if (point.x() == a.x() && std::min(a.y(), b.y()) <= point.y() &&
                point.y() <= std::max(a.y(), b.y()))
                return true;
        } else if (a.y() == b.y()) {
            if (point.y() == a.y() && std::min(a.x(), b.x()) <= point.x() &&
                point.x() <= std::max(a.x(), b.x()))
                return true;
        }
    }
    return false;
}

QPointF get_fuhuline_cpoint(const Route &route)
{
    const auto [first, last] = get_linecoords_both_ends(route);
    const double middle = (first.x() + last.x()) / 2;
    double x = floor_mod(middle - xmargin, xttl) > xsize ? middle : middle + xsize / 2 + xspace / 2;
    // Between two boxes of one column the route runs round the column and the
    // shifted x lies right of it. Keeping x within the route's extent puts the
    // point where the crossing bar meets the vertical in the column gap, so
    // child lines hang from the line itself and descend through that gap
    // without crossing either spouse.
    double left = first.x();
    double right = first.x();
    for (qsizetype i = 1; i < point_count(route); ++i) {
        left = std::min(left, point_at(route, i).x());
        right = std::max(right, point_at(route, i).x());
    }
    x = std::clamp(x, left, right);
    if (const std::optional<double> y = get_ycoord_online(x, route))
        return {x, *y};
    // Only a damaged route with a slanted segment misses every x of its
    // extent; its first point still lies on it.
    return first;
}

QPointF snap_fuhuline_pick(QPointF press)
{
    // A press left of the first column belongs to the first column's span.
    const double column = std::max(0.0, std::trunc((press.x() - xmargin) / xttl));
    const double tens = std::trunc(press.y() / 10);
    const double rest = press.y() - 10 * tens;
    return {xmargin + xttl * column + xsize + xspace / 2, 10 * (rest <= 3 ? tens : tens + 1)};
}

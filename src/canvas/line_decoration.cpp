/*
 * Works out the extra strokes of a line item from its flat list of coordinates, keeping no state.
 * For doubled lines the route is first cleared of repeated points, then each segment gets a
 * normal, and each corner is placed from the two normals beside it. Slashes need only the middle
 * of one horizontal segment.
 */
#include "canvas/line_decoration.h"

#include <QPointF>
#include <cmath>

namespace
{

// Neighbouring segments closer than this to doubling back are joined by a
// step across instead of a miter, which would reach far beyond the corner.
constexpr double min_miter_cos = -0.9;

QPointF unit(QPointF v)
{
    return v / std::hypot(v.x(), v.y());
}

// The right-hand normal of a direction on the sheet, whose y axis points down.
QPointF normal(QPointF direction)
{
    return {-direction.y(), direction.x()};
}

} // namespace

std::vector<QPolygonF> doubled_strokes(std::span<const double> points, double offset)
{
    std::vector<QPointF> route;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const QPointF p(points[i], points[i + 1]);
        // A repeated point would make a segment of no length, which unit() cannot divide by.
        if (route.empty() || route.back() != p)
            route.push_back(p);
    }
    if (route.size() < 2)
        return {};
    std::vector<QPointF> normals;
    for (std::size_t i = 0; i + 1 < route.size(); ++i)
        normals.push_back(normal(unit(route[i + 1] - route[i])));

    std::vector<QPolygonF> strokes;
    for (const double side : {offset, -offset}) {
        QPolygonF stroke;
        stroke << route.front() + side * normals.front();
        for (std::size_t k = 1; k + 1 < route.size(); ++k) {
            const QPointF a = normals[k - 1], b = normals[k];
            const double cos = QPointF::dotProduct(a, b);
            if (cos > 1 - 1e-9)
                continue;
            // The miter grows without limit as cos nears -1. Otherwise, with offset 2, a route
            // turning from right to down at (100, 0) has normals (0, 1) and (-1, 0), and the first
            // stroke's corner falls on (98, 2).
            if (cos < min_miter_cos)
                stroke << route[k] + side * a << route[k] + side * b;
            else
                stroke << route[k] + side * (a + b) / (1 + cos);
        }
        stroke << route.back() + side * normals.back();
        strokes.push_back(stroke);
    }
    return strokes;
}

std::vector<QLineF> slash_strokes(std::span<const double> points, int count)
{
    double longest = 0, mid_x = 0, mid_y = 0;
    for (std::size_t i = 0; i + 3 < points.size(); i += 2) {
        const double x0 = points[i], y0 = points[i + 1], x1 = points[i + 2], y1 = points[i + 3];
        const double length = std::abs(x1 - x0);
        if (y0 == y1 && length > longest) {
            longest = length;
            mid_x = (x0 + x1) / 2;
            mid_y = y0;
        }
    }
    std::vector<QLineF> slashes;
    if (longest == 0)
        return slashes;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the middle: two slashes stand at -6 and +6, three at -12, 0 and +12.
        const double x = mid_x + (i - (count - 1) / 2.0) * slash_spacing;
        slashes.emplace_back(x - slash_half_slant, mid_y + slash_half_height, x + slash_half_slant,
                             mid_y - slash_half_height);
    }
    return slashes;
}

/*
 * Judges the area an item covers, part by part. The builders at the end turn an item's geometry
 * into convex polygons and discs, and the queries combine the answers for single parts: one part
 * met is enough to overlap, every part must lie inside to be enclosed, and the nearest part gives
 * the distance. The polygon helpers hold only for convex polygons, so a builder has to split a
 * hollow or bent outline into convex pieces.
 */
#include "canvas/drawn_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

QPolygonF box_polygon(double x1, double y1, double x2, double y2)
{
    return QPolygonF({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// Separating-axis test of a convex polygon against an axis-parallel area;
// projections that only touch do not separate.
bool polygon_meets_area(const QPolygonF &poly, const QRectF &area)
{
    double min_x = poly[0].x(), max_x = min_x, min_y = poly[0].y(), max_y = min_y;
    for (const QPointF &p : poly) {
        min_x = std::min(min_x, p.x());
        max_x = std::max(max_x, p.x());
        min_y = std::min(min_y, p.y());
        max_y = std::max(max_y, p.y());
    }
    // These are the area's own two axes, where comparing bounding boxes is enough. A slanted line
    // can still pass beside an area within its box, so the polygon's edge normals are tried next.
    if (max_x < area.left() || min_x > area.right() || max_y < area.top() || min_y > area.bottom())
        return false;
    const QPointF corners[4] = {area.topLeft(), area.topRight(), area.bottomRight(),
                                area.bottomLeft()};
    for (qsizetype i = 0; i < poly.size(); ++i) {
        QPointF edge = poly[(i + 1) % poly.size()] - poly[i];
        QPointF axis(-edge.y(), edge.x());
        // A repeated corner gives an edge of no length, on which everything projects to 0 and
        // nothing can separate.
        if (axis.isNull())
            continue;
        auto project = [&](QPointF p) { return p.x() * axis.x() + p.y() * axis.y(); };
        double pmin = std::numeric_limits<double>::infinity(), pmax = -pmin;
        for (const QPointF &p : poly) {
            pmin = std::min(pmin, project(p));
            pmax = std::max(pmax, project(p));
        }
        double amin = std::numeric_limits<double>::infinity(), amax = -amin;
        for (const QPointF &c : corners) {
            amin = std::min(amin, project(c));
            amax = std::max(amax, project(c));
        }
        if (pmax < amin || amax < pmin)
            return false;
    }
    return true;
}

bool disc_meets_area(const DrawnShape::Disc &disc, const QRectF &area)
{
    // Clamping the centre gives the area's nearest point, so left must not exceed right, nor top
    // bottom. A disc of radius 2 at (10, 10) just meets an area spanning y = 10 from x = 12: the
    // nearest point is (12, 10).
    double nx = std::clamp(disc.centre.x(), area.left(), area.right());
    double ny = std::clamp(disc.centre.y(), area.top(), area.bottom());
    return std::hypot(disc.centre.x() - nx, disc.centre.y() - ny) <= disc.radius;
}

double segment_distance(QPointF p, QPointF a, QPointF b)
{
    QPointF ab = b - a;
    double len2 = QPointF::dotProduct(ab, ab);
    // Held to 0..1, so that a point past an end is measured to that end. A segment of no length
    // would divide by 0 and counts as the point a.
    double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

double polygon_distance(const QPolygonF &poly, QPointF p)
{
    bool has_pos = false, has_neg = false;
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < poly.size(); ++i) {
        QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        // The sign tells the side of the edge the point lies on. Inside a convex polygon no two
        // edges disagree, whichever way round the corners run.
        double cross = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        has_pos = has_pos || cross > 0;
        has_neg = has_neg || cross < 0;
        best = std::min(best, segment_distance(p, a, b));
    }
    // A polygon of no area (a point, or a line of no width) holds only the
    // points on its edges; no side being seen means the point is in line.
    return (has_pos && has_neg) || !(has_pos || has_neg) ? best : 0.0;
}

} // namespace

QRectF DrawnShape::extent() const
{
    QRectF r;
    // A null r is the empty start and is replaced. Qt also takes a part without width and height
    // for null, so it drops out beside others here, while bounds() keeps it.
    for (const QPolygonF &poly : polygons)
        r = r.isNull() ? poly.boundingRect() : r.united(poly.boundingRect());
    for (const Disc &d : discs) {
        QRectF dr(d.centre.x() - d.radius, d.centre.y() - d.radius, 2 * d.radius, 2 * d.radius);
        r = r.isNull() ? dr : r.united(dr);
    }
    return r;
}

std::optional<QRectF> DrawnShape::bounds() const
{
    if (empty())
        return std::nullopt;
    // The limits start inside out, so that the first part sets all four.
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    auto cover = [&](double left, double top, double right, double bottom) {
        x1 = std::min(x1, left);
        y1 = std::min(y1, top);
        x2 = std::max(x2, right);
        y2 = std::max(y2, bottom);
    };
    for (const QPolygonF &poly : polygons)
        for (const QPointF &p : poly)
            cover(p.x(), p.y(), p.x(), p.y());
    for (const Disc &d : discs)
        cover(d.centre.x() - d.radius, d.centre.y() - d.radius, d.centre.x() + d.radius,
              d.centre.y() + d.radius);
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

bool DrawnShape::overlaps(const QRectF &area) const
{
    return std::any_of(polygons.begin(), polygons.end(),
                       [&](const QPolygonF &p) { return polygon_meets_area(p, area); }) ||
           std::any_of(discs.begin(), discs.end(),
                       [&](const Disc &d) { return disc_meets_area(d, area); });
}

bool DrawnShape::enclosed_by(const QRectF &area) const
{
    // Without this the loops would find nothing outside, and an empty shape would count as
    // enclosed.
    if (empty())
        return false;
    auto inside = [&](double x, double y) {
        return x >= area.left() && x <= area.right() && y >= area.top() && y <= area.bottom();
    };
    for (const QPolygonF &poly : polygons)
        for (const QPointF &p : poly)
            if (!inside(p.x(), p.y()))
                return false;
    for (const Disc &d : discs)
        if (!inside(d.centre.x() - d.radius, d.centre.y() - d.radius) ||
            !inside(d.centre.x() + d.radius, d.centre.y() + d.radius))
            return false;
    return true;
}

double DrawnShape::distance_to(QPointF point) const
{
    double best = std::numeric_limits<double>::infinity();
    for (const QPolygonF &poly : polygons)
        best = std::min(best, polygon_distance(poly, point));
    for (const Disc &d : discs) {
        QPointF v = point - d.centre;
        best = std::min(best, std::max(0.0, std::hypot(v.x(), v.y()) - d.radius));
    }
    return best;
}

DrawnShape rectangle_shape(const QRectF &rect, double outline_width, bool filled, bool outlined)
{
    DrawnShape shape;
    double h = outlined ? outline_width / 2 : 0;
    double x1 = rect.left() - h, y1 = rect.top() - h, x2 = rect.right() + h, y2 = rect.bottom() + h;
    if (filled || !outlined) {
        shape.polygons.push_back(box_polygon(x1, y1, x2, y2));
        return shape;
    }
    double ix1 = rect.left() + h, iy1 = rect.top() + h, ix2 = rect.right() - h,
           iy2 = rect.bottom() - h;
    // An outline as wide as the shorter side leaves no hole: at width 10, a rectangle 10 wide has
    // both inner edges 5 from its left. One box then stands for the bands.
    if (ix1 >= ix2 || iy1 >= iy2) {
        shape.polygons.push_back(box_polygon(x1, y1, x2, y2));
        return shape;
    }
    shape.polygons.push_back(box_polygon(x1, y1, x2, iy1));
    shape.polygons.push_back(box_polygon(x1, iy2, x2, y2));
    shape.polygons.push_back(box_polygon(x1, iy1, ix1, iy2));
    shape.polygons.push_back(box_polygon(ix2, iy1, x2, iy2));
    return shape;
}

DrawnShape line_shape(std::span<const double> points, double width)
{
    DrawnShape shape;
    double h = width / 2;
    const std::size_t n = points.size() / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        QPointF a(points[2 * i], points[2 * i + 1]), b(points[2 * i + 2], points[2 * i + 3]);
        QPointF d = b - a;
        double len = std::hypot(d.x(), d.y());
        if (len == 0)
            continue;
        // The direction turned a quarter and scaled to h: from (0, 0) to (30, 40) at width 10, len
        // is 50 and the normal (-4, 3).
        QPointF normal(-d.y() / len * h, d.x() / len * h);
        shape.polygons.push_back(QPolygonF({a + normal, b + normal, b - normal, a - normal}));
    }
    // The first and last points get no disc, which keeps the ends flat. At a bend the disc fills
    // the wedge left open between the two segments' boxes.
    for (std::size_t i = 1; i + 1 < n; ++i)
        shape.discs.push_back({QPointF(points[2 * i], points[2 * i + 1]), h});
    return shape;
}

DrawnShape box_shape(const QRectF &rect)
{
    DrawnShape shape;
    shape.polygons.push_back(box_polygon(rect.left(), rect.top(), rect.right(), rect.bottom()));
    return shape;
}

#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <optional>
#include <span>
#include <vector>

// The area an item covers on the sheet, as the canvas judges it for
// find_overlapping, find_enclosed, find_closest, picking and bbox: a union of
// convex polygons and discs, a closed set, so that touching counts.
//
// How items are drawn, and so how the parts are built:
// - a rectangle outline of width w is centred on the edge: w/2 inside and
//   w/2 outside. A filled rectangle covers its whole outer square; an
//   unfilled one only the outline band, so an area inside the hole misses it
//   (a rectangle with neither fill nor outline still covers its square);
// - a line of width w covers w/2 on either side of its path; its ends are
//   flat (butt caps, nothing beyond the end points) and its joins round, a
//   disc of radius w/2 at every inner point;
// - a text covers its layout box.
// So, with integer coordinates and width 1, a rectangle over
// [50,50,130,200] reaches to 130.5: an area from x = 130 meets it and one
// from x = 131 does not; a line of width 2 along y = 240 covers 239..241 and
// an area from y = 241 touches it while one from y = 242 does not. The
// bounding box is this extent rounded outwards: an outline of width w reaches
// int((w + 1) / 2) beyond the corners of a rectangle of integer corners.
struct DrawnShape {
    struct Disc {
        QPointF centre;
        double radius;
    };

    std::vector<QPolygonF> polygons; // each convex
    std::vector<Disc> discs;

    bool empty() const { return polygons.empty() && discs.empty(); }
    // The exact extent; invalid when empty.
    QRectF extent() const;
    // The closed box holding every part, degenerate ones (a point, a
    // segment) included; nothing when empty.
    std::optional<QRectF> bounds() const;
    bool overlaps(const QRectF &area) const;
    bool enclosed_by(const QRectF &area) const;
    // 0 on the area, otherwise the distance to its nearest point; infinite
    // when empty.
    double distance_to(QPointF point) const;
};

DrawnShape rectangle_shape(const QRectF &rect, double outline_width, bool filled, bool outlined);
// The points are x0, y0, x1, y1, ...
DrawnShape line_shape(std::span<const double> points, double width);
DrawnShape box_shape(const QRectF &rect);

#pragma once

#include <QLineF>
#include <QPolygonF>
#include <span>
#include <vector>

// The strokes of a line item drawn as a pair of parallel lines or with
// slashes across it, worked out from its points x0, y0, x1, y1, ... so that
// they follow the line wherever its points are set.

// The two strokes of a doubled line, each at `offset` from the route: every
// segment shifted sideways, parallel to itself, and neighbouring segments
// joined where their shifted lines meet (square corners on a route of
// horizontal and vertical segments). The first stroke lies on the right of
// the direction of travel as seen on the sheet, so above a route that runs
// leftwards. Points in line with their neighbours are left out; no strokes
// when the route has no length.
std::vector<QPolygonF> doubled_strokes(std::span<const double> points, double offset);

// Slashes across the line: `count` short strokes slanted like "/", side by
// side across the middle of the route's longest horizontal segment (the
// first of equally long ones). None when the route has no horizontal segment.
std::vector<QLineF> slash_strokes(std::span<const double> points, int count);

// Size of a slash: it reaches this far above and below the line and this
// far to either side of its centre; neighbouring slashes stand this far
// apart, so that a line dropping from the middle passes between two.
inline constexpr double slash_half_height = 7;
inline constexpr double slash_half_slant = 3;
inline constexpr double slash_spacing = 12;

#pragma once

#include <vector>

struct AppContext;

// Geometry of the box grid, in sheet units. A cell holds exactly one box.
inline constexpr int xsize = 80;            // width of a cell and of a box
inline constexpr int ysize = 150;           // height of a cell and of a box
inline constexpr int xspace = 60;           // gap between two columns
inline constexpr int yspace = 80;           // gap between two rows
inline constexpr int xmargin = 50;          // left edge of the first column
inline constexpr int ymargin = 50;          // top edge of the first row
inline constexpr int xttl = xsize + xspace; // column pitch
inline constexpr int yttl = ysize + yspace; // row pitch
inline constexpr int defmax = 2000;         // default sheet width and height
inline constexpr int minscrlrgnx = 1000;    // smallest sheet width
inline constexpr int minscrlrgny = 1000;    // smallest sheet height

// The free cell that contains the sheet point (x, y) as [x0, y0, x1, y1], or
// an empty list when the point lies outside the cells, in a gap, or in a cell
// that a box rectangle or a connection line already covers.
std::vector<double> kinbox_zahyo(const AppContext &ctx, double x, double y);

#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The chart on paper. 100 % is the size on screen at 100 %: 96 sheet units
// to the inch, one unit 0.75 pt. Paper measures are in points.
namespace paper
{
constexpr double pt_per_unit = 0.75;
constexpr double pt_per_mm = 72 / 25.4;
constexpr double tile_overlap = 10 * pt_per_mm;
constexpr double default_margin_mm = 10;
constexpr int min_percent = 10;
constexpr int max_percent = 400;
} // namespace paper

// How large the chart is printed: fitted to one sheet of paper (shrunk when
// it does not fit, never enlarged), or at a percentage of 100 %.
struct PrintScale {
    bool fit = true;
    int percent = 100;

    bool operator==(const PrintScale &) const = default;
};

// The pages that hold the chart: the scale as a fraction of 100 %, and the
// tiles, columns × rows, when the printed chart is larger than one page's
// printable area. Neighbouring tiles overlap by 10 mm.
struct PageTiling {
    double scale = 1;
    int columns = 1;
    int rows = 1;
    QSizeF area;    // the printable area of a page
    QSizeF drawing; // the printed chart
    double overlap_x = 0;
    double overlap_y = 0;

    int pages() const { return columns * rows; }
    // Where the printable area of the page in (column, row) lies over the
    // printed chart, the chart's top-left being (0, 0). A chart that fits a
    // page in one direction is centred in that direction.
    QPointF offset(int column, int row) const;
};

PageTiling tile_pages(const QSizeF &drawing_units, const QSizeF &area, const PrintScale &scale);

// The one A4 portrait page of the 法定相続情報一覧図: a blank strip of 5 cm
// along the bottom edge for the registry office's certificate, margins of
// 2 cm on the other sides, an optional title line at the top and, within
// 2 cm above the strip, the lines of the date and the author. The chart is
// shrunk to fit between them, never enlarged, centred across the page.
namespace form
{
constexpr QSizeF page{210 * paper::pt_per_mm, 297 * paper::pt_per_mm};
constexpr double margin = 20 * paper::pt_per_mm;
constexpr double strip = 50 * paper::pt_per_mm;
constexpr double lines_band = 20 * paper::pt_per_mm;
constexpr double title_band = 15 * paper::pt_per_mm;
constexpr double title_size = 16;
constexpr double line_size = 10.5;
constexpr double smallest_text = 7; // points; smaller text is hard to read
} // namespace form

struct FormLayout {
    double scale = 1;
    QRectF chart_area; // where the chart may be drawn
    QRectF chart;      // where it is drawn
    QRectF title;      // the title line's box; empty without a title
    QRectF date;       // the date line's box; empty without a date
    QRectF author;     // the author line's box; empty without an author
};

FormLayout form_layout(const QSizeF &drawing_units, bool title, bool date, bool author);

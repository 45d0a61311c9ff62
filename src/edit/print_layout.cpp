/*
 * Works out, without drawing, where a chart falls on paper. Sizes come in as sheet units and are
 * turned into points first; the scale is then chosen, and the tiles or the chart's rectangle
 * follow from the scaled size. Tile count and tile offset share one step, the area less the
 * overlap, and must keep doing so for neighbours to meet.
 */
#include "edit/print_layout.h"

#include <algorithm>
#include <cmath>

namespace
{

// Tiles along one direction: one when the printed length fits, otherwise as
// many as needed with `overlap` shared by neighbours.
int tiles(double length, double area, double overlap)
{
    if (length <= area)
        return 1;
    // The first tile covers a full area and each further one adds the area less the overlap. With
    // area 500 and overlap 28, length 972 gives 944 / 472 = 2 tiles, and length 1000 gives 3. The
    // small subtraction keeps rounding noise from adding a page, also when a fitted chart comes
    // out a hair larger than the area.
    return int(std::ceil((length - overlap) / (area - overlap) - 1e-9));
}

double tile_offset(int tile, int count, double length, double area, double overlap)
{
    // For a chart smaller than the page this is negative: length 300 on area 500 gives -100, so
    // the chart begins 100 points inside the area.
    if (count == 1)
        return (length - area) / 2;
    return tile * (area - overlap);
}

} // namespace

QPointF PageTiling::offset(int column, int row) const
{
    return {tile_offset(column, columns, drawing.width(), area.width(), overlap_x),
            tile_offset(row, rows, drawing.height(), area.height(), overlap_y)};
}

PageTiling tile_pages(const QSizeF &drawing_units, const QSizeF &area, const PrintScale &scale)
{
    PageTiling tiling;
    tiling.area = area;
    const QSizeF full = drawing_units * paper::pt_per_unit;
    if (scale.fit) {
        tiling.scale = 1;
        // An empty drawing has no size to divide by, so its scale stays 1.
        if (full.width() > 0)
            tiling.scale = std::min(tiling.scale, area.width() / full.width());
        if (full.height() > 0)
            tiling.scale = std::min(tiling.scale, area.height() / full.height());
    } else {
        tiling.scale = scale.percent / 100.0;
    }
    tiling.drawing = full * tiling.scale;
    // A page narrower than two overlaps still moves on by half its width.
    tiling.overlap_x = std::min(paper::tile_overlap, area.width() / 2);
    tiling.overlap_y = std::min(paper::tile_overlap, area.height() / 2);
    tiling.columns = tiles(tiling.drawing.width(), area.width(), tiling.overlap_x);
    tiling.rows = tiles(tiling.drawing.height(), area.height(), tiling.overlap_y);
    return tiling;
}

FormLayout form_layout(const QSizeF &drawing_units, bool title, bool date, bool author)
{
    using namespace form;
    FormLayout layout;
    const double left = margin, right = page.width() - margin;
    const double strip_top = page.height() - strip;
    double top = margin;
    if (title) {
        layout.title = QRectF(left, top, right - left, title_band);
        top += title_band;
    }
    double bottom = strip_top;
    if (date || author) {
        bottom -= lines_band;
        // The lines sit at the foot of their band, the author's last.
        const double pitch = line_size * 1.8;
        const QRectF last(left, strip_top - pitch, right - left, pitch);
        if (author)
            layout.author = last;
        // The pitch is 10.5 × 1.8 = 18.9 points; without an author the date takes the last line
        // itself.
        if (date)
            layout.date = last.translated(0, author ? -pitch : 0);
    }
    layout.chart_area = QRectF(left, top, right - left, bottom - top);

    const QSizeF full = drawing_units * paper::pt_per_unit;
    layout.scale = 1;
    if (full.width() > 0)
        layout.scale = std::min(layout.scale, layout.chart_area.width() / full.width());
    if (full.height() > 0)
        layout.scale = std::min(layout.scale, layout.chart_area.height() / full.height());
    const QSizeF size = full * layout.scale;
    layout.chart = QRectF(
        QPointF(layout.chart_area.center().x() - size.width() / 2, layout.chart_area.top()), size);
    return layout;
}

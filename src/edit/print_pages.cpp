/*
 * Paints a prepared drawing on a paged device. The tiling is computed from the drawing's bounds
 * and the device's page layout, then for each wanted page the drawing is shifted by that tile's
 * offset and clipped to the printable area, and cut marks go into the margins. Layout is reckoned
 * in points from the paper's corner; paper_transform alone turns these into device coordinates.
 */
#include "edit/print_pages.h"

#include "edit/long_work.h"
#include "edit/print_drawing.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace
{

constexpr double mark_length = 5 * paper::pt_per_mm;
constexpr double mark_gap = 1 * paper::pt_per_mm;
constexpr double mark_width = 0.3;

// A short line in the margin, from `from` away from the printable area in
// direction `dir`, as long as the margin allows.
void mark(QPainter &painter, QPointF from, QPointF dir, double margin)
{
    // The gap counts towards the 5 mm: a wide margin gives a 4 mm line, a 3 mm margin one of 2 mm,
    // and a margin of 1 mm or less none.
    const double length = std::min(mark_length, margin) - mark_gap;
    if (length <= 0)
        return;
    const QPointF start = from + dir * mark_gap;
    painter.drawLine(start, start + dir * length);
}

// Cut marks of a tile: at the corners of its printable area, and where the
// overlap with a neighbour begins, so that a sheet cut along its edge is laid
// on its neighbour up to the mark.
void cut_marks(QPainter &painter, const QRectF &area, const QMarginsF &margins,
               const PageTiling &tiling, int column, int row)
{
    const double l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
    const QPointF up(0, -1), down(0, 1), toleft(-1, 0), toright(1, 0);
    for (const double x : {l, r}) {
        mark(painter, {x, t}, up, margins.top());
        mark(painter, {x, b}, down, margins.bottom());
    }
    for (const double y : {t, b}) {
        mark(painter, {l, y}, toleft, margins.left());
        mark(painter, {r, y}, toright, margins.right());
    }
    // Only sides with a neighbour get these marks. The one at the right less the overlap is where
    // the next tile's left edge falls, the one at the left plus the overlap where the previous
    // tile's right edge falls.
    QList<double> xs, ys;
    if (column > 0)
        xs.append(l + tiling.overlap_x);
    if (column + 1 < tiling.columns)
        xs.append(r - tiling.overlap_x);
    if (row > 0)
        ys.append(t + tiling.overlap_y);
    if (row + 1 < tiling.rows)
        ys.append(b - tiling.overlap_y);
    for (const double x : xs) {
        mark(painter, {x, t}, up, margins.top());
        mark(painter, {x, b}, down, margins.bottom());
    }
    for (const double y : ys) {
        mark(painter, {l, y}, toleft, margins.left());
        mark(painter, {r, y}, toright, margins.right());
    }
}

} // namespace

PageTiling page_tiling(const PrintDrawing &drawing, const QPageLayout &layout,
                       const PrintScale &scale)
{
    return tile_pages(drawing.bounds().size(), layout.paintRect(QPageLayout::Point).size(), scale);
}

QTransform paper_transform(const QPagedPaintDevice &device)
{
    const QPageLayout layout = device.pageLayout();
    const QPointF origin = layout.paintRect(QPageLayout::Point).topLeft();
    const double to_device = device.logicalDpiX() / 72.0;
    QTransform transform;
    // Qt applies the later call to a point first, so the origin is taken off in points and the
    // result scaled. At 144 dpi with the printable area starting at (30, 30), paper point (40, 30)
    // becomes (20, 0).
    transform.scale(to_device, to_device);
    transform.translate(-origin.x(), -origin.y());
    return transform;
}

void paint_drawing(QPainter &painter, const QPagedPaintDevice &device, const PrintDrawing &drawing,
                   QPointF target, double scale, const QRectF &clip)
{
    painter.save();
    painter.setTransform(paper_transform(device));
    // The clip is set before the shift and scaling below because it is given in points on the
    // paper.
    painter.setClipRect(clip);
    painter.translate(target);
    const double s = scale * paper::pt_per_unit;
    painter.scale(s, s);
    // The drawing's top-left lands on the target, and the clip is mapped back the opposite way to
    // find the sheet area. With s = 0.75, clip left 30 and target x -420, the area starts 450 /
    // 0.75 = 600 units into the drawing.
    const QRectF bounds = drawing.bounds();
    painter.translate(-bounds.topLeft());
    // Only the part on this page is painted.
    const QRectF area((clip.topLeft() - target) / s + bounds.topLeft(), clip.size() / s);
    drawing.paint(painter, area);
    painter.restore();
}

bool print_pages(const PrintDrawing &drawing, QPagedPaintDevice &device, const PrintScale &scale)
{
    const QPageLayout layout = device.pageLayout();
    const PageTiling tiling = page_tiling(drawing, layout, scale);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    // The pages the user asked for (all when none were named), in rows.
    const QPageRanges ranges = device.pageRanges();
    QPainter painter;
    bool first = true;
    LongWork::expect(tiling.pages());
    for (int page = 1; page <= tiling.pages(); ++page) {
        // Skipped pages are stepped too, since the expected number counts them.
        LongWork::step();
        if (!ranges.isEmpty() && !ranges.contains(page))
            continue;
        // Beginning the painter already opens a page, so newPage is called only from the second
        // printed page on; skipped pages leave no blank sheets.
        if (first) {
            if (!painter.begin(&device))
                return false;
            painter.setRenderHint(QPainter::Antialiasing);
        } else if (!device.newPage()) {
            return false;
        }
        first = false;
        // Pages count from 1, row by row: with 3 columns, page 5 is row 1, column 1, both counted
        // from 0.
        const int row = (page - 1) / tiling.columns, column = (page - 1) % tiling.columns;
        paint_drawing(painter, device, drawing, area.topLeft() - tiling.offset(column, row),
                      tiling.scale, area);
        if (tiling.pages() > 1) {
            // The marks lie outside the clip of paint_drawing, which its restore has removed
            // together with the transform, so the transform is set again.
            painter.save();
            painter.setTransform(paper_transform(device));
            painter.setPen(QPen(Qt::black, mark_width));
            cut_marks(painter, area, margins, tiling, column, row);
            painter.restore();
        }
    }
    return !first && painter.end();
}

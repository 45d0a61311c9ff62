#pragma once

#include "edit/print_layout.h"

#include <QTransform>

class PrintDrawing;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;

// How the chart's pages fall on paper of that layout (paper, orientation,
// margins).
PageTiling page_tiling(const PrintDrawing &drawing, const QPageLayout &layout,
                       const PrintScale &scale);

// Paints the chart's pages on a printer or PDF writer as its page layout
// says: one page when the chart fits, otherwise tiles, row by row, with cut
// marks in the margins at their corners and at the edges of the overlap.
// Only the pages in the device's page ranges are printed when it names any.
// False when the device cannot be painted on (a file that cannot be written)
// or no page is left to print.
bool print_pages(const PrintDrawing &drawing, QPagedPaintDevice &device, const PrintScale &scale);

// Maps points on the paper, from its top-left corner, to the coordinates a
// painter on the device starts with (which begin at the printable area).
QTransform paper_transform(const QPagedPaintDevice &device);

// Paints the part `area` (sheet units) of the drawing into `target` (points
// on the paper) at `scale`, clipped to `clip` (points on the paper).
void paint_drawing(QPainter &painter, const QPagedPaintDevice &device, const PrintDrawing &drawing,
                   QPointF target, double scale, const QRectF &clip);

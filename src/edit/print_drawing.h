#pragma once

#include "canvas/canvas.h"

#include <QRectF>

struct AppContext;
struct ExportFills;
class QPainter;

// The chart's drawing as the export makes it (no grid lines, box fills white
// as the user chose), kept on a canvas of its own so that pages can be
// painted from it any number of times while the sheet stays as it was.
class PrintDrawing
{
  public:
    // Takes the drawing of the chart on the sheet; the sheet is rebuilt
    // afterwards as the export rebuilds it.
    PrintDrawing(AppContext &ctx, const ExportFills &fills);

    // Everything drawn, outlines and line widths included, in sheet units.
    QRectF bounds() const { return bounds_; }
    // The printed height at 100 % of the smallest text, in points; 0 when
    // there is no text.
    double smallest_text() const { return smallest_text_; }
    // Paints the items that reach into `area` (sheet units) in the
    // painter's coordinates, which are sheet units.
    void paint(QPainter &painter, const QRectF &area) const;

  private:
    Canvas canvas_;
    QRectF bounds_;
    double smallest_text_ = 0;
};

#pragma once

#include "app/zoom_steps.h"

#include <QPointF>

class Canvas;
class CanvasView;
class ChartDocument;

// The zoom commands of the sheet view. Zooming changes only how the view
// shows the sheet: no canvas item is drawn anew, and the chart, its file and
// its drawings stay as they are.
class SheetZoom
{
  public:
    SheetZoom(const ChartDocument &doc, Canvas &canvas) : doc_(doc), canvas_(canvas) {}
    // The view the commands act on, set once the window has built it.
    void set_view(CanvasView *view) { view_ = view; }

    // One step in or out, or back to 100 %, keeping the view's centre.
    void zoom_in();
    void zoom_out();
    void actual_size();
    // The step given as a percentage, keeping the view's centre.
    void set_percent(int percent);
    // The whole chart (the whole sheet while it is empty) in the window, at
    // the largest step up to 100 % where it fits, centred.
    void whole_chart();
    // A turn of the wheel with Ctrl held at the viewport point: a step per
    // notch, the sheet point under the pointer staying under it.
    void wheel(int delta, QPointF position);

  private:
    const ChartDocument &doc_;
    Canvas &canvas_;
    CanvasView *view_ = nullptr;
    WheelNotches notches_;
};

#pragma once

#include "app/zoom_steps.h"

#include <QPointF>

struct AppContext;

// The zoom commands of the sheet view. Zooming changes only how the view
// shows the sheet: no canvas item is drawn anew, and the chart, its file and
// its drawings stay as they are.
class SheetZoom
{
  public:
    explicit SheetZoom(AppContext &ctx) : ctx_(ctx) {}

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
    AppContext &ctx_;
    WheelNotches notches_;
};

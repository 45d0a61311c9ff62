#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// The zoom levels of the sheet view, as percentages: 25 to 400.
const std::vector<int> &zoom_steps();

// The zoom as a factor and as the window shows it ("50%").
double zoom_factor(int percent);
QString zoom_text(double factor);

// The step `steps` places above (below, when negative) the zoom, held at the
// smallest and largest step. From a zoom between two steps, one step up is
// the step above it and one down the step below it.
double zoom_step(double factor, int steps);

// The largest step at which the area fits the viewport; the smallest step
// when it fits at none.
double zoom_to_fit(const QSizeF &area, const QSizeF &viewport);

// Parts of a wheel notch turned into whole notches: fine wheels and touchpads
// report a notch in parts, which add up until they make one.
class WheelNotches
{
  public:
    // The whole notches (positive away from the user) that the delta (120 a
    // notch) completes.
    int add(int delta);

  private:
    int pending_ = 0;
};

#pragma once

#include <QString>
#include <optional>

// The toolkit button that opens context menus: 2 on macOS ("Darwin"), 3
// elsewhere. Boxes, lines, memos and the sheet all bind this one.
int context_button(const QString &os);

// A wheel step as the sheet scrolls it: units > 0 move the view toward larger
// sheet coordinates (down, or right when horizontal).
struct WheelScroll {
    int units = 0;
    bool horizontal = false;
};

// The scroll for a wheel event of `delta` (120 per notch, positive when the
// wheel turns away from the user) with or without Shift; nothing on systems
// where the wheel is not bound. Only whole notches count.
std::optional<WheelScroll> wheel_scroll(const QString &os, int delta, bool shift);

// The sheet's wheel over a run of events. On Linux the X server makes one
// press of button 4 or 5 out of every 120 of delta, so the parts of a notch
// that fine wheels and touchpads report add up until they make one; the
// other systems take each event by itself.
class WheelScroller
{
  public:
    explicit WheelScroller(QString os) : os_(std::move(os)) {}

    std::optional<WheelScroll> scroll(int delta, bool shift);

  private:
    QString os_;
    int pending_ = 0; // delta not yet turned into units, on Linux
    bool pending_shift_ = false;
};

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
// where the wheel is not bound.
std::optional<WheelScroll> wheel_scroll(const QString &os, int delta, bool shift);

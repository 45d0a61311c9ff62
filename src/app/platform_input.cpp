#include "app/platform_input.h"

int context_button(const QString &os)
{
    return os == QStringLiteral("Darwin") ? 2 : 3;
}

std::optional<WheelScroll> wheel_scroll(const QString &os, int delta, bool shift)
{
    int units = 0;
    if (os == QStringLiteral("Linux")) {
        // One unit per wheel event, as the X server's buttons 4 and 5 give.
        units = delta > 0 ? -1 : (delta < 0 ? 1 : 0);
    } else if (os == QStringLiteral("Windows") || os == QStringLiteral("Darwin")) {
        // Whole notches only: a partial turn scrolls nothing. Turning the
        // wheel away from the user scrolls up (or left), as on Linux.
        units = -(delta / 120);
    } else {
        return std::nullopt;
    }
    return WheelScroll{units, shift};
}

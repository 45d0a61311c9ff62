#include "state/platform_input.h"

int context_button(const QString &os)
{
    return os == QStringLiteral("Darwin") ? 2 : 3;
}

std::optional<WheelScroll> wheel_scroll(const QString &os, int delta, bool shift)
{
    if (os != QStringLiteral("Linux") && os != QStringLiteral("Windows") &&
        os != QStringLiteral("Darwin"))
        return std::nullopt;
    // Whole notches only: a partial turn scrolls nothing. Turning the wheel
    // away from the user scrolls up (or left) on every system.
    return WheelScroll{-(delta / 120), shift};
}

std::optional<WheelScroll> WheelScroller::scroll(int delta, bool shift)
{
    if (os_ != QStringLiteral("Linux"))
        return wheel_scroll(os_, delta, shift);
    // Shift changes the buttons' meaning: a part turn made without it does
    // not count toward one made with it.
    if (shift != pending_shift_)
        pending_ = 0;
    pending_shift_ = shift;
    pending_ += delta;
    const std::optional<WheelScroll> step = wheel_scroll(os_, pending_, shift);
    pending_ %= 120;
    return step;
}

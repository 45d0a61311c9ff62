#include "app/zoom_steps.h"

#include <algorithm>
#include <cmath>

namespace
{

// Zooms that differ by less than this are the same step.
constexpr double same = 1e-9;

} // namespace

const std::vector<int> &zoom_steps()
{
    static const std::vector<int> steps{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 200, 300, 400};
    return steps;
}

double zoom_factor(int percent)
{
    return percent / 100.0;
}

QString zoom_text(double factor)
{
    return QString::number(std::lround(factor * 100)) + QStringLiteral("%");
}

double zoom_step(double factor, int steps)
{
    const std::vector<int> &all = zoom_steps();
    const int last = int(all.size()) - 1;
    // The first step not below the zoom, and whether the zoom is that step.
    int at = 0;
    while (at <= last && zoom_factor(all[at]) < factor - same)
        ++at;
    const bool on_step = at <= last && std::abs(zoom_factor(all[at]) - factor) <= same;
    int target = at + steps;
    if (steps > 0 && !on_step)
        --target;
    return zoom_factor(all[std::clamp(target, 0, last)]);
}

double zoom_to_fit(const QSizeF &area, const QSizeF &viewport)
{
    const std::vector<int> &all = zoom_steps();
    for (auto step = all.rbegin(); step != all.rend(); ++step) {
        const double factor = zoom_factor(*step);
        if (area.width() * factor <= viewport.width() &&
            area.height() * factor <= viewport.height())
            return factor;
    }
    return zoom_factor(all.front());
}

int WheelNotches::add(int delta)
{
    // A turn the other way drops what the last direction left over.
    if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0))
        pending_ = 0;
    pending_ += delta;
    const int notches = pending_ / 120;
    pending_ %= 120;
    return notches;
}

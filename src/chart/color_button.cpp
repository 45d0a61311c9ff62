/*
 * Writes a colour's text on a button and picks the ground behind it by comparing the colour's
 * contrast with white and with black.
 */
#include "chart/color_button.h"

#include "canvas/canvas_color.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace
{

// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double luminance(const QColor &color)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

double contrast_ratio(const QColor &a, const QColor &b)
{
    // The larger luminance goes on top, so the order of the arguments does not matter, and the
    // 0.05 keeps the divisor above zero for black.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void show_color_on_button(QPushButton *button, const QString &color)
{
    QColor shown = canvas_color(color);
    if (!shown.isValid())
        shown = Qt::black;
    const QColor white(Qt::white), black(Qt::black);
    // "#ffffcc" has a luminance of about 0.97, which gives 1.03 against white and 20.4 against
    // black, so its ground is black. A tie goes to white.
    const QColor ground =
        contrast_ratio(shown, white) >= contrast_ratio(shown, black) ? white : black;
    button->setText(color);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background-color: %2; border: 1px solid gray; "
                       "border-radius: 2px; padding: 2px; }")
            .arg(shown.name(), ground.name()));
}

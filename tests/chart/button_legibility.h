#pragma once

#include "canvas/canvas_color.h"
#include "chart/color_button.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <map>

// How a colour button reads as drawn: the contrast of its colour against
// the button's background (the colour of most of its pixels), and whether
// some pixel shows the colour itself (its text).
struct ButtonLegibility {
    double contrast = 0;
    bool colour_drawn = false;
};

inline ButtonLegibility legibility(QPushButton *button)
{
    const QColor colour = canvas_color(button->text());
    button->ensurePolished();
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    ButtonLegibility seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++counts[pixel.rgb()];
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                24)
                seen.colour_drawn = true;
        }
    }
    QRgb ground = 0;
    int most = -1;
    for (const auto &[rgb, count] : counts) {
        if (count > most) {
            most = count;
            ground = rgb;
        }
    }
    seen.contrast = contrast_ratio(colour, QColor::fromRgb(ground));
    return seen;
}

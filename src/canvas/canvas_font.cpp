/*
 * Makes Qt fonts from canvas fonts, sized in pixels rather than points.
 */
#include "canvas/canvas_font.h"

int points_to_pixels(int points)
{
    // Whole-number division drops the fraction: 12 points give 16 pixels, 10 give 13.
    return points * 96 / 72;
}

QFont to_qfont(const CanvasFont &font)
{
    QFont f(font.family);
    f.setPixelSize(std::max(1, points_to_pixels(font.size)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

#pragma once

#include "canvas/canvas_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

// One font of the canvas's texts with the widths measured in it. A chart
// draws its texts a character per item, in a handful of fonts, so each
// character is measured once instead of once per item.
class TextFont
{
  public:
    explicit TextFont(const CanvasFont &font);

    const CanvasFont &key() const { return key_; }
    const QFont &font() const { return font_; }
    // A line is exactly one pixel size high, whatever the font's own ascent
    // and descent.
    double line_height() const { return font_.pixelSize(); }
    // From a line's top to the baseline: the glyphs' em box fitted into the
    // line at the font's share of ascent.
    double baseline() const { return baseline_; }
    // Advance width of the widest line of the text.
    double width(const QString &text);

  private:
    double line_width(const QString &line);
    double char_width(char16_t code);

    CanvasFont key_;
    QFont font_;
    QFontMetricsF metrics_;
    double baseline_ = 0;
    QHash<QString, double> widths_;
    // Widths of single characters by their code, in pages of 256 codes made
    // as they are first met; a width not measured yet is negative.
    using WidthPage = std::array<double, 256>;
    std::array<std::unique_ptr<WidthPage>, 256> char_widths_;
};

// The fonts met so far; a font once handed out stays at its address.
class TextFonts
{
  public:
    TextFont &of(const CanvasFont &font);

  private:
    std::vector<std::unique_ptr<TextFont>> fonts_;
    TextFont *last_ = nullptr; // the items drawn in a row mostly share a font
};

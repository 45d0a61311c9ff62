#include "canvas/text_metrics.h"

#include <algorithm>

namespace
{

// Typed texts are measured too; past this many the remembered widths start
// afresh rather than grow with every memo ever written.
constexpr qsizetype max_remembered = 1 << 16;

} // namespace

TextFont::TextFont(const CanvasFont &font) : key_(font), font_(to_qfont(font)), metrics_(font_)
{
    const double line = font_.pixelSize();
    const double total = metrics_.ascent() + metrics_.descent();
    baseline_ = total > 0 ? line * metrics_.ascent() / total : line;
}

double TextFont::line_width(const QString &line)
{
    auto found = widths_.constFind(line);
    if (found != widths_.constEnd())
        return *found;
    if (widths_.size() >= max_remembered)
        widths_.clear();
    const double width = metrics_.horizontalAdvance(line);
    widths_.insert(line, width);
    return width;
}

double TextFont::width(const QString &text)
{
    if (!text.contains(u'\n'))
        return line_width(text);
    double widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, line_width(line));
    return widest;
}

TextFont &TextFonts::of(const CanvasFont &font)
{
    for (const auto &known : fonts_)
        if (known->key() == font)
            return *known;
    fonts_.push_back(std::make_unique<TextFont>(font));
    return *fonts_.back();
}

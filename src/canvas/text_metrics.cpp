/*
 * Measures text in a font and remembers the widths. TextFonts hands out one TextFont per distinct
 * font; its width() sends a single character to a paged table and longer text, line by line, to a
 * hash.
 */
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
    // The ascent's share of the pixel size: ascent 15 and descent 5 at size 16 put the baseline at
    // 12.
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

double TextFont::char_width(char16_t code)
{
    // The high byte picks the page, made on first use, the low byte the entry: U+0416 is entry
    // 0x16 of page 4. A negative width means not measured yet.
    std::unique_ptr<WidthPage> &page = char_widths_[code >> 8];
    if (!page) {
        page = std::make_unique<WidthPage>();
        page->fill(-1);
    }
    double &width = (*page)[code & 0xff];
    if (width < 0)
        width = metrics_.horizontalAdvance(QString(QChar(code)));
    return width;
}

double TextFont::width(const QString &text)
{
    if (text.size() == 1 && text.front() != u'\n')
        return char_width(text.front().unicode());
    if (!text.contains(u'\n'))
        return line_width(text);
    double widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, line_width(line));
    return widest;
}

TextFont &TextFonts::of(const CanvasFont &font)
{
    if (last_ && last_->key() == font)
        return *last_;
    auto known = std::find_if(fonts_.begin(), fonts_.end(),
                              [&font](const auto &f) { return f->key() == font; });
    if (known == fonts_.end()) {
        // Each font is held by pointer, so last_ and references handed out stay valid when the
        // list grows.
        fonts_.push_back(std::make_unique<TextFont>(font));
        known = std::prev(fonts_.end());
    }
    last_ = known->get();
    return *last_;
}

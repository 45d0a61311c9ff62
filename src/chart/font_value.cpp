/*
 * Converts a canvas font to its stored tuple and back; a bold font of size 12 becomes (family, 12,
 * "bold").
 */
#include "chart/font_value.h"

#include "chart/state_text.h"

Value font_value(const CanvasFont &font)
{
    ValueList items{font.family, font.size};
    if (font.bold)
        items.emplace_back("bold");
    if (font.italic)
        items.emplace_back("italic");
    return Value::tuple(std::move(items));
}

CanvasFont font_from(const Value &description)
{
    CanvasFont font;
    font.family = state_text(description[0]);
    font.size = int(description[1].to_int());
    // The style words may stand in either order from index 2 on, and other words are passed over.
    for (std::size_t i = 2; i < description.size(); ++i) {
        font.bold = font.bold || description[i].text_equals("bold");
        font.italic = font.italic || description[i].text_equals("italic");
    }
    return font;
}

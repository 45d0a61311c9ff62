/*
 * Turns the looks of a person box into a nested list and back. from_record and record match each
 * other by position alone, so the order of groups and colours must change in both together, and a
 * list written in the old order would then be misread.
 */
#include "chart/box_style.h"

#include "chart/kinbox_values.h"

namespace
{

constexpr std::size_t outline_group = 5;

Value diagonal_group(const BoxStyle &style)
{
    return ValueList{style.diag_kind, style.diag_width, to_value(style.diag_dash),
                     style.diag_color};
}

void take_diagonal(BoxStyle &style, const Value &group)
{
    style.diag_kind = int(group[0].to_int());
    style.diag_width = int(group[1].to_int());
    style.diag_dash = to_int_list(group[2]);
    style.diag_color = group[3].as_text();
}

} // namespace

BoxStyle BoxStyle::from_record(const Value &groups)
{
    BoxStyle style;
    // A text is put together from two places: text 2 takes its size, bold and italic from
    // groups[2] and its colour from colours[2] of group 5 + 1 = 6.
    const Value &colours = groups[outline_group + 1];
    for (std::size_t i = 0; i < style.texts.size(); ++i) {
        const Value &text = groups[i];
        style.texts[i] = {int(text[0].to_int()), int(text[1].to_int()), int(text[2].to_int()),
                          colours[i].as_text()};
    }
    const Value &outline = groups[outline_group];
    style.outline_dash = to_int_list(outline[0]);
    style.outline_width = int(outline[1].to_int());
    style.outline_color = colours[5].as_text();
    style.bg_color = colours[6].as_text();
    take_diagonal(style, groups[outline_group + 2]);
    return style;
}

Value BoxStyle::record() const
{
    ValueList groups;
    ValueList colours;
    for (const BoxTextStyle &text : texts) {
        groups.push_back(ValueList{text.size, text.bold, text.italic});
        colours.push_back(text.color);
    }
    groups.push_back(ValueList{to_value(outline_dash), outline_width});
    colours.push_back(outline_color);
    colours.push_back(bg_color);
    // The colours gathered above are pushed only now, because pushing them before the outline
    // would move it off index 5.
    groups.push_back(Value(std::move(colours)));
    groups.push_back(diagonal_group(*this));
    return Value(std::move(groups));
}

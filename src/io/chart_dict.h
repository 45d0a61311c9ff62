#pragma once

#include "io/value.h"

#include <QString>
#include <cstdint>
#include <optional>

// The parts of a chart file's dictionary that opening a chart takes, after
// the checks that come before anything of the current chart changes.
struct ChartDict {
    // The list of registry entries [chart object, canvas item id, absolute
    // id], shared with the value read.
    Value kinboxlist;
    std::int64_t absidnow = 1;
    std::optional<QString> dispfontname;
    // Each present only when the file has it; the sheet size is taken only
    // when both are present.
    std::optional<std::int64_t> xmax;
    std::optional<std::int64_t> ymax;
    // The 8 groups of the box style record, when the file has them, with
    // booleans stored as the integers 0 and 1.
    std::optional<Value> boxstyles;
    // The file of the chart that a backup or recovery copy was made of, when
    // it had one and the copy names it; a text, else left out.
    std::optional<QString> filepathname;

    bool has_sheet_size() const { return xmax.has_value() && ymax.has_value(); }
};

struct ChartDictCheck {
    ChartDict chart;
    // Empty when the value is a chart dictionary; otherwise what is wrong.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Checks a value read from a chart file: a dictionary with "kinboxlist" (a
// list of [chart object, integer, integer]) and "absidnow" (an integer), and,
// when present, "dispfontname" (a text), "xmax" and "ymax" (positive
// integers) and "boxstyles" (the 8 groups of the box style record). A text
// under "filepathname" is taken; other keys are ignored.
ChartDictCheck check_chart_dict(const Value &value);

// Whether the value has the layout of the box style record: sizes with bold
// and italic flags for the five texts, the outline's dash pattern and width,
// seven colours, and the diagonal kind, width, dash pattern and colour. A
// boolean counts as the integer 0 or 1 anywhere in it.
bool is_box_style_record(const Value &value);

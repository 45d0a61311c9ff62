#pragma once

#include "io/value.h"

#include <QAnyStringView>
#include <QString>
#include <cstdint>
#include <span>

// What a stored attribute of a chart object may hold.
enum class AttributeKind : std::uint8_t {
    Tag,             // the class's kind tag: "box", "line" or "memo"
    Text,            // any text
    Integer,         // any integer
    Flag,            // integer 0 or 1
    DiagonalKind,    // integer 0 to 3
    Boolean,         // true or false
    Number,          // integer or float
    IntegerList,     // list of integers
    NumberList,      // list of numbers
    Rectangle,       // list of 4 numbers
    DragRectangle,   // list of 0 or 4 numbers
    Point,           // list of 2 numbers
    Route,           // list of numbers, even count, at least 4
    IdPair,          // list of 2 integers
    LineKind,        // "fuhu" or "oyako"
    Columns,         // list of texts, or the empty text
    Font,            // tuple: family, size, then "bold" if bold, then "italic" if italic
    SegmentTarget,   // "x" or "y" and an integer, as list or tuple
    OptionalInteger, // integer or none
    Bytes,           // byte string
};

// What reading does when a state lacks the attribute.
enum class WhenMissing : std::uint8_t {
    LoadError, // the state is refused
    EmptyList, // the attribute is set to an empty list
    False,     // the attribute is set to false
    None,      // the attribute is set to none
    Absent,    // the attribute stays absent (set only by interaction, or an
               // optional attribute written only when it is set)
};

struct ChartAttribute {
    const char *name;
    AttributeKind kind;
    WhenMissing missing;
};

// One of the three classes of chart object with its attributes in the order
// in which a new object first sets them. The attributes that interaction
// sets and the optional ones (WhenMissing::Absent) come last.
struct ChartClass {
    const char *name;
    const char *tag;
    std::span<const ChartAttribute> attributes;
};

const ChartClass &kinbox_class();
const ChartClass &setsuzoku_class();
const ChartClass &memotext_class();
// The class of that name, or null.
const ChartClass *find_chart_class(QAnyStringView name);

// Whether the value is of the attribute's kind or one that reads as it.
bool attribute_accepts(const ChartClass &cls, const ChartAttribute &attribute, const Value &value);
// The value a missing attribute takes; none for Absent and LoadError.
Value missing_value(const ChartAttribute &attribute);
// Description of a kind for messages, such as "a list of 4 numbers".
const char *describe_kind(AttributeKind kind);

// Checks a state dictionary against the class's table. On success the
// result holds every attribute of the table that a new object sets (defaults
// filled in), in table order, followed by the interaction attributes present,
// in their order; names not in the table are dropped. Values are stored in
// their listed kind: a boolean where an integer or a number is listed (as
// earlier versions stored flags) becomes 0 or 1, an integer 0 or 1 where a
// boolean is listed becomes false or true, and a font's "italic" "bold"
// becomes "bold" "italic". On failure `error` says which attribute is missing
// or of the wrong kind.
struct CheckedState {
    Value state;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CheckedState check_chart_state(const ChartClass &cls, const Value &state_dict);

/*
 * Turns a value read from a chart file into a ChartDict, or into a message saying what is wrong.
 * check_chart_dict() tests the two required keys first, then the optional ones, and stops at the
 * first fault. It works on a result of its own, so a refusal hands out no half-filled chart. The
 * objects in the registry are checked only for their class here, not for their attributes.
 */
#include "io/chart_dict.h"

namespace
{

// Files of earlier versions of this program may store the bold and italic
// flags as the booleans true and false. They count as the integers 1 and 0.
bool is_integer(const Value &v)
{
    return v.is_int() || v.is_bool();
}

bool is_int_list(const Value &v)
{
    if (!v.is_list())
        return false;
    for (const Value &item : v.items()) {
        if (!is_integer(item))
            return false;
    }
    return true;
}

bool is_flag(const Value &v)
{
    // The kind test must come first, so that to_int() is asked only of integers and booleans.
    return is_integer(v) && (v.to_int() == 0 || v.to_int() == 1);
}

// A box style record with its booleans made integers. The record nests
// three levels at most, so the recursion stays shallow.
Value with_integers(const Value &v)
{
    if (v.is_bool())
        return Value(v.to_int());
    // Texts and integers are returned as they are; only lists are rebuilt. The record [[12, true,
    // false], ...] thus becomes [[12, 1, 0], ...].
    if (!v.is_list())
        return v;
    ValueList items;
    items.reserve(v.size());
    for (const Value &item : v.items())
        items.push_back(with_integers(item));
    return Value(std::move(items));
}

bool is_registry_entry(const Value &entry)
{
    // The two numbers must be true integers; a boolean is not taken for one here, unlike in the
    // box style record. The size is tested before the items are read.
    if (!entry.is_list() || entry.size() != 3 || !entry[1].is_int() || !entry[2].is_int())
        return false;
    const Value &object = entry[0];
    return object.is_object_of("Kinbox") || object.is_object_of("Setsuzoku") ||
           object.is_object_of("MemoText");
}

QString kind_name(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::None:
        return QStringLiteral("none");
    case Value::Kind::Bool:
        return QStringLiteral("a boolean");
    case Value::Kind::Int:
        return QStringLiteral("an integer");
    case Value::Kind::Float:
        return QStringLiteral("a float");
    case Value::Kind::Text:
        return QStringLiteral("a text");
    case Value::Kind::Bytes:
        return QStringLiteral("a byte string");
    case Value::Kind::List:
        return QStringLiteral("a list");
    case Value::Kind::Tuple:
        return QStringLiteral("a tuple");
    case Value::Kind::Dict:
        return QStringLiteral("a dictionary");
    case Value::Kind::Object:
        return QStringLiteral("a %1 object").arg(v.class_name());
    }
    return QString();
}

ChartDictCheck refused(QString error)
{
    // `chart` keeps its defaults, so callers must look at ok() before using it.
    ChartDictCheck check;
    check.error = std::move(error);
    return check;
}

} // namespace

bool is_box_style_record(const Value &value)
{
    if (!value.is_list() || value.size() != 8)
        return false;
    // Groups 0 to 4 each hold a size and two flags. [12, 1, 0] and [12, true, false] pass, [12, 2,
    // 0] does not. The size may be any integer, even zero or negative.
    for (std::size_t i = 0; i < 5; ++i) {
        const Value &group = value[i];
        if (!group.is_list() || group.size() != 3 || !is_integer(group[0]) || !is_flag(group[1]) ||
            !is_flag(group[2]))
            return false;
    }
    const Value &outline = value[5];
    // The dash pattern may be an empty list, since is_int_list() finds nothing to refuse in it.
    if (!outline.is_list() || outline.size() != 2 || !is_int_list(outline[0]) ||
        !is_integer(outline[1]))
        return false;
    const Value &colours = value[6];
    if (!colours.is_list() || colours.size() != 7)
        return false;
    // Colours need only be texts; whether they name a colour is not tested.
    for (const Value &colour : colours.items()) {
        if (!colour.is_text())
            return false;
    }
    const Value &diagonal = value[7];
    // The size test guards the four reads after it, and the kind test of item 0 guards its range
    // test.
    return diagonal.is_list() && diagonal.size() == 4 && is_integer(diagonal[0]) &&
           diagonal[0].to_int() >= 0 && diagonal[0].to_int() <= 3 && is_integer(diagonal[1]) &&
           is_int_list(diagonal[2]) && diagonal[3].is_text();
}

ChartDictCheck check_chart_dict(const Value &value)
{
    if (!value.is_dict())
        return refused(QStringLiteral("the value is %1, not a dictionary").arg(kind_name(value)));
    const ValueDict &dict = value.dict();
    const Value *kinboxlist = dict.find("kinboxlist");
    const Value *absidnow = dict.find("absidnow");
    // Both required keys are looked for before either value is examined, so a missing "absidnow"
    // is reported ahead of a bad "kinboxlist".
    if (!kinboxlist)
        return refused(QStringLiteral("the dictionary has no \"kinboxlist\""));
    if (!absidnow)
        return refused(QStringLiteral("the dictionary has no \"absidnow\""));

    ChartDictCheck check;
    ChartDict &chart = check.chart;
    if (!kinboxlist->is_list())
        return refused(
            QStringLiteral("\"kinboxlist\" is %1, not a list").arg(kind_name(*kinboxlist)));
    // One bad entry refuses the whole chart; an empty list is accepted.
    for (std::size_t i = 0; i < kinboxlist->size(); ++i) {
        if (!is_registry_entry((*kinboxlist)[i]))
            return refused(QStringLiteral("\"kinboxlist\" entry %1 is not [chart object, integer, "
                                          "integer]")
                               .arg(i));
    }
    chart.kinboxlist = *kinboxlist;
    if (!absidnow->is_int())
        return refused(
            QStringLiteral("\"absidnow\" is %1, not an integer").arg(kind_name(*absidnow)));
    chart.absidnow = absidnow->to_int();

    // From here on a missing key leaves its field unset, while a key with a wrong value refuses
    // the chart.
    if (const Value *font = dict.find("dispfontname")) {
        if (!font->is_text())
            return refused(
                QStringLiteral("\"dispfontname\" is %1, not a text").arg(kind_name(*font)));
        chart.dispfontname = font->as_text();
    }
    for (const char *key : {"xmax", "ymax"}) {
        const Value *size = dict.find(key);
        if (!size)
            continue;
        // A boolean is refused here, so true does not pass as a size of 1. A file with only one of
        // the two keys still passes, but has_sheet_size() is then false.
        if (!size->is_int() || size->to_int() <= 0)
            return refused(
                QStringLiteral("\"%1\" is not a positive integer").arg(QLatin1StringView(key)));
        (key[0] == 'x' ? chart.xmax : chart.ymax) = size->to_int();
    }
    if (const Value *styles = dict.find("boxstyles")) {
        if (!is_box_style_record(*styles))
            return refused(
                QStringLiteral("\"boxstyles\" is not the 8 groups of the box style record"));
        // Converted only after the layout has been checked, so the stored record holds integers
        // wherever flags or numbers stand.
        chart.boxstyles = with_integers(*styles);
    }
    // A value of another kind is passed over without an error, unlike the other optional keys, so
    // it cannot keep a chart from opening.
    if (const Value *origin = dict.find("filepathname"); origin && origin->is_text())
        chart.filepathname = origin->as_text();
    return check;
}

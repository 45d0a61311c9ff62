/*
 * Checks the stored state of a chart object against its class's attribute table and, where needed,
 * rebuilds it in a standard form. An AttributeIndex for each table turns a key into its table
 * position. check_chart_state() looks up each entry, tests it with attribute_accepts(), then
 * either returns the given state unchanged or builds a new dictionary through in_listed_kind() and
 * missing_value(). Acceptance comes before conversion, because the conversion code relies on
 * shapes that acceptance has proved. Table positions and the order of the classes serve as
 * identities throughout.
 */
#include "io/chart_attributes.h"

#include "io/value_node.h"

#include <array>
#include <bit>
#include <vector>

namespace
{

using K = AttributeKind;
using M = WhenMissing;

// The row order of the included list becomes the table position that the index returns and
// check_chart_state() compares.
constexpr ChartAttribute kKinboxAttributes[] = {
#define CHART_ATTRIBUTE(name, kind, missing) {#name, K::kind, M::missing},
#include "io/kinbox_attributes.inc"
#undef CHART_ATTRIBUTE
};

constexpr ChartAttribute kSetsuzokuAttributes[] = {
#define CHART_ATTRIBUTE(name, kind, missing) {#name, K::kind, M::missing},
#include "io/setsuzoku_attributes.inc"
#undef CHART_ATTRIBUTE
};

constexpr ChartAttribute kMemoTextAttributes[] = {
#define CHART_ATTRIBUTE(name, kind, missing) {#name, K::kind, M::missing},
#include "io/memotext_attributes.inc"
#undef CHART_ATTRIBUTE
};

// The order here is fixed by the accessors kinbox_class(), setsuzoku_class() and memotext_class(),
// which pick by number, and by index_of(), which needs one index for each entry in the same order.
const ChartClass kClasses[] = {
    {"Kinbox", "box", kKinboxAttributes},
    {"Setsuzoku", "line", kSetsuzokuAttributes},
    {"MemoText", "memo", kMemoTextAttributes},
};

// Attribute lookup by the hash that every text already carries. The answer
// is kept with the text, and a chart's states share their attribute names,
// so that most lookups cost one load.
class AttributeIndex
{
  public:
    // The class index is a pointer difference, so `cls` must be an element of kClasses itself; a
    // copy of a ChartClass would give a meaningless number.
    explicit AttributeIndex(const ChartClass &cls) : class_index_(std::size_t(&cls - kClasses))
    {
        // A power of two lets a mask replace the modulo, and at least four slots for each name
        // leave free ones, so that every probe ends. For example, 60 attributes ask for 240 slots
        // and get 256. The value -1 marks a free slot.
        slots_.assign(std::bit_ceil(cls.attributes.size() * 4), -1);
        for (std::size_t i = 0; i < cls.attributes.size(); ++i) {
            const QByteArrayView name(cls.attributes[i].name);
            names_.push_back(name);
            std::size_t slot = text_hash(name) & (slots_.size() - 1);
            // On a collision the name goes to the next free slot, wrapping at the end; search()
            // walks the same way.
            while (slots_[slot] >= 0)
                slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = int(i);
        }
        // Counts the attributes before the first Absent one. This is right only while the Absent
        // ones stand last in the table; a later attribute with a default would be neither filled
        // in nor required.
        construction_count_ = 0;
        while (construction_count_ < cls.attributes.size() &&
               cls.attributes[construction_count_].missing != M::Absent)
            ++construction_count_;
    }

    int find(const BlobNode &key) const
    {
        // Each key keeps one remembered position for each class, since the same name may stand
        // elsewhere in another table. The type is eight bits wide, so table positions must not
        // exceed 127.
        std::int8_t &known = key.attribute_position[class_index_];
        if (known == BlobNode::kPositionUnknown)
            known = std::int8_t(search(key));
        return known;
    }

    std::size_t construction_count() const { return construction_count_; }

  private:
    int search(const BlobNode &key) const
    {
        // Starts at the slot the hash selects and steps on until the name or a free slot turns up.
        // A free slot proves the name is not in the table, because the constructor would have used
        // it. The key's stored hash must come from the same function as text_hash().
        for (std::size_t slot = key.hash & (slots_.size() - 1);;
             slot = (slot + 1) & (slots_.size() - 1)) {
            const int i = slots_[slot];
            if (i < 0)
                return -1;
            if (same_bytes(key.view(), names_[std::size_t(i)]))
                return i;
        }
    }

    std::size_t class_index_;
    std::vector<QByteArrayView> names_;
    std::vector<int> slots_;
    std::size_t construction_count_;
};

// The indexes are built together on the first call and kept until the program ends. `cls` must be
// a reference into kClasses, as the accessors and find_chart_class() return.
const AttributeIndex &index_of(const ChartClass &cls)
{
    static const std::array<AttributeIndex, 3> indexes{
        AttributeIndex(kClasses[0]), AttributeIndex(kClasses[1]), AttributeIndex(kClasses[2])};
    return indexes[std::size_t(&cls - kClasses)];
}

// An empty list passes, so callers that need items must test the size as well.
bool all_items(const Value &list, bool (*accepts)(const Value &))
{
    for (const Value &item : list.items()) {
        if (!accepts(item))
            return false;
    }
    return true;
}

// Files of earlier versions of this program did not tell booleans from
// integers: a flag kept from a check button may hold true where an integer
// is listed, and 0 or 1 where a boolean is listed. Both read as the listed
// kind (see in_listed_kind).
bool is_integer(const Value &v)
{
    return v.is_int() || v.is_bool();
}

bool is_number(const Value &v)
{
    return v.is_number() || v.is_bool();
}

bool is_zero_or_one(const Value &v)
{
    // The kind is tested first, so to_int() is asked only of integers and booleans.
    return is_integer(v) && (v.to_int() == 0 || v.to_int() == 1);
}

bool is_text(const Value &v)
{
    return v.is_text();
}

bool is_number_list(const Value &v)
{
    return v.is_list() && all_items(v, is_number);
}

bool is_style_word(const Value &v)
{
    return v.text_equals("bold") || v.text_equals("italic");
}

// Family and size, then "bold" and "italic" each at most once, in either
// order.
bool is_font(const Value &v)
{
    if (!v.is_tuple() || v.size() < 2 || v.size() > 4)
        return false;
    if (!v[0].is_text() || !is_integer(v[1]))
        return false;
    if (v.size() == 3)
        return is_style_word(v[2]);
    // Two style words that differ can only be one "bold" and one "italic", which is why
    // in_listed_kind() may write both without looking at them.
    if (v.size() == 4)
        return is_style_word(v[2]) && is_style_word(v[3]) && v[2] != v[3];
    return true;
}

// Looks one level deep, which is enough for the flat lists and tuples it is asked about.
bool holds_bool(const Value &v)
{
    for (const Value &item : v.items()) {
        if (item.is_bool())
            return true;
    }
    return false;
}

Value as_integer(const Value &v)
{
    return v.is_bool() ? Value(v.to_int()) : v;
}

// Whether an accepted value is stored otherwise than its kind is kept.
bool out_of_kind(const ChartAttribute &attribute, const Value &value)
{
    // Expects a value that attribute_accepts() has passed: the font case reads item 1 without a
    // size test, and holds_bool() needs a list or tuple.
    switch (attribute.kind) {
    case K::Boolean:
        return value.is_int();
    case K::Integer:
    case K::Flag:
    case K::DiagonalKind:
    case K::Number:
    case K::OptionalInteger:
        return value.is_bool();
    case K::IntegerList:
    case K::NumberList:
    case K::Rectangle:
    case K::DragRectangle:
    case K::Point:
    case K::Route:
    case K::IdPair:
    case K::SegmentTarget:
        return holds_bool(value);
    case K::Font:
        // With four items, "italic" in third place means the two words are in the reverse of the
        // listed order. A font with a single style word has no order to correct.
        return value[1].is_bool() || (value.size() == 4 && value[2].text_equals("italic"));
    default:
        return false;
    }
}

// An accepted value in the kind its table lists, so that the chart code and
// the writer see only integers where integers are meant, booleans where
// booleans are meant, and fonts in one order.
Value in_listed_kind(const ChartAttribute &attribute, const Value &value)
{
    // A value already in its listed kind is handed back as it is, so only the others are rebuilt.
    if (!out_of_kind(attribute, value))
        return value;
    if (attribute.kind == K::Boolean)
        return Value(value.to_int() != 0);
    // For example, ("Sans", true, "italic", "bold") becomes ("Sans", 1, "bold", "italic"), while
    // ("Sans", 12, "italic") never gets here.
    if (attribute.kind == K::Font) {
        ValueList items{value[0], as_integer(value[1])};
        if (value.size() == 3) {
            items.push_back(value[2]);
        } else if (value.size() == 4) {
            items.emplace_back("bold");
            items.emplace_back("italic");
        }
        return Value::tuple(std::move(items));
    }
    // What remains is a single boolean, or a list or tuple with booleans among its items.
    if (!value.is_list() && !value.is_tuple())
        return as_integer(value);
    ValueList items;
    items.reserve(value.size());
    for (const Value &item : value.items())
        items.push_back(as_integer(item));
    // The container keeps its type, since a segment target may be either: ("x", true) becomes the
    // tuple ("x", 1).
    return value.is_tuple() ? Value::tuple(std::move(items)) : Value(std::move(items));
}

} // namespace

const ChartClass &kinbox_class()
{
    return kClasses[0];
}

const ChartClass &setsuzoku_class()
{
    return kClasses[1];
}

const ChartClass &memotext_class()
{
    return kClasses[2];
}

const ChartClass *find_chart_class(QAnyStringView name)
{
    for (const ChartClass &cls : kClasses) {
        if (QAnyStringView::equal(name, QLatin1StringView(cls.name)))
            return &cls;
    }
    return nullptr;
}

bool attribute_accepts(const ChartClass &cls, const ChartAttribute &attribute, const Value &value)
{
    switch (attribute.kind) {
    case K::Tag:
        return value.text_equals(cls.tag);
    case K::Text:
        return value.is_text();
    case K::Integer:
        return is_integer(value);
    case K::Flag:
        return is_zero_or_one(value);
    case K::DiagonalKind:
        return is_integer(value) && value.to_int() >= 0 && value.to_int() <= 3;
    case K::Boolean:
        return value.is_bool() || is_zero_or_one(value);
    case K::Number:
        return is_number(value);
    case K::IntegerList:
        return value.is_list() && all_items(value, is_integer);
    case K::NumberList:
        return is_number_list(value);
    case K::Rectangle:
        return is_number_list(value) && value.size() == 4;
    case K::DragRectangle:
        // A drag rectangle may be empty, unlike a plain rectangle.
        return is_number_list(value) && (value.size() == 0 || value.size() == 4);
    case K::Point:
        return is_number_list(value) && value.size() == 2;
    case K::Route:
        // Lists of 4 or 6 numbers pass; 2 is too short and 5 is odd.
        return is_number_list(value) && value.size() >= 4 && value.size() % 2 == 0;
    case K::IdPair:
        return value.is_list() && value.size() == 2 && all_items(value, is_integer);
    case K::LineKind:
        return value.text_equals("fuhu") || value.text_equals("oyako");
    case K::Columns:
        // An empty list passes as well as the empty text, and neither is turned into the other.
        return (value.is_list() && all_items(value, is_text)) ||
               (value.is_text() && value.text_utf8().isEmpty());
    case K::Font:
        return is_font(value);
    case K::SegmentTarget:
        // The size is tested before the items are read, so a shorter value is refused without
        // indexing past its end.
        return (value.is_list() || value.is_tuple()) && value.size() == 2 &&
               (value[0].text_equals("x") || value[0].text_equals("y")) && is_integer(value[1]);
    case K::OptionalInteger:
        return is_integer(value) || value.is_none();
    case K::Bytes:
        return value.is_bytes();
    }
    return false;
}

Value missing_value(const ChartAttribute &attribute)
{
    switch (attribute.missing) {
    case M::EmptyList:
        return Value(ValueList());
    case M::False:
        return Value(false);
    default:
        return Value();
    }
}

const char *describe_kind(AttributeKind kind)
{
    switch (kind) {
    case K::Tag:
        return "the kind tag of the class";
    case K::Text:
        return "a text";
    case K::Integer:
        return "an integer";
    case K::Flag:
        return "an integer 0 or 1";
    case K::DiagonalKind:
        return "an integer 0 to 3";
    case K::Boolean:
        return "a boolean";
    case K::Number:
        return "a number";
    case K::IntegerList:
        return "a list of integers";
    case K::NumberList:
        return "a list of numbers";
    case K::Rectangle:
        return "a list of 4 numbers";
    case K::DragRectangle:
        return "a list of 0 or 4 numbers";
    case K::Point:
        return "a list of 2 numbers";
    case K::Route:
        return "a list of an even count of at least 4 numbers";
    case K::IdPair:
        return "a list of 2 integers";
    case K::LineKind:
        return "\"fuhu\" or \"oyako\"";
    case K::Columns:
        return "a list of texts or the empty text";
    case K::Font:
        return "a font description";
    case K::SegmentTarget:
        return "\"x\" or \"y\" and an integer";
    case K::OptionalInteger:
        return "an integer or none";
    case K::Bytes:
        return "a byte string";
    }
    return "";
}

// A first pass finds and tests every entry and decides whether the state can be kept; only if it
// cannot do later passes build a new one. A wrong kind is therefore reported before a missing
// attribute. `state_dict` must be a dictionary, as its kind is not tested here.
CheckedState check_chart_state(const ChartClass &cls, const Value &state_dict)
{
    const AttributeIndex &index = index_of(cls);
    const ValueDict &dict = state_dict.dict();
    const std::size_t count = cls.attributes.size();
    auto wrong_kind = [&cls](const ChartAttribute &attribute) {
        return CheckedState{Value(),
                            QStringLiteral("%1 attribute '%2' is not %3")
                                .arg(QLatin1StringView(cls.name), QLatin1StringView(attribute.name),
                                     QLatin1StringView(describe_kind(attribute.kind)))};
    };

    // Table position of each entry, -1 for names not in the table (kept
    // without allocating for the sixty-odd entries of a state). A state
    // written by this system holds the construction attributes in table
    // order, each in its listed kind, and nothing unknown; then it is taken
    // as it is.
    std::array<int, 96> few;
    std::vector<int> many;
    // Only a dictionary of more than 96 entries, which must contain unknown names or a larger
    // table, takes the heap array. The local array starts uninitialised; the loop below fills each
    // element that is read later.
    if (dict.size() > few.size())
        many.resize(dict.size());
    int *positions = dict.size() > few.size() ? many.data() : few.data();
    // With fewer entries than construction attributes, at least one is missing, so the state must
    // be rebuilt or refused.
    bool canonical = dict.size() >= index.construction_count();
    for (std::size_t i = 0; i < dict.size(); ++i) {
        const int position = index.find(ValueAccess::blob(dict.at(i).key));
        positions[i] = position;
        if (position < 0) {
            canonical = false;
            continue;
        }
        const ChartAttribute &attribute = cls.attributes[std::size_t(position)];
        if (!attribute_accepts(cls, attribute, dict.at(i).value))
            return wrong_kind(attribute);
        if (out_of_kind(attribute, dict.at(i).value))
            canonical = false;
        // With 3 construction attributes, entries 0, 1 and 2 must have positions 0, 1 and 2, and
        // later entries positions of 3 or more. Together with the size test above, this proves
        // that no construction attribute is missing.
        if (i < index.construction_count() ? std::size_t(position) != i
                                           : std::size_t(position) < index.construction_count())
            canonical = false;
    }
    if (canonical)
        return CheckedState{state_dict, QString()};

    // Entries arranged by table position, null where absent. The pointers lead into `dict`, which
    // stays unchanged while the new dictionary is built.
    std::vector<const ValueDict::Entry *> found(count, nullptr);
    for (std::size_t i = 0; i < dict.size(); ++i) {
        if (positions[i] >= 0)
            found[std::size_t(positions[i])] = &dict.at(i);
    }
    ValueDict checked;
    checked.reserve(count);
    for (std::size_t i = 0; i < index.construction_count(); ++i) {
        const ChartAttribute &attribute = cls.attributes[i];
        // The key from the state is reused, so the position remembered with it stays in use.
        // Absent cannot occur in this loop, because the construction attributes end before the
        // first such row.
        if (found[i]) {
            checked.set(found[i]->key, in_listed_kind(attribute, found[i]->value));
        } else if (attribute.missing == M::LoadError) {
            return CheckedState{
                Value(), QStringLiteral("%1 state lacks '%2'")
                             .arg(QLatin1StringView(cls.name), QLatin1StringView(attribute.name))};
        } else {
            checked.set(Value(attribute.name), missing_value(attribute));
        }
    }
    for (std::size_t i = 0; i < dict.size(); ++i) {
        // The cast keeps the comparison signed: as an unsigned number, the -1 of an unknown name
        // would pass as a large position.
        if (positions[i] >= int(index.construction_count())) {
            const ChartAttribute &attribute = cls.attributes[std::size_t(positions[i])];
            checked.set(dict.at(i).key, in_listed_kind(attribute, dict.at(i).value));
        }
    }
    return CheckedState{Value(std::move(checked)), QString()};
}

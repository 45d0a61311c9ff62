/*
 * Puts chart objects of the three classes through the object stream and checks what the attribute
 * tables make of their state. Most tests start from a complete sample state, change one attribute,
 * send it through round_trip and compare the result with an expected value or error text. Together
 * they pin down the order of the attributes, the defaults for absent ones, the kinds that are
 * refused and the kinds that are converted. The last test asks the tables directly, without a
 * stream. Nothing is shared between tests, as each builds its own states.
 */
#include "io/chart_attributes.h"
#include "io/object_stream.h"
#include "stream_test_support.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

// Writes an object with the given state and reads it back.
ReadResult round_trip(const char *cls, const ValueDict &state)
{
    // Nothing is checked between writing and reading, so a state with a wrong kind travels through
    // the writer and the refusal comes from the reader.
    return read_object_stream(write_object_stream(Value::object(cls, state)));
}

// Gives the names in the order in which the dictionary yields them, so comparing two such lists
// checks order as well as presence.
QStringList keys(const ValueDict &dict)
{
    QStringList names;
    for (const auto &entry : dict)
        names << entry.key.as_text();
    return names;
}

// Lists the attributes in table order. Those marked WhenMissing::Absent are left out unless asked
// for, because a state that lacks them is read without them, while the others are present after
// every successful read.
QStringList table_names(const ChartClass &cls, bool with_interaction)
{
    QStringList names;
    for (const ChartAttribute &attribute : cls.attributes) {
        if (with_interaction || attribute.missing != WhenMissing::Absent)
            names << QLatin1StringView(attribute.name);
    }
    return names;
}

// Reads one complete state of each class and demands the same value, the keys in table order and,
// on writing again, the same bytes.
TEST(ChartAttributes, CompleteStatesReadBackUnchanged)
{
    const struct {
        const char *cls;
        ValueDict state;
    } cases[] = {
        {"Kinbox", kinbox_state(1)},
        {"Setsuzoku", setsuzoku_state(2)},
        {"MemoText", memotext_state(3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        const QByteArray bytes = write_object_stream(Value::object(c.cls, c.state));
        const ReadResult result = read_object_stream(bytes);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        EXPECT_EQ(result.value, Value::object(c.cls, c.state));
        EXPECT_EQ(keys(result.value.state()), table_names(*find_chart_class(c.cls), false));
        // Bytes are compared as well as values, so opening and saving a chart object without an
        // edit must not alter what is stored.
        EXPECT_EQ(write_object_stream(result.value), bytes);
    }
}

TEST(ChartAttributes, MissingAttributesTakeTheirDefaultsInTablePlace)
{
    // One attribute to take out of a complete state, and the value the reader has to put in its
    // stead.
    struct DefaultCase {
        const char *cls;
        ValueDict state;
        const char *removed;
        Value expected;
    };
    // The default depends on the attribute: an empty list for memoids and skukei, false for the
    // flags, and none for boxid, where Value() is a real expected value and does not mean that the
    // key is absent.
    const DefaultCase cases[] = {
        {"Kinbox", kinbox_state(1), "memoids", ValueList{}},
        {"Kinbox", kinbox_state(1), "skukei", ValueList{}},
        {"Kinbox", kinbox_state(1), "edit_cancel", false},
        {"Setsuzoku", setsuzoku_state(2), "drag_flg", false},
        {"MemoText", memotext_state(3), "boxid", Value()},
        {"MemoText", memotext_state(3), "drag_flg", false},
    };
    // The case is copied, not referenced, because the loop removes an attribute from its state
    // while the table itself is const.
    for (DefaultCase c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.removed);
        const ChartClass &cls = *find_chart_class(c.cls);
        // A misspelt name would remove nothing, and the test would then pass on a state that was
        // complete all along.
        ASSERT_TRUE(c.state.remove(c.removed));
        const ReadResult result = round_trip(c.cls, c.state);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        // The stream did not hold the removed name, so its appearance at its table position shows
        // that the default is slotted in and not appended at the end.
        EXPECT_EQ(keys(result.value.state()), table_names(cls, false));
        // The pointer separates an absent key from a key that holds none, which matters for boxid,
        // and it has to be non-null before the comparison below follows it.
        const Value *value = result.value.state().find(c.removed);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(ChartAttributes, UnknownNamesAreDroppedAndInteractionKeepsItsOrder)
{
    // The state is stored backwards, with ymov before everything, an unknown name second and x
    // after everything. The reader has to restore table order for the listed attributes whatever
    // order the stream has.
    ValueDict state = kinbox_state(1);
    ValueDict shuffled;
    shuffled.set("ymov", 140);
    shuffled.set("colour_of_the_day", "red");
    // Walks from the end to the front. The iterator is stepped back before it is used, so end() is
    // never dereferenced, and an empty dictionary would skip the loop.
    for (auto it = state.end(); it != state.begin();) {
        --it;
        shuffled.set(it->key, it->value);
    }
    shuffled.set("x", 1.5);
    const ReadResult result = round_trip("Kinbox", shuffled);
    ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
    // The interaction attributes follow all the others, in the order the stream gave them: ymov
    // was stored first of all and still comes after the table's names, but ahead of x.
    const QStringList expected = table_names(kinbox_class(), false) + QStringList{"ymov", "x"};
    EXPECT_EQ(keys(result.value.state()), expected);
    EXPECT_FALSE(result.value.state().contains("colour_of_the_day"));
    EXPECT_EQ(result.value.get("ymov"), Value(140));
}

// Spoils one attribute of a sound state at a time and expects the read to fail with a message that
// names the attribute.
TEST(ChartAttributes, RefusesMissingAndWrongKinds)
{
    struct KindCase {
        const char *cls;
        const char *attribute;
        Value value; // none: remove the attribute
        const char *message;
    };
    // Marks the cases in which the attribute is taken out altogether. A stored none can therefore
    // not be tried through this table.
    Value no_value;
    // Several values lie just outside what is allowed: diagline takes 0 to 3 and is given 4,
    // zoku_bold takes 0 or 1 and is given 2, and kukei needs four numbers and is given three.
    // Others have the right look but the wrong kind, such as 1.0 for an integer, "4" among
    // numbers, or a list where a font needs a tuple. A font is also refused with no size, with
    // "bold" twice, or with "normal" as a style word.
    const KindCase cases[] = {
        {"Kinbox", "type", "line", "'type' is not the kind tag"},
        {"Kinbox", "absid", no_value, "lacks 'absid'"},
        {"Kinbox", "absid", 1.0, "'absid' is not an integer"},
        {"Kinbox", "kukei", ValueList{1, 2, 3}, "'kukei' is not a list of 4 numbers"},
        {"Kinbox", "kukei", ValueList{1, 2, 3, "4"}, "'kukei'"},
        {"Kinbox", "skukei", ValueList{1, 2}, "'skukei'"},
        {"Kinbox", "lineids", ValueList{1.0}, "'lineids' is not a list of integers"},
        {"Kinbox", "edit_cancel", 2, "'edit_cancel' is not a boolean"},
        {"Kinbox", "edit_cancel", "false", "'edit_cancel'"},
        {"Kinbox", "tate_name", "山田", "'tate_name' is not a list of texts or the empty text"},
        {"Kinbox", "tate_addr", ValueList{1}, "'tate_addr'"},
        {"Kinbox", "zoku_bold", 2, "'zoku_bold' is not an integer 0 or 1"},
        {"Kinbox", "name_italic", 1.0, "'name_italic'"},
        {"Kinbox", "diagline", 4, "'diagline' is not an integer 0 to 3"},
        {"Kinbox", "zokufont", Value::tuple({"F"}), "'zokufont' is not a font description"},
        {"Kinbox", "namefont", Value::tuple({"F", 10, "bold", "bold"}), "'namefont'"},
        {"Kinbox", "birthfont", Value::tuple({"F", 10, "normal"}), "'birthfont'"},
        {"Kinbox", "size_zoku", 10.0, "'size_zoku' is not an integer"},
        {"Kinbox", "diefont", ValueList{"F", 10}, "'diefont'"},
        {"Kinbox", "kuid", no_value, "lacks 'kuid'"},
        {"Kinbox", "x", "1", "'x' is not a number"},
        {"Setsuzoku", "type", "box", "'type' is not the kind tag"},
        {"Setsuzoku", "twoof", "kon", "'twoof' is not \"fuhu\" or \"oyako\""},
        {"Setsuzoku", "frtoids", ValueList{1, 2, 3}, "'frtoids' is not a list of 2 integers"},
        {"Setsuzoku", "linecoords", ValueList{1, 2, 3, 4, 5}, "'linecoords'"},
        {"Setsuzoku", "linecoords", ValueList{1, 2}, "'linecoords'"},
        {"Setsuzoku", "movtarget", ValueList{"z", 1}, "'movtarget'"},
        {"Setsuzoku", "keep", Value::bytes("a"), "'keep' is not a list of numbers"},
        {"MemoText", "coords", ValueList{1, 2, 3}, "'coords' is not a list of 2 numbers"},
        {"MemoText", "tatememo", " ", "'tatememo'"},
        {"MemoText", "boxid", "1", "'boxid' is not an integer or none"},
        {"MemoText", "keep", ValueList{}, "'keep' is not a byte string"},
        {"MemoText", "memo", no_value, "lacks 'memo'"},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.attribute);
        // Starting from a complete state leaves the altered attribute as the one possible cause of
        // the refusal.
        ValueDict state = std::string(c.cls) == "Kinbox"      ? kinbox_state(1)
                          : std::string(c.cls) == "Setsuzoku" ? setsuzoku_state(1)
                                                              : memotext_state(1);
        if (c.value.is_none())
            state.remove(c.attribute);
        else
            state.set(c.attribute, c.value);
        const ReadResult result = round_trip(c.cls, state);
        ASSERT_FALSE(result.ok());
        // The table holds fragments, some of them just the quoted name, so the rest of the message
        // may be reworded without breaking the test.
        EXPECT_TRUE(result.error.what.contains(QString::fromUtf8(c.message)))
            << result.error.what.toStdString();
    }
}

// The counterpart of the refusals above: unusual values which must be accepted and must come back
// equal to what was stored.
TEST(ChartAttributes, AcceptsTheLooserFormsTheTablesAllow)
{
    struct LooseCase {
        const char *cls;
        const char *attribute;
        Value value;
    };
    // Whole numbers will do where coordinates are expected, movtarget may be a list or a tuple,
    // and an empty text may stand where tate_name and tatememo otherwise hold lists. Value() for
    // boxid is stored as none here and does not remove the key.
    const LooseCase cases[] = {
        {"Kinbox", "kukei", ValueList{50, 50, 130, 200}},
        {"Kinbox", "tate_name", ""},
        {"Kinbox", "zokufont", Value::tuple({"F", 10, "italic"})},
        {"Kinbox", "namefont", Value::tuple({"F", 10, "bold", "italic"})},
        {"Kinbox", "xmov", 140},
        {"Setsuzoku", "movtarget", ValueList{"x", 2}},
        {"Setsuzoku", "movtarget", Value::tuple({"y", 0})},
        {"Setsuzoku", "keep", ValueList{1, 2.5}},
        {"MemoText", "boxid", Value()},
        {"MemoText", "tatememo", ""},
    };
    for (const LooseCase &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.attribute);
        ValueDict state = std::string(c.cls) == "Kinbox"      ? kinbox_state(1)
                          : std::string(c.cls) == "Setsuzoku" ? setsuzoku_state(1)
                                                              : memotext_state(1);
        state.set(c.attribute, c.value);
        const ReadResult result = round_trip(c.cls, state);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        EXPECT_EQ(result.value.get(c.attribute), c.value);
    }
}

// Files of earlier versions of this program may hold a boolean where an
// integer is meant and 0 or 1 where a boolean is meant, and a font's style
// words in either order. Such values read as the kind the table lists, and
// are written back so.
TEST(ChartAttributes, BooleansAndIntegersReadAsTheListedKind)
{
    // The value put in the stream and the value that has to come out of it.
    struct ListedCase {
        const char *cls;
        const char *attribute;
        Value stored;
        Value read;
    };
    // Conversion reaches into lists and tuples but touches just the elements that need it: in
    // kukei {50, true, 130.0, 200} becomes {50, 1, 130.0, 200}, with the float left a float. The
    // style words are put in the order bold, italic, so "italic", "bold" comes back turned round,
    // while a lone "italic" stays as it is.
    const ListedCase cases[] = {
        {"Kinbox", "zoku_bold", true, 1},
        {"Kinbox", "name_italic", false, 0},
        {"Kinbox", "size_zoku", true, 1},
        {"Kinbox", "diagline", true, 1},
        {"Kinbox", "kukei", ValueList{50, true, 130.0, 200}, ValueList{50, 1, 130.0, 200}},
        {"Kinbox", "lineids", ValueList{3, false}, ValueList{3, 0}},
        {"Kinbox", "zokufont", Value::tuple({"F", true}), Value::tuple({"F", 1})},
        {"Kinbox", "namefont", Value::tuple({"F", 12, "italic", "bold"}),
         Value::tuple({"F", 12, "bold", "italic"})},
        {"Kinbox", "edit_cancel", 1, true},
        {"Kinbox", "x", false, 0},
        {"Setsuzoku", "drag_flg", 0, false},
        {"Setsuzoku", "movtarget", Value::tuple({"x", true}), Value::tuple({"x", 1})},
        {"MemoText", "memo_bold", true, 1},
        {"MemoText", "is_tate", 1, true},
        {"MemoText", "empty", 0, false},
        {"MemoText", "memofont", Value::tuple({"F", 10, "italic"}),
         Value::tuple({"F", 10, "italic"})},
    };
    for (const ListedCase &c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.attribute);
        ValueDict state = std::string(c.cls) == "Kinbox"      ? kinbox_state(1)
                          : std::string(c.cls) == "Setsuzoku" ? setsuzoku_state(1)
                                                              : memotext_state(1);
        state.set(c.attribute, c.stored);
        const ReadResult result = round_trip(c.cls, state);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        EXPECT_EQ(result.value.get(c.attribute), c.read);
        // A converted value keeps its place. For x, which the sample state lacks, set() adds the
        // key, and it has to be read back where it was added.
        EXPECT_EQ(keys(result.value.state()), keys(state));
        // Writes the expected state as well and compares the bytes, which would show a boolean
        // left in place of an integer even if the two compared equal as values.
        state.set(c.attribute, c.read);
        EXPECT_EQ(write_object_stream(result.value),
                  write_object_stream(Value::object(c.cls, state)));
    }
}

// A memo's keep is read as the byte string it is; what it holds is read
// only when something uses it, so not even a damaged inner stream stops
// the outer one.
TEST(ChartAttributes, MemoKeepStaysAnOpaqueByteString)
{
    // Two levels are nested: the outer memo's keep holds a whole stream with another memo, and
    // that memo's keep holds bytes which are no stream at all.
    ValueDict inner = memotext_state(3);
    inner.set("keep", Value::bytes("not a stream"));
    ValueDict outer = memotext_state(3);
    outer.set("x", 10);
    outer.set("keep", Value::bytes(write_object_stream(Value::object("MemoText", inner))));
    const ReadResult result = round_trip("MemoText", outer);
    ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
    const Value keep = result.value.get("keep");
    ASSERT_TRUE(keep.is_bytes());
    // Reading the snapshot is a separate, explicit call. It succeeds too, since the inner keep is
    // in turn handed over as plain bytes and not parsed.
    const ReadResult snapshot = read_object_stream(keep.to_bytes());
    ASSERT_TRUE(snapshot.ok()) << snapshot.error.describe().toStdString();
    EXPECT_EQ(snapshot.value.get("keep").to_bytes(), QByteArray("not a stream"));
}

// Checks the defaults straight from the table, without a stream, and then the lookup of classes by
// name.
TEST(ChartAttributes, MissingValuesAreFreshForChartCode)
{
    for (const ChartAttribute &attribute : kinbox_class().attributes) {
        const Value v = missing_value(attribute);
        switch (attribute.missing) {
        case WhenMissing::EmptyList:
            EXPECT_EQ(v, Value(ValueList{})) << attribute.name;
            break;
        case WhenMissing::False:
            EXPECT_EQ(v, Value(false)) << attribute.name;
            break;
        // Covers the attributes whose default is none together with Absent and LoadError, for
        // which missing_value has no value to offer and gives none as well.
        default:
            EXPECT_TRUE(v.is_none()) << attribute.name;
        }
        // A default is put into the state like a loaded value, so it must pass the same kind
        // check. Absent and LoadError are left out because their none is never filled in.
        if (attribute.missing != WhenMissing::Absent &&
            attribute.missing != WhenMissing::LoadError) {
            EXPECT_TRUE(attribute_accepts(kinbox_class(), attribute, v)) << attribute.name;
        }
    }
    // Addresses are compared: the lookup must give the one shared table, not an equal copy.
    EXPECT_EQ(find_chart_class(u"Setsuzoku"), &setsuzoku_class());
    // The whole name has to match; beginning with a known class name is not enough. An unknown
    // name gives a null pointer, so callers that dereference the result directly must pass a known
    // one.
    EXPECT_EQ(find_chart_class("Kinbox2"), nullptr);
}

} // namespace

/*
 * Feeds hand-built byte streams to read_object_stream() and checks the value it returns, or the
 * offset and reason of its error. Two tables cover the operations one by one, first those that
 * succeed and then those that must be refused. Further tests cut a real chart at each length, nest
 * lists a million deep, multiply values through references and read from a device. In most cases
 * stream() puts the header and the end byte around a body that h() makes from hex digits and
 * quoted text; cases about the header or the end spell out their bytes.
 */
#include "io/object_stream.h"
#include "io/value_json.h"
#include "stream_test_support.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace
{

// `bytes` is the whole input, header and end included, so a case can also hold bytes after the
// end.
struct ReadCase {
    const char *name;
    QByteArray bytes;
    Value expected;
};

TEST(ObjectStreamReader, ReadsEveryOperation)
{
    // Equality compares contents, so two separate equal lists stand for one list that the stream
    // refers to twice.
    ValueList shared_twice{ValueList{1, 2}, ValueList{1, 2}};
    // Integer operands and lengths are little-endian, so 4D 00 01 is 256, while the float is
    // big-endian, with 40 49 first for 50.0. INT_VAR is signed: 80 00 on top of three zero bytes
    // stays positive and gives 2^31, and FE followed by nine FF is -2. The out-of-order reference
    // uses index 40 42 0F 00, one million, before index 0, so indexes need not be dense. In the
    // byte string, the text C3 A3 is U+00E3 and becomes the single byte E3.
    const ReadCase cases[] = {
        {"none", stream(h("4E")), Value()},
        {"booleans", stream(h("5D 28 88 89 65")), ValueList{true, false}},
        {"INT_U8", stream(h("4B FF")), 255},
        {"INT_U16", stream(h("4D 00 01")), 256},
        {"INT_S32", stream(h("4A FF FF FF FF")), -1},
        {"INT_VAR of no bytes", stream(h("8A 00")), 0},
        {"INT_VAR of one byte", stream(h("8A 01 FF")), -1},
        {"INT_VAR of five bytes", stream(h("8A 05 00 00 00 80 00")), std::int64_t(1) << 31},
        {"INT_VAR sign-extended beyond 8 bytes", stream(h("8A 0A FE FF FF FF FF FF FF FF FF FF")),
         -2},
        {"float", stream(h("47 40 49 00 00 00 00 00 00")), 50.0},
        {"text", stream(h("58 06 00 00 00 E7 9B B8 E7 B6 9A")), u"相続"},
        {"empty text", stream(h("58 00 00 00 00")), ""},
        {"tuples", stream(h("5D 28 29 4B 01 85 4B 01 4B 02 86 4B 01 4B 02 4B 03 87 28 74 65")),
         ValueList{Value::tuple({}), Value::tuple({1}), Value::tuple({1, 2}),
                   Value::tuple({1, 2, 3}), Value::tuple({})}},
        {"LIST_ADD", stream(h("5D 4B 01 61 4B 02 61")), ValueList{1, 2}},
        {"empty group", stream(h("5D 28 65")), ValueList{}},
        {"DICT_SET replaces in place",
         stream(h("7D 58 01 00 00 00 'a' 4B 01 73 28 58 01 00 00 00 'b' 4B 02 58 01 00 00 00 'a' "
                  "4B 03 75")),
         ValueDict{{"a", 3}, {"b", 2}}},
        {"a later group replaces in place",
         stream(h("7D 28 58 01 00 00 00 'a' 4B 01 75 28 58 01 00 00 00 'b' 4B 02 58 01 00 00 00 "
                  "'a' 4B 03 75")),
         ValueDict{{"a", 3}, {"b", 2}}},
        // Items added after REF_SET belong to what the reference gives.
        {"reference to a container filled later",
         stream(h("5D 28 5D 71 00 28 4B 01 4B 02 65 68 00 65")), shared_twice},
        {"reference filled out of order",
         stream(h("5D 28 4E 72 40 42 0F 00 4B 01 71 00 6A 40 42 0F 00 68 00 65")),
         ValueList{Value(), 1, Value(), 1}},
        {"REF_SET replaces an entry", stream(h("5D 28 4B 01 71 00 4B 02 71 00 68 00 65")),
         ValueList{1, 2, 2}},
        {"byte string",
         stream(h("63 '_codecs\nencode\n' 58 03 00 00 00 C3 A3 'a' 58 06 00 00 00 'latin1' 86 52")),
         Value::bytes("\xE3"
                      "a")},
        {"bytes after END are not read", h("80 02 4E 2E FF FF 00"), Value()},
    };
    for (const ReadCase &c : cases) {
        // Names the failing row, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const ReadResult result = read_object_stream(c.bytes);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        EXPECT_EQ(result.value, c.expected);
    }
}

// `offset` counts from the start of the stream, so with the two header bytes the first byte of a
// body is 2. `message` need only be a part of the reason.
struct ErrorCase {
    const char *name;
    QByteArray bytes;
    qint64 offset;
    const char *message;
};

TEST(ObjectStreamReader, RefusesEveryDepartureWithOffsetAndReason)
{
    // These 17 bytes follow the header, so whatever a case adds after them starts at offset 19.
    const QByteArray kinbox = h("63 '__main__\nKinbox\n'");
    // A box whose state dictionary (reference 2) is given to it again.
    const QByteArray stated_twice =
        write_object_stream(Value::object("Kinbox", kinbox_state(1))).chopped(1) + h("68 02 62 2E");
    // An offset names the operation refused or, where the stream ends too early, its end. In the
    // name line without end, the end byte is swallowed by the unfinished line, so the error lies
    // at 19, the full size. In the changed container, the inner list sits in the outer one once
    // the group closes, and the 61 at offset 13 then tries to add to it through reference 1. For
    // the second state, chopped(1) drops the end byte, and the added 62 is the last byte but one.
    const ErrorCase cases[] = {
        {"zero bytes", QByteArray(), 0, "shorter than its header"},
        {"half a header", h("80"), 1, "shorter than its header"},
        {"other version", h("80 03 4E 2E"), 0, "header"},
        {"no END", h("80 02 4E"), 3, "ends before END"},
        {"cut inside an operand", h("80 02 4D 01"), 4, "ends inside INT_U16"},
        {"unknown operation", stream(h("4E 30")), 3, "byte 0x30 is not an operation"},
        {"text longer than the stream", stream(h("58 FF FF FF FF 00")), 2,
         "a length of 4294967295 bytes with 2 bytes left"},
        {"text not UTF-8", stream(h("58 02 00 00 00 C3 28")), 2, "not valid UTF-8"},
        {"surrogate in UTF-8", stream(h("58 03 00 00 00 ED A0 80")), 2, "not valid UTF-8"},
        {"INT_VAR wider than 64 bits", stream(h("8A 09 00 00 00 00 00 00 00 00 01")), 2,
         "wider than 64 bits"},
        {"reference never filled", stream(h("68 05")), 2, "index 5 is not filled"},
        {"nothing to pop", stream(h("61")), 2, "too few values"},
        {"marker where a value is needed", stream(h("5D 28 4E 61 4E 65")), 5, "group marker"},
        {"REF_SET of a marker", stream(h("28 71 00")), 3, "group marker"},
        {"marker left at END", stream(h("4E 28")), 4, "group marker is left"},
        {"two values at END", stream(h("4E 4E")), 4, "more than one value"},
        {"no value at END", stream(QByteArray()), 2, "no value"},
        {"closing without marker", stream(h("5D 65")), 3, "no group marker"},
        {"group without container", stream(h("28 4E 65")), 4, "no container"},
        {"LIST_ADD to a tuple", stream(h("29 4E 61")), 4, "no list"},
        {"DICT_SET to a list", stream(h("5D 58 00 00 00 00 4E 73")), 9, "no dictionary"},
        {"odd group of a dictionary", stream(h("7D 28 58 00 00 00 00 75")), 9, "odd number"},
        {"key that is not a text", stream(h("7D 4B 01 4B 02 73")), 7, "not a text"},
        {"list holding itself", stream(h("5D 71 00 68 00 61")), 7, "cannot hold itself"},
        {"container changed after it was placed", stream(h("5D 71 00 28 5D 71 01 65 68 01 4E 61")),
         13, "already part of another value"},
        {"unknown name", stream(h("63 'os\nsystem\n'")), 2, "'os.system' is not accepted"},
        {"chart class in another namespace", stream(h("63 '__builtin__\nKinbox\n' 29 81")), 2,
         "is not accepted"},
        {"name line without end", stream(h("63 '__main__\nKinbox'")), 19, "ends inside NAME_REF"},
        {"class as a value", stream(kinbox), 19, "cannot be stored"},
        {"NEW_OBJECT with arguments", stream(kinbox + h("4B 01 85 81")), 22, "not the empty tuple"},
        {"NEW_OBJECT of no class", stream(h("4E 29 81")), 4, "no chart class"},
        {"object without state", stream(kinbox + h("29 81")), 21, "before it has received"},
        {"state that is not a dictionary", stream(kinbox + h("29 81 5D 62")), 22,
         "not a dictionary"},
        {"second state", stated_twice, stated_twice.size() - 2, "already has its state"},
        {"state lacking attributes", stream(kinbox + h("29 81 7D 62")), 22,
         "Kinbox state lacks 'type'"},
        {"APPLY of a text above U+00FF",
         stream(h("63 '_codecs\nencode\n' 58 03 00 00 00 E3 81 82 58 06 00 00 00 'latin1' 86 52")),
         38, "above U+00FF"},
        {"APPLY with another encoding",
         stream(h("63 '_codecs\nencode\n' 58 01 00 00 00 'a' 58 05 00 00 00 'utf-8' 86 52")), 35,
         "\"latin1\""},
        {"APPLY of a class", stream(kinbox + h("58 00 00 00 00 58 06 00 00 00 'latin1' 86 52")), 36,
         "no byte-string constructor"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = read_object_stream(c.bytes);
        ASSERT_FALSE(result.ok());
        // A refused stream must hand out no partly built value.
        EXPECT_TRUE(result.value.is_none());
        EXPECT_EQ(result.error.offset, c.offset) << result.error.describe().toStdString();
        EXPECT_TRUE(result.error.what.contains(QString::fromUtf8(c.message)))
            << result.error.what.toStdString();
    }
}

TEST(ObjectStreamReader, TruncationAnywhereIsALoadError)
{
    ValueDict chart{
        {"kinboxlist", ValueList{ValueList{Value::object("Kinbox", kinbox_state(1)), 17, 1},
                                 ValueList{Value::object("Setsuzoku", setsuzoku_state(2)), 40, 2}}},
        {"absidnow", 3},
    };
    ValueDict memo = memotext_state(3);
    // The byte string holds a complete stream of its own, so cuts also fall inside a long text and
    // in the steps that turn it into bytes.
    memo.set("keep",
             Value::bytes(write_object_stream(Value::object("MemoText", memotext_state(3)))));
    // Added in place, before the chart is written, so that all three classes are in the stream.
    chart.find_mutable("kinboxlist")->append(ValueList{Value::object("MemoText", memo), 0, 3});
    const QByteArray bytes = write_object_stream(Value(chart));
    // The uncut stream has to load, or the failures below would prove nothing about the cuts.
    ASSERT_TRUE(read_object_stream(bytes).ok());
    // Runs from no bytes at all to everything but the end byte; even a chart complete except for
    // that byte is refused.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const ReadResult result = read_object_stream(QByteArrayView(bytes).first(size));
        ASSERT_FALSE(result.ok()) << size;
        // An error may point at the end of what was given, but not beyond it.
        ASSERT_LE(result.error.offset, size) << result.error.describe().toStdString();
        ASSERT_TRUE(result.value.is_none());
    }
}

TEST(ObjectStreamReader, ReadsDeepNestingWithoutRecursion)
{
    constexpr int depth = 1'000'000;
    // Opens a million lists and then closes up with one LIST_ADD fewer: each puts the top list
    // into the one beneath it, until a single list is left.
    const QByteArray bytes = stream(QByteArray(depth, '\x5D') + QByteArray(depth - 1, '\x61'));
    ReadResult result = read_object_stream(bytes);
    ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
    const Value *v = &result.value;
    // Counts the outermost list, so the walk below ends with exactly `depth` levels when it meets
    // the innermost, empty list.
    int levels = 1;
    while (v->size() == 1) {
        v = &(*v)[0];
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // The conversion to JSON, the writer and the comparison below must cope with the same depth as
    // the reader, since one call per level could exhaust the stack.
    EXPECT_EQ(value_to_json(result.value), QByteArray(depth, '[') + QByteArray(depth, ']'));
    const QByteArray written = write_object_stream(result.value);
    const ReadResult again = read_object_stream(written);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value, result.value);
}

// A few bytes of references could otherwise stand for a billion values that
// writing or showing the value would have to walk.
TEST(ObjectStreamReader, RefusesReferencesThatMultiplyAValueBeyondTheStream)
{
    // Makes a list stored under `index` that holds a thousand references to the list stored just
    // before it. Each use costs about 2000 bytes but multiplies the values reached by a thousand.
    auto list_of_references = [](char index) {
        QByteArray body = h("5D 71") + index + h("28");
        for (int i = 0; i < 1000; ++i)
            body += h("68") + char(index - 1);
        return body + h("65");
    };
    // The list is filled before it is stored as reference 0, the one that list_of_references(1)
    // points to.
    const QByteArray thousand = h("5D 28") + QByteArray(1000, '\x4E') + h("65 71 00");
    // About 3000 bytes stand for some 1000 x 1000 values, which is still accepted.
    const QByteArray million = h("5D 28") + thousand + list_of_references(1) + h("65");
    const ReadResult shared = read_object_stream(stream(million));
    ASSERT_TRUE(shared.ok()) << shared.error.describe().toStdString();
    // The last reference must give the whole shared list, not an empty or partial one.
    EXPECT_EQ(shared.value[1][999].size(), 1000u);

    // One more layer adds only 2005 bytes but would make a billion values, so the limit has to
    // weigh what references stand for and not just the stream's size.
    const QByteArray billion =
        h("5D 28") + thousand + list_of_references(1) + list_of_references(2) + h("65");
    const ReadResult result = read_object_stream(stream(billion));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error.what.contains(u"more often than its length allows"))
        << result.error.describe().toStdString();
}

TEST(ObjectStreamReader, ReadsFromADevice)
{
    QByteArray bytes = stream(h("4B 07"));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(read_object_stream(buffer).value, Value(7));
    // Never opened, so it yields no bytes; the reader reports that as an error at offset 0.
    QBuffer closed;
    const ReadResult result = read_object_stream(closed);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.offset, 0);
}

} // namespace

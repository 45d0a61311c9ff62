/*
 * Checks the exact bytes that write_object_stream() produces, since an equal value in another
 * encoding would not do here. Expected bodies are built with h(), and stream() adds the header and
 * end byte. Much of each body consists of reference indexes: lists, dictionaries, objects, texts,
 * class names and non-empty tuples take the next free index as they are written, so one index more
 * or less shifts all that follow. The tests go from single values through the limits of groups and
 * indexes to whole charts, and end with a sink that cannot be written.
 */
#include "io/object_stream.h"
#include "stream_test_support.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace
{

// `body` leaves out the header and the end byte, which the comparison adds.
struct EncodingCase {
    const char *name;
    Value value;
    QByteArray body;
};

// How each kind of value is written, between header and end byte.
TEST(ObjectStreamWriter, EncodesEachKindAsListed)
{
    // The list takes index 0 and text i takes i + 1, so the text 254 gets 255, the last index that
    // fits the one-byte form 71. The text 255 gets 256 and needs 72 with four little-endian bytes,
    // 00 01 00 00. The reference to it at the end likewise uses the wide form 6A.
    const QByteArray two_hundred_fifty_six_texts = [] {
        QByteArray body = h("5D 71 00 28");
        for (int i = 0; i < 256; ++i) {
            const QByteArray text = QByteArray::number(i).rightJustified(3, '0');
            body += h("58 03 00 00 00") + text;
            body += i < 255 ? h("71") + char(i + 1) : h("72 00 01 00 00");
        }
        return body + h("6A 00 01 00 00 65");
    }();
    // The 257th item repeats the 256th, which forces a reference to index 256.
    const ValueList texts = [] {
        ValueList items;
        for (int i = 0; i < 256; ++i)
            items.push_back(Value(QString::number(i).rightJustified(3, u'0')));
        items.push_back(items.back());
        return items;
    }();

    // Integers take the shortest form that holds them: one byte to 255, two to 65535, four signed
    // bytes within int32, and beyond that 8A with a byte count. There 2^31 needs a fifth byte 00,
    // as its top byte 80 would otherwise read as a sign, while -2^39 fits in five bytes without an
    // extra FF. The empty tuple takes no index. Of two equal byte strings, the second refers to
    // the name and both texts of the first but builds its own tuple and result.
    const EncodingCase cases[] = {
        {"none", Value(), h("4E")},
        {"true", true, h("88")},
        {"false", false, h("89")},
        {"zero", 0, h("4B 00")},
        {"255", 255, h("4B FF")},
        {"256", 256, h("4D 00 01")},
        {"0xFFFF", 0xFFFF, h("4D FF FF")},
        {"0x10000", 0x10000, h("4A 00 00 01 00")},
        {"minus one", -1, h("4A FF FF FF FF")},
        {"int32 max", INT32_MAX, h("4A FF FF FF 7F")},
        {"int32 min", INT32_MIN, h("4A 00 00 00 80")},
        {"2^31", std::int64_t(1) << 31, h("8A 05 00 00 00 80 00")},
        {"-2^31-1", -(std::int64_t(1) << 31) - 1, h("8A 05 FF FF FF 7F FF")},
        {"-2^39", -(std::int64_t(1) << 39), h("8A 05 00 00 00 00 80")},
        {"int64 max", INT64_MAX, h("8A 08 FF FF FF FF FF FF FF 7F")},
        {"int64 min", INT64_MIN, h("8A 08 00 00 00 00 00 00 00 80")},
        {"50.0", 50.0, h("47 40 49 00 00 00 00 00 00")},
        {"-0.5", -0.5, h("47 BF E0 00 00 00 00 00 00")},
        {"empty text", "", h("58 00 00 00 00 71 00")},
        {"相続", u"相続", h("58 06 00 00 00 E7 9B B8 E7 B6 9A 71 00")},
        {"repeated text", ValueList{"x", "x"}, h("5D 71 00 28 58 01 00 00 00 'x' 71 01 68 01 65")},
        {"empty list", ValueList{}, h("5D 71 00")},
        {"one element", ValueList{1}, h("5D 71 00 4B 01 61")},
        {"two elements", ValueList{1, 2}, h("5D 71 00 28 4B 01 4B 02 65")},
        {"nested lists", ValueList{ValueList{}, ValueList{1}},
         h("5D 71 00 28 5D 71 01 5D 71 02 4B 01 61 65")},
        {"empty tuple", Value::tuple({}), h("29")},
        {"tuple of 1", Value::tuple({1}), h("4B 01 85 71 00")},
        {"tuple of 2", Value::tuple({1, 2}), h("4B 01 4B 02 86 71 00")},
        {"tuple of 3", Value::tuple({1, 2, 3}), h("4B 01 4B 02 4B 03 87 71 00")},
        {"tuple of 4", Value::tuple({1, 2, 3, 4}), h("28 4B 01 4B 02 4B 03 4B 04 74 71 00")},
        {"plain font", Value::tuple({"IPA明朝", 10}),
         h("58 09 00 00 00 'IPA' E6 98 8E E6 9C 9D 71 00 4B 0A 86 71 01")},
        {"bold italic font", Value::tuple({"F", 10, "bold", "italic"}),
         h("28 58 01 00 00 00 'F' 71 00 4B 0A 58 04 00 00 00 'bold' 71 01 58 06 00 00 00 'italic' "
           "71 02 74 71 03")},
        {"empty dictionary", ValueDict{}, h("7D 71 00")},
        {"one item", ValueDict{{"a", 1}}, h("7D 71 00 58 01 00 00 00 'a' 71 01 4B 01 73")},
        {"two items", ValueDict{{"a", 1}, {"b", 2}},
         h("7D 71 00 28 58 01 00 00 00 'a' 71 01 4B 01 58 01 00 00 00 'b' 71 02 4B 02 75")},
        {"byte string",
         Value::bytes("\xE3"
                      "a"),
         h("63 '_codecs\nencode\n' 71 00 58 03 00 00 00 C3 A3 'a' 71 01 58 06 00 00 00 'latin1' 71 "
           "02 86 71 03 52 71 04")},
        {"two byte strings", ValueList{Value::bytes("a"), Value::bytes("a")},
         h("5D 71 00 28 63 '_codecs\nencode\n' 71 01 58 01 00 00 00 'a' 71 02 58 06 00 00 00 "
           "'latin1' 71 03 86 71 04 52 71 05 68 01 68 02 68 03 86 71 06 52 71 07 65")},
        {"objects share the class reference",
         ValueList{Value::object("Kinbox", {{"a", 1}}), Value::object("Kinbox", {})},
         h("5D 71 00 28 63 '__main__\nKinbox\n' 71 01 29 81 71 02 7D 71 03 58 01 00 00 00 'a' 71 "
           "04 4B 01 73 62 68 01 29 81 71 05 7D 71 06 62 65")},
        {"257th reference", texts, two_hundred_fifty_six_texts},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_object_stream(c.value), stream(c.body));
    }
}

TEST(ObjectStreamWriter, GroupsHoldAtMostAThousandElements)
{
    struct GroupCase {
        // How many none values the list holds; each is written as one byte and takes no index,
        // which keeps the bodies easy to build.
        std::size_t count;
        QByteArray body;
    };
    auto nones = [](std::size_t n) { return QByteArray(qsizetype(n), '\x4E'); };
    // A group closes after its thousandth element, and another opens only if something is left. So
    // 1001 elements give a second group of one, though a list of just one element has no group at
    // all, and 2000 elements end without an empty third group.
    const GroupCase lists[] = {
        {1000, h("5D 71 00 28") + nones(1000) + h("65")},
        {1001, h("5D 71 00 28") + nones(1000) + h("65 28 4E 65")},
        {2000, h("5D 71 00 28") + nones(1000) + h("65 28") + nones(1000) + h("65")},
    };
    for (const GroupCase &c : lists) {
        SCOPED_TRACE(c.count);
        // A list made from a count alone holds that many none values.
        EXPECT_EQ(write_object_stream(ValueList(c.count)), stream(c.body));
    }

    ValueDict dict;
    QByteArray items;
    // 1001 keys, one more than a group takes. Padding to four digits gives each key the same
    // length prefix.
    for (int i = 0; i < 1001; ++i) {
        const QByteArray key = QByteArray::number(i).rightJustified(4, '0');
        dict.set(Value::from_utf8(key), Value());
        // The dictionary has index 0 and key i has i + 1, so the one-byte form serves up to i =
        // 254.
        items += h("58 04 00 00 00") + key + (i < 255 ? h("71") + char(i + 1) : QByteArray());
        if (i >= 255) {
            items += h("72");
            // From 256 on the index takes four little-endian bytes; two of them are enough here,
            // as the last key has 1001, written E9 03 00 00.
            const int index = i + 1;
            items += QByteArray(1, char(index & 0xFF)) + char(index >> 8) + h("00 00");
        }
        items += h("4E");
        // The item numbered 999 is the thousandth: its group ends there and a second one opens for
        // the last item.
        if (i == 999)
            items += h("75 28");
    }
    EXPECT_EQ(write_object_stream(Value(dict)), stream(h("7D 71 00 28") + items + h("75")));
}

// The six items of a chart dictionary go in one group.
TEST(ObjectStreamWriter, ChartDictionaryIsOneGroup)
{
    // Index numbers in the expected bytes run to 9 because integers take none: 2000 is just 4D D0
    // 07. The dictionary has index 0 and its keys and other values follow in the order they are
    // written.
    const Value chart(ValueDict{{"kinboxlist", ValueList{}},
                                {"absidnow", 1},
                                {"dispfontname", "F"},
                                {"xmax", 2000},
                                {"ymax", 2000},
                                {"boxstyles", ValueList{}}});
    EXPECT_EQ(write_object_stream(chart),
              stream(h("7D 71 00 28 58 0A 00 00 00 'kinboxlist' 71 01 5D 71 02"
                       " 58 08 00 00 00 'absidnow' 71 03 4B 01"
                       " 58 0C 00 00 00 'dispfontname' 71 04 58 01 00 00 00 'F' 71 05"
                       " 58 04 00 00 00 'xmax' 71 06 4D D0 07 58 04 00 00 00 'ymax' 71 07 4D D0 07"
                       " 58 09 00 00 00 'boxstyles' 71 08 5D 71 09 75")));
}

// The opening bytes of a chart of two boxes, as a listing of the format
// gives them.
TEST(ObjectStreamWriter, ChartOfTwoBoxesStartsAsListed)
{
    // Two boxes are needed, because only the second shows how the class and the attribute names
    // are referred to again.
    const Value chart(ValueDict{
        {"kinboxlist", ValueList{ValueList{Value::object("Kinbox", kinbox_state(1)), 17, 1},
                                 ValueList{Value::object("Kinbox", kinbox_state(2)), 25, 2}}},
        {"absidnow", 3},
    });
    const QByteArray bytes = write_object_stream(chart);
    // The four floats of "kukei" are 50.0, 50.0, 130.0 and 200.0. The numbers after 71 run without
    // a gap from 0 to 0D, the list under "skukei".
    const QByteArray opening =
        h("80 02 7D 71 00 28 58 0A 00 00 00 'kinboxlist' 71 01 5D 71 02 28 5D 71 03 28"
          " 63 '__main__\nKinbox\n' 71 04 29 81 71 05 7D 71 06 28"
          " 58 04 00 00 00 'type' 71 07 58 03 00 00 00 'box' 71 08"
          " 58 05 00 00 00 'absid' 71 09 4B 01"
          " 58 05 00 00 00 'kukei' 71 0A 5D 71 0B 28"
          " 47 40 49 00 00 00 00 00 00 47 40 49 00 00 00 00 00 00"
          " 47 40 60 40 00 00 00 00 00 47 40 69 00 00 00 00 00 00 65"
          " 58 06 00 00 00 'skukei' 71 0C 5D 71 0D");
    // Only the opening is compared, so later attributes of the box are not pinned down here.
    EXPECT_EQ(bytes.first(opening.size()), opening);
    // The second entry refers back to the class and the first texts.
    const qsizetype second = bytes.indexOf(h("68 04 29 81"));
    // Stops the test if the pattern is absent, because the steps below would otherwise count from
    // position -1.
    ASSERT_GT(second, 0);
    // Four bytes back lie the second entry's list, its one-byte index and the group marker, just
    // before the class reference.
    EXPECT_EQ(bytes.mid(second - 4, 2), h("5D 71"));
    // The 19 bytes end right after the 68 that begins the reference to the third attribute name.
    // Before it come references 7, 8 and 9, for "type", "box" and "absid", and the box's own
    // number 2.
    QByteArray entry = bytes.mid(second, 19);
    // Blank out the two fresh reference indexes.
    entry[5] = entry[8] = 0;
    EXPECT_EQ(entry, h("68 04 29 81 71 00 7D 71 00 28 68 07 68 08 68 09 4B 02 68"));
}

TEST(ObjectStreamWriter, ReportsAFailingSink)
{
    // A buffer that was never opened takes no bytes, and the writer must say so by returning
    // false.
    QBuffer closed;
    EXPECT_FALSE(write_object_stream(Value(1), closed));
    QBuffer open;
    // The same call on an open buffer shows that the device form returns true and writes the
    // complete stream, header and end byte included.
    open.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write_object_stream(Value(1), open));
    EXPECT_EQ(open.data(), stream(h("4B 01")));
}

} // namespace

/*
 * Checks values and dictionaries from outside: kind and content, order and lookup by key, and what
 * other holders see when one copy changes. Equality is strict about kind and order, and the later
 * tests rely on that. Freeing has no expectation of its own in the nesting test; running out of
 * stack there would crash the program.
 */
#include "io/value.h"

#include <gtest/gtest.h>

namespace
{

TEST(Value, ScalarsAndTextsKeepTheirKind)
{
    EXPECT_TRUE(Value().is_none());
    EXPECT_TRUE(Value(nullptr).is_none());
    EXPECT_TRUE(Value(true).is_bool());
    EXPECT_TRUE(Value(true).to_bool());
    EXPECT_EQ(Value(42).to_int(), 42);
    EXPECT_EQ(Value(std::int64_t(1) << 40).to_int(), std::int64_t(1) << 40);
    EXPECT_TRUE(Value(2.5).is_float());
    // An integer can be read as a double although its kind stays different.
    EXPECT_EQ(Value(7).to_double(), 7.0);
    EXPECT_EQ(Value(u"相続").as_text(), QStringLiteral("相続"));
    EXPECT_EQ(Value(QStringLiteral("相続")).text_utf8(),
              QByteArrayView("\xE7\x9B\xB8\xE7\xB6\x9A"));
    EXPECT_EQ(Value("box").as_text(), QStringLiteral("box"));
    EXPECT_TRUE(Value("box").text_equals(u"box"));
    // Malformed UTF-8 is repaired, so that the text can be written.
    EXPECT_EQ(Value::from_utf8("\xC3(").as_text(), QStringLiteral("\uFFFD("));
    // The length is given because the first byte is zero and would end a C string.
    EXPECT_EQ(Value::bytes(QByteArrayView("\x00\xFF", 2)).to_bytes(), QByteArray("\x00\xFF", 2));
    // Kinds never compare equal across each other, as a file read back
    // must be the file written.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("a"), Value::bytes("a"));
    EXPECT_NE(Value(ValueList{1}), Value::tuple({1}));
}

TEST(Value, ContainersAreCopiedOnWrite)
{
    Value list(ValueList{1, "two", 3.0});
    Value copy = list;
    copy.append(4);
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[1].as_text(), QStringLiteral("two"));
    // An index past the end gives none instead of failing.
    EXPECT_TRUE(list[9].is_none());

    Value state(ValueDict{{"type", "box"}, {"absid", 1}});
    Value object = Value::object("Kinbox", state.dict());
    // Both names refer to the same state until mutable_state() is called; the change must then
    // leave this one at absid 1.
    Value before = object;
    object.mutable_state().set("absid", 2);
    EXPECT_EQ(before["absid"].to_int(), 1);
    EXPECT_EQ(object["absid"].to_int(), 2);
    EXPECT_EQ(object.class_name(), QStringLiteral("Kinbox"));
    EXPECT_TRUE(object.is_object_of("Kinbox"));
    EXPECT_NE(object, before);
}

TEST(ValueDict, KeepsInsertionOrderAndReplacesInPlace)
{
    // Enough keys to go past the linear scan into the index.
    ValueDict dict;
    for (int i = 0; i < 100; ++i)
        dict.set(QString::number(i), i);
    // The key keeps position 0 and the count stays at 100, so the new key after it makes 101.
    dict.set(QStringLiteral("0"), "zero");
    dict.set(u"相続", 1);
    ASSERT_EQ(dict.size(), 101u);
    EXPECT_EQ(dict.at(0).value.as_text(), QStringLiteral("zero"));
    EXPECT_EQ(dict.get("57").to_int(), 57);
    EXPECT_EQ(dict.get(QLatin1StringView("99")).to_int(), 99);
    EXPECT_EQ(dict.get(u"相続").to_int(), 1);
    EXPECT_EQ(dict.find("100"), nullptr);
    // Entries behind the removed one move up: "51" goes from position 51 to 50 and must still be
    // found by its key.
    EXPECT_TRUE(dict.remove("50"));
    EXPECT_FALSE(dict.contains("50"));
    EXPECT_EQ(dict.get("51").to_int(), 51);
    EXPECT_EQ(dict.at(50).key.as_text(), QStringLiteral("51"));

    ValueDict reordered{{"b", 2}, {"a", 1}};
    EXPECT_NE(reordered, (ValueDict{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(reordered, (ValueDict{{"b", 2}, {"a", 1}}));
}

// Keys are found wherever each dictionary holds them, though dictionaries
// with another order, another size or a key removed are asked in turn.
TEST(ValueDict, KeysAreFoundInDictionariesOfDifferentOrders)
{
    std::vector<ValueDict> dicts(4);
    for (int i = 0; i < 40; ++i) {
        dicts[0].set(QString::number(i), i);
        dicts[1].set(QString::number(39 - i), 39 - i);
        if (i % 3 != 0)
            dicts[2].set(QString::number(i), i);
    }
    dicts[3] = dicts[0];
    // Removing from the copy must leave "5" in dicts[0], which the loops below check too.
    dicts[3].remove("5");
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i) {
            const QByteArray key = QByteArray::number(i);
            // One key sits at a different position in each dictionary: "7" is at 7, 32, 4 and 6. A
            // position remembered from the dictionary asked before would lead to the wrong entry.
            for (std::size_t d = 0; d < dicts.size(); ++d) {
                const Value *found = dicts[d].find(key);
                const bool present = !((d == 2 && i % 3 == 0) || (d == 3 && i == 5));
                ASSERT_EQ(found != nullptr, present) << d << " " << i;
                if (present) {
                    EXPECT_EQ(found->to_int(), i) << d;
                }
            }
        }
    }
}

TEST(Value, DeepNestingIsCopiedComparedAndFreedWithoutRecursion)
{
    constexpr int depth = 1'000'000;
    auto build = [] {
        Value v(ValueList{});
        for (int i = 0; i < depth; ++i)
            v = Value(ValueList{std::move(v)});
        return v;
    };
    // Built separately, so that their equality cannot come from shared storage.
    Value a = build();
    Value b = build();
    Value shared = a;
    EXPECT_EQ(a, b);
    // Puts the deep list into a dictionary inside an object, so that freeing it has to pass
    // through those containers as well.
    b = Value::object("Kinbox", ValueDict{{"keep", std::move(b)}});
    EXPECT_NE(a, b);
}

} // namespace

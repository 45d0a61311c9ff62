/*
 * Checks how check_chart_dict turns a loaded value into a typed chart or an error text. The tests
 * build a complete chart in memory, take out or replace one part, and look at the fields or the
 * message that result. No stream or file is involved, so what is tested is the shape of the chart
 * dictionary and its style record. The values that full_chart and box_styles return are fresh on
 * each call, which lets a test alter its own without touching another's.
 */
#include "io/chart_dict.h"
#include "stream_test_support.h"

#include <gtest/gtest.h>

namespace
{

// A sound style record of eight groups: five triples of a size and two flags, a list paired with
// an integer, seven colours, and a last group that begins with the kind of diagonal. The tests
// reach into it by position, so a change of order here has to be followed in their indexes.
Value box_styles()
{
    return ValueList{ValueList{10, 0, 0},
                     ValueList{12, 0, 0},
                     ValueList{10, 0, 0},
                     ValueList{10, 0, 0},
                     ValueList{8, 0, 0},
                     ValueList{ValueList{}, 1},
                     ValueList{"black", "black", "black", "black", "black", "black", "#E4E4E4"},
                     ValueList{0, 1, ValueList{}, "black"}};
}

// Each entry of kinboxlist is a chart object followed by two integers, the second being the
// object's id. The ids are 1 to 3 and absidnow is 4, the next one free. The unknown key is there
// to show that extra keys do not make the check fail.
ValueDict full_chart()
{
    return ValueDict{
        {"kinboxlist", ValueList{ValueList{Value::object("Kinbox", kinbox_state(1)), 17, 1},
                                 ValueList{Value::object("Setsuzoku", setsuzoku_state(2)), 40, 2},
                                 ValueList{Value::object("MemoText", memotext_state(3)), 0, 3}}},
        {"absidnow", 4},
        {"dispfontname", "IPA明朝"},
        {"xmax", 2400},
        {"ymax", 3000},
        {"boxstyles", box_styles()},
        {"unknown key", "ignored"},
    };
}

TEST(ChartDict, TakesEveryPartOfAChart)
{
    const ChartDictCheck check = check_chart_dict(Value(full_chart()));
    ASSERT_TRUE(check.ok()) << check.error.toStdString();
    EXPECT_EQ(check.chart.kinboxlist.size(), 3u);
    EXPECT_TRUE(check.chart.kinboxlist[2][0].is_object_of("MemoText"));
    EXPECT_EQ(check.chart.absidnow, 4);
    EXPECT_EQ(check.chart.dispfontname, QStringLiteral("IPA明朝"));
    EXPECT_TRUE(check.chart.has_sheet_size());
    EXPECT_EQ(*check.chart.xmax, 2400);
    EXPECT_EQ(*check.chart.ymax, 3000);
    EXPECT_EQ(check.chart.boxstyles, box_styles());
}

TEST(ChartDict, OlderChartsLackTheLaterKeys)
{
    // Of the sheet size just ymax is removed. has_sheet_size() must then be false although xmax is
    // still taken over as 2400: a size needs both numbers.
    ValueDict chart = full_chart();
    for (const char *key : {"dispfontname", "ymax", "boxstyles"})
        chart.remove(key);
    const ChartDictCheck check = check_chart_dict(Value(chart));
    ASSERT_TRUE(check.ok()) << check.error.toStdString();
    EXPECT_FALSE(check.chart.dispfontname.has_value());
    EXPECT_FALSE(check.chart.has_sheet_size());
    EXPECT_EQ(check.chart.xmax, 2400);
    EXPECT_FALSE(check.chart.boxstyles.has_value());
}

// Earlier versions of this program may have stored the flags of check
// buttons as true and false where the record has integers; they are taken
// as 1 and 0.
TEST(ChartDict, StyleRecordBooleansReadAsIntegers)
{
    // Puts booleans at four places of different depth: a flag of the first and of the fifth
    // triple, an element of the inner list, and the diagonal kind.
    Value styles = box_styles();
    styles.mutable_items()[0].mutable_items()[1] = true;
    styles.mutable_items()[4].mutable_items()[2] = false;
    styles.mutable_items()[5].mutable_items()[0] = ValueList{true, 2};
    styles.mutable_items()[7].mutable_items()[0] = true;
    ValueDict chart = full_chart();
    chart.set("boxstyles", styles);
    const ChartDictCheck check = check_chart_dict(Value(chart));
    ASSERT_TRUE(check.ok()) << check.error.toStdString();
    // Three places are changed here against four above, because false at [4][2] has to become 0,
    // which is what the sample record already holds there.
    Value expected = box_styles();
    expected.mutable_items()[0].mutable_items()[1] = 1;
    expected.mutable_items()[5].mutable_items()[0] = ValueList{1, 2};
    expected.mutable_items()[7].mutable_items()[0] = 1;
    EXPECT_EQ(check.chart.boxstyles, expected);
}

TEST(ChartDict, RefusesWhatIsNotAChart)
{
    struct Case {
        const char *name;
        Value value;
        const char *message;
    };
    // Gives a complete chart with one key replaced, or removed when the value is none. A key
    // holding none can therefore not be made with it.
    auto with = [](const char *key, Value value) {
        ValueDict chart = full_chart();
        if (value.is_none())
            chart.remove(key);
        else
            chart.set(key, value);
        return Value(chart);
    };
    // Four records with one defect each: six colours in place of seven, diagonal kind 4, a flag of
    // 2, and a size of 10.0, which is refused as a float even though it is a whole number.
    Value styles_with_bad_group = box_styles();
    styles_with_bad_group.mutable_items()[6].mutable_items().pop_back();
    Value styles_with_bad_diagonal = box_styles();
    styles_with_bad_diagonal.mutable_items()[7].mutable_items()[0] = 4;
    Value styles_with_bad_flag = box_styles();
    styles_with_bad_flag.mutable_items()[1].mutable_items()[1] = 2;
    Value styles_with_float_size = box_styles();
    styles_with_float_size.mutable_items()[2].mutable_items()[0] = 10.0;
    // An empty tuple is no substitute for a list, and 3.0 is no substitute for the id 3. The entry
    // cases use objects with an empty state, since it is the form of the entry that has to be
    // refused: one has two members in place of three, another has a float for its id. A width of 0
    // fails because sheet sizes must be positive.
    const Case cases[] = {
        {"a list", ValueList{1}, "the value is a list, not a dictionary"},
        {"an object", Value::object("Kinbox", kinbox_state(1)), "a Kinbox object"},
        {"no kinboxlist", with("kinboxlist", Value()), "no \"kinboxlist\""},
        {"no absidnow", with("absidnow", Value()), "no \"absidnow\""},
        {"kinboxlist not a list", with("kinboxlist", Value::tuple({})), "not a list"},
        {"entry of two", with("kinboxlist", ValueList{ValueList{Value::object("Kinbox", {}), 1}}),
         "entry 0 is not [chart object, integer, integer]"},
        {"entry without object", with("kinboxlist", ValueList{ValueList{1, 2, 3}}), "entry 0"},
        {"entry with a float id",
         with("kinboxlist", ValueList{ValueList{Value::object("MemoText", {}), 0, 3.0}}),
         "entry 0"},
        {"absidnow a float", with("absidnow", 4.0), "\"absidnow\" is a float"},
        {"font not a text", with("dispfontname", 12), "\"dispfontname\" is an integer"},
        {"zero width", with("xmax", 0), "\"xmax\" is not a positive integer"},
        {"height a text", with("ymax", "3000"), "\"ymax\""},
        {"seven style groups", with("boxstyles", ValueList{1, 2, 3, 4, 5, 6, 7}), "\"boxstyles\""},
        {"six colours", with("boxstyles", styles_with_bad_group), "\"boxstyles\""},
        {"diagonal kind 4", with("boxstyles", styles_with_bad_diagonal), "\"boxstyles\""},
        {"bold flag 2", with("boxstyles", styles_with_bad_flag), "\"boxstyles\""},
        {"size a float", with("boxstyles", styles_with_float_size), "\"boxstyles\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ChartDictCheck check = check_chart_dict(c.value);
        ASSERT_FALSE(check.ok());
        // Just a fragment is compared, so for the style record any refusal that names "boxstyles"
        // will do.
        EXPECT_TRUE(check.error.contains(QString::fromUtf8(c.message)))
            << check.error.toStdString();
    }
}

} // namespace

/*
 * Checks the references between chart objects: which line ends are refused by check_line_ends, and
 * what repair_chart_references sets right. The rule behind the tests is that a line's ends and a
 * memo's boxid decide, and the lists kept on the other side are brought into agreement with them.
 * Wrong ends refuse the chart; wrong lists are repaired and the changes counted. The tests share
 * one sample family, replace an entry in it and run the check before the repair.
 */
#include "io/chart_refs.h"
#include "stream_test_support.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{

ValueList ids(std::initializer_list<int> list)
{
    ValueList items;
    for (const int id : list)
        items.push_back(id);
    return items;
}

// Builds a whole kinboxlist entry, with the object first and its id last. lineids and memoids are
// the box's own side of the references.
Value box(int absid, std::initializer_list<int> lineids, std::initializer_list<int> memoids = {})
{
    ValueDict state = kinbox_state(absid);
    state.set(Value("lineids"), ids(lineids));
    state.set(Value("memoids"), ids(memoids));
    return ValueList{Value::object("Kinbox", state), 3 * absid, absid};
}

// frtoids holds the two ends; lineids holds the child lines that hang from this line. frtoids is a
// plain Value so that tests can pass something that is not a list of ids.
Value line(int absid, const char *twoof, Value frtoids, std::initializer_list<int> lineids = {})
{
    ValueDict state = setsuzoku_state(absid);
    state.set(Value("twoof"), twoof);
    state.set(Value("frtoids"), std::move(frtoids));
    state.set(Value("lineids"), ids(lineids));
    return ValueList{Value::object("Setsuzoku", state), 3 * absid, absid};
}

// A boxid of none makes a free memo, linked to no box.
Value memo(int absid, Value boxid)
{
    ValueDict state = memotext_state(absid);
    state.set(Value("boxid"), std::move(boxid));
    return ValueList{Value::object("MemoText", state), 0, absid};
}

// Spouses 1 and 2 joined by marriage line 4, child 3 hung from it by line 5,
// memo 6 linked to the wife and memo 7 free: every reference as the editor
// keeps it.
ValueList family()
{
    return {box(1, {4}), box(2, {4}, {6}), box(3, {5}), line(4, "fuhu", ids({1, 2}), {5}),
            line(5, "oyako", ids({4, 3})), memo(6, 2), memo(7, Value())};
}

// Element 0 of an entry is the chart object, whose attribute is looked up here.
const Value &state_of(const Value &kinboxlist, int index, const char *key)
{
    return kinboxlist[std::size_t(index)][0].get(key);
}

// For a sound chart the repair reports 0 changes and leaves the value equal to the copy taken
// beforehand.
TEST(ChartReferences, SoundChartPassesUnchanged)
{
    Value chart(family());
    const Value before = chart;
    EXPECT_TRUE(check_line_ends(chart).isEmpty());
    EXPECT_EQ(repair_chart_references(chart), 0);
    EXPECT_EQ(chart, before);
}

// An unsound pair of ends for one line of the family.
struct BrokenEnds {
    const char *name;
    int line; // index of the line in the family
    const char *twoof;
    ValueList frtoids;
};

// googletest calls this to show the parameter in its output. It is found through the type's
// namespace, so it has to stay in the same one as BrokenEnds.
void PrintTo(const BrokenEnds &c, std::ostream *out)
{
    *out << c.name;
}

class LineEnds : public testing::TestWithParam<BrokenEnds>
{
};

TEST_P(LineEnds, ThatCannotBeFoundRefuseTheChart)
{
    ValueList entries = family();
    const BrokenEnds &c = GetParam();
    entries[std::size_t(c.line)] =
        line(c.line + 1, c.twoof, Value(c.frtoids), c.line == 3 ? std::initializer_list<int>{5}
                                                                : std::initializer_list<int>{});
    const QString error = check_line_ends(Value(entries));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("line %1").arg(c.line + 1))) << error.toStdString();
}

// A marriage line needs two different boxes. A child line runs from a box or a marriage line to a
// box. 99 and 0 belong to no object, 4 and 5 are lines, 6 and 7 are memos, so each row breaks one
// of these rules or gives ends that are not two integer ids.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEnds,
    testing::Values(BrokenEnds{"marriage_end_missing", 3, "fuhu", ids({1, 99})},
                    BrokenEnds{"marriage_end_a_memo", 3, "fuhu", ids({6, 2})},
                    BrokenEnds{"marriage_end_a_line", 3, "fuhu", ids({1, 5})},
                    BrokenEnds{"marriage_both_ends_one_box", 3, "fuhu", ids({1, 1})},
                    BrokenEnds{"child_line_from_a_child_line", 4, "oyako", ids({5, 3})},
                    BrokenEnds{"child_line_to_a_line", 4, "oyako", ids({1, 4})},
                    BrokenEnds{"child_line_from_a_memo", 4, "oyako", ids({7, 3})},
                    BrokenEnds{"child_line_from_nothing", 4, "oyako", ids({0, 3})},
                    BrokenEnds{"one_end_only", 4, "oyako", ids({3})},
                    BrokenEnds{"ends_not_ids", 4, "oyako", ValueList{"4", "3"}}));

TEST(ChartReferences, ChildLinesHangFromBoxesOrMarriageLines)
{
    ValueList entries = family();
    entries[4] = line(5, "oyako", ids({1, 3}));
    entries[0] = box(1, {4, 5});
    entries[3] = line(4, "fuhu", ids({1, 2}));
    EXPECT_TRUE(check_line_ends(Value(entries)).isEmpty());
}

// Ids far beyond the others (a chart renumbered sparsely) are followed as
// near ones are.
TEST(ChartReferences, FarApartIdsAreFollowedAsCloseOnes)
{
    constexpr int far = 700'000'000;
    const ValueList sound = {box(1, {far - 1}), box(far, {far - 1}, {5}),
                             line(far - 1, "fuhu", ids({1, far})), memo(5, far)};
    Value chart(sound);
    EXPECT_TRUE(check_line_ends(chart).isEmpty());
    EXPECT_EQ(repair_chart_references(chart), 0);
    EXPECT_EQ(chart, Value(sound));

    ValueList damaged = sound;
    // Two faults: the far box has lost its line, and memo 6 names a box that does not exist. The
    // repair gives the box its line back and makes the memo free, hence 2 changes.
    damaged[1] = box(far, {}, {5});
    damaged.push_back(memo(6, far + 1));
    chart = Value(damaged);
    EXPECT_EQ(repair_chart_references(chart), 2);
    EXPECT_EQ(state_of(chart, 1, "lineids"), Value(ids({far - 1})));
    EXPECT_EQ(state_of(chart, 4, "boxid"), Value());

    ValueList broken = sound;
    // The same missing id that merely frees a memo refuses the chart when a line ends there.
    broken[2] = line(far - 1, "fuhu", ids({1, far + 1}));
    EXPECT_FALSE(check_line_ends(Value(broken)).isEmpty());
}

// A damaged entry, the value its attribute should have after the repair, and the number of changes
// to expect.
struct Repair {
    const char *name;
    int entry;          // index of the entry replaced
    Value replacement;  // the damaged entry
    const char *key;    // the attribute repaired
    Value repaired;     // its value afterwards
    int changes;
};

void PrintTo(const Repair &c, std::ostream *out)
{
    *out << c.name;
}

class OneSidedReferences : public testing::TestWithParam<Repair>
{
};

TEST_P(OneSidedReferences, AreSetRightAndNothingIsLost)
{
    const Repair &c = GetParam();
    ValueList entries = family();
    entries[std::size_t(c.entry)] = c.replacement;
    Value chart(entries);
    // The damage must leave the line ends sound, because the repair works out the lists of boxes
    // and lines from them.
    ASSERT_TRUE(check_line_ends(chart).isEmpty());
    EXPECT_EQ(repair_chart_references(chart), c.changes);
    EXPECT_EQ(chart.size(), entries.size());
    EXPECT_EQ(state_of(chart, c.entry, c.key), c.repaired);
    // Set right, the chart is the sound family again.
    EXPECT_EQ(repair_chart_references(chart), 0);
    // Entry 5 is memo 6, whose link is lost for good: it ends up free and box 2 stops listing it,
    // so the chart is sound but no longer equal to the family.
    if (c.entry != 5) {
        EXPECT_EQ(chart, Value(family()));
    }
}

// Each id added to or dropped from a list counts as a change. Box 3 listing 4 in place of 5 takes
// two: 4 goes, because that line joins 1 and 2, and 5 comes in. A second mention of the same id is
// dropped as one change. For memo 6 with boxid 99 the two changes are its boxid becoming none and
// box 2 losing 6 from memoids.
INSTANTIATE_TEST_SUITE_P(
    Table, OneSidedReferences,
    testing::Values(
        Repair{"box_lists_a_missing_line", 0, box(1, {4, 99}), "lineids", ids({4}), 1},
        Repair{"box_lists_a_memo_as_line", 0, box(1, {7, 4}), "lineids", ids({4}), 1},
        Repair{"box_lists_a_line_of_others", 2, box(3, {4, 5}), "lineids", ids({5}), 1},
        Repair{"box_lists_a_line_twice", 2, box(3, {5, 5}), "lineids", ids({5}), 1},
        Repair{"box_lists_another_line_instead", 2, box(3, {4}), "lineids", ids({5}), 2},
        Repair{"box_lists_its_memo_twice", 1, box(2, {4}, {6, 6}), "memoids", ids({6}), 1},
        Repair{"box_misses_its_line", 1, box(2, {}, {6}), "lineids", ids({4}), 1},
        Repair{"box_lists_a_free_memo", 1, box(2, {4}, {6, 7}), "memoids", ids({6}), 1},
        Repair{"box_misses_its_memo", 1, box(2, {4}), "memoids", ids({6}), 1},
        Repair{"marriage_misses_its_child", 3, line(4, "fuhu", ids({1, 2})), "lineids", ids({5}),
               1},
        Repair{"marriage_lists_a_box", 3, line(4, "fuhu", ids({1, 2}), {5, 3}), "lineids",
               ids({5}), 1},
        Repair{"child_line_lists_lines", 4, line(5, "oyako", ids({4, 3}), {4}), "lineids",
               ids({}), 1},
        Repair{"memo_of_a_missing_box", 5, memo(6, 99), "boxid", Value(), 2},
        Repair{"memo_of_a_line", 5, memo(6, 4), "boxid", Value(), 2}));

} // namespace

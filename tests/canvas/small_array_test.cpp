#include "canvas/small_array.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Coords = SmallArray<double, 4>;

std::vector<double> values(const Coords &a)
{
    return {a.begin(), a.end()};
}

} // namespace

// Assignments between the inline and the heap form, both ways, keep exactly
// the values assigned; copies do not share storage.
TEST(SmallArray, AssignmentsAcrossInlineAndHeapKeepTheValues)
{
    const std::vector<double> route{10, 20, 30, 20, 30, 60, 5, 6};
    Coords a{1, 2};
    EXPECT_EQ(values(a), (std::vector<double>{1, 2}));
    a.assign(route.data(), route.data() + route.size());
    EXPECT_EQ(values(a), route);
    Coords copy = a;
    a = {7, 8, 9, 10};
    EXPECT_EQ(values(a), (std::vector<double>{7, 8, 9, 10}));
    EXPECT_EQ(values(copy), route);
    copy = a;
    EXPECT_EQ(values(copy), (std::vector<double>{7, 8, 9, 10}));
    a.assign(route.data(), route.data() + route.size());
    a = Coords{3, 4};
    EXPECT_EQ(values(a), (std::vector<double>{3, 4}));
    const Coords &same = a;
    a = same;
    EXPECT_EQ(values(a), (std::vector<double>{3, 4}));
}

TEST(SmallArray, AppendGrowsAndEraseKeepsTheOrder)
{
    SmallArray<int, 2> a;
    for (int i = 0; i < 9; ++i)
        a.push_back(i);
    for (int i = 0; i < 9; ++i)
        a.push_back(a[std::size_t(i)]); // from inside the buffer while it grows
    ASSERT_EQ(a.size(), 18u);
    EXPECT_EQ(a[17], 8);
    a.erase(a.begin() + 3);
    EXPECT_EQ(a.size(), 17u);
    EXPECT_EQ(a[2], 2);
    EXPECT_EQ(a[3], 4);
    EXPECT_EQ(a[16], 8);
    a.clear();
    EXPECT_TRUE(a.empty());
}

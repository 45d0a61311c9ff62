#include "io/node_pool.h"
#include "io/value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// The resident size of this process in megabytes.
double resident_megabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Blocks whose values are all gone go back to the system; the values still
// held keep their contents, and the pool goes on handing out sound nodes.
TEST(NodePool, FreeBlocksGoBackAndHeldValuesStay)
{
    std::vector<Value> kept;
    double before_release = 0;
    {
        std::vector<Value> values;
        for (int i = 0; i < 600000; ++i)
            values.emplace_back(ValueList{i, QStringLiteral("text %1").arg(i)});
        // A few values of the first and the last blocks stay in use.
        for (int i : {0, 1, 599998, 599999})
            kept.push_back(values[std::size_t(i)]);
        before_release = resident_megabytes();
    }
    release_unused_nodes();
    EXPECT_LT(resident_megabytes(), before_release - 20);

    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0][1].as_text(), QStringLiteral("text 0"));
    EXPECT_EQ(kept[3][0].to_int(), 599999);
    EXPECT_EQ(kept[3][1].as_text(), QStringLiteral("text 599999"));

    std::vector<Value> again;
    for (int i = 0; i < 600000; ++i)
        again.emplace_back(ValueList{i, QStringLiteral("again %1").arg(i)});
    for (int i : {0, 300000, 599999})
        EXPECT_EQ(again[std::size_t(i)][1].as_text(), QStringLiteral("again %1").arg(i));
    EXPECT_EQ(kept[1][1].as_text(), QStringLiteral("text 1"));
    EXPECT_EQ(kept[2][1].as_text(), QStringLiteral("text 599998"));
}

// Blocks that keep a few values in use give back their pages that hold
// none: values kept far apart leave no block wholly free.
TEST(NodePool, PagesWithoutValuesGoBackFromBlocksThatStay)
{
    std::vector<Value> kept;
    double before_release = 0;
    {
        std::vector<Value> values;
        for (int i = 0; i < 600000; ++i)
            values.emplace_back(ValueList{i, QStringLiteral("text %1").arg(i)});
        for (std::size_t i = 0; i < values.size(); i += 20000)
            kept.push_back(values[i]);
        before_release = resident_megabytes();
    }
    release_unused_nodes();
    EXPECT_LT(resident_megabytes(), before_release - 20);

    std::vector<Value> again;
    for (int i = 0; i < 600000; ++i)
        again.emplace_back(ValueList{i, QStringLiteral("again %1").arg(i)});
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k][0].to_int(), std::int64_t(k * 20000));
        EXPECT_EQ(kept[k][1].as_text(), QStringLiteral("text %1").arg(k * 20000));
    }
    for (int i : {0, 300000, 599999})
        EXPECT_EQ(again[std::size_t(i)][1].as_text(), QStringLiteral("again %1").arg(i));
}

// Free nodes in pages that stay in use are handed out again after a
// release: the nodes of the pages that go leave the lists without cutting
// them short.
TEST(NodePool, FreeNodesBesideNodesInUseAreReusedAfterARelease)
{
    // A size no value of the other tests takes, so that its list holds only
    // this test's nodes: two to a page, a few dozen to a block.
    constexpr std::size_t size = 32 * 1024;
    std::vector<void *> nodes(200);
    for (void *&node : nodes)
        node = allocate_node(size);
    const std::size_t kept = 100;
    // The kept node's neighbours go first, so that they come last in the
    // list, behind the far nodes whose pages go back.
    for (std::size_t i = kept - 3; i <= kept + 3; ++i)
        if (i != kept)
            release_node(nodes[i], size);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (i + 3 < kept || i > kept + 3)
            release_node(nodes[i], size);
    release_unused_nodes();

    void *again = allocate_node(size);
    const auto x = reinterpret_cast<std::uintptr_t>(again);
    const auto y = reinterpret_cast<std::uintptr_t>(nodes[kept]);
    EXPECT_LT(x > y ? x - y : y - x, std::uintptr_t(128 * 1024));
    release_node(again, size);
    release_node(nodes[kept], size);
}

} // namespace

#include "io/node_pool.h"
#include "io/value.h"

#include "support/resident_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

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

// The memory of values let go with recycle_unused_nodes() stays for the
// shared blocks taken next, and the memory of shared blocks given back takes
// the values made next; release_unused_nodes() gives back what none uses.
TEST(NodePool, SharedBlocksAndValuesTakeEachOthersMemory)
{
    // The lists of values come from the general allocator: made first, so
    // that only the values' own memory is measured.
    std::vector<Value> values;
    values.reserve(600000);
    const auto fill = [&values](int count) {
        for (int i = 0; i < count; ++i)
            values.emplace_back(ValueList{i, ValueList{i, i + 1}});
    };
    constexpr int block_count = 16;
    constexpr double blocks_megabytes = block_count * double(kSharedBlockBytes) / (1 << 20);
    constexpr double slack = 8;
    const auto take_and_fill = [] {
        std::vector<void *> blocks;
        for (int i = 0; i < block_count; ++i) {
            void *block = take_shared_block();
            EXPECT_NE(block, nullptr);
            if (!block)
                break;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kSharedBlockBytes, 0u);
            std::memset(block, i + 1, kSharedBlockBytes);
            blocks.push_back(block);
        }
        return blocks;
    };

    release_unused_nodes();
    double empty = resident_megabytes();
    fill(600000);
    const double taken = resident_megabytes() - empty;
    values.clear();
    recycle_unused_nodes();
    const double kept = resident_megabytes();
    std::vector<void *> blocks = take_and_fill();
    const double blocks_taken = resident_megabytes();
    for (void *block : blocks)
        give_shared_block(block);
    release_unused_nodes();
    if constexpr (resident_size_follows_pools) {
        EXPECT_GT(kept, empty + taken * 0.75);
        EXPECT_LT(blocks_taken, kept + slack);
        EXPECT_LT(resident_megabytes(), kept - taken / 2);
    }

    empty = resident_megabytes();
    blocks = take_and_fill();
    ASSERT_EQ(blocks.size(), std::size_t(block_count));
    EXPECT_EQ(static_cast<unsigned char *>(blocks.back())[kSharedBlockBytes - 1], block_count);
    for (void *block : blocks)
        give_shared_block(block);
    const double given = resident_megabytes();
    fill(100000);
    const double filled = resident_megabytes();
    for (int i : {0, 50000, 99999})
        EXPECT_EQ(values[std::size_t(i)][1][1].to_int(), i + 1);
    values.clear();
    release_unused_nodes();
    if constexpr (resident_size_follows_pools) {
        EXPECT_GT(given, empty + blocks_megabytes * 0.75);
        EXPECT_LT(filled, empty + blocks_megabytes + slack);
        EXPECT_LT(resident_megabytes(), empty + slack);
    }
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

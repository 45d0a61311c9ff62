#include "canvas/grid_buckets.h"

#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>

namespace
{

struct Item {
};

} // namespace

// Buckets made, filled and erased in random turns hold what a plain map of
// the same cells holds, and erased cells are gone while the buckets after
// them in their run are still found. With about as many buckets as the
// table takes before it grows, runs of neighbours meet and wrap round the
// table's end; with a few thousand, the table grows.
TEST(GridBuckets, KeepsEveryBucketThroughGrowthAndErasure)
{
    std::mt19937_64 random(7);
    Item items[4];
    for (const std::size_t live : {std::size_t(31), std::size_t(3000)}) {
        GridBuckets<Item> table;
        std::map<std::uint64_t, std::size_t> model; // cell -> entries held
        for (int step = 0; step < 20000; ++step) {
            if (model.size() >= live || (!model.empty() && random() % 3 == 0)) {
                auto gone = std::next(model.begin(), std::ptrdiff_t(random() % model.size()));
                table.erase(gone->first);
                model.erase(gone);
            } else {
                const std::uint64_t cell = random() % 100000;
                table.get(cell).push_back(&items[step % 4]);
                ++model[cell];
            }
            if (step % (live < 100 ? 1 : 500) == 0)
                for (const auto &[known, count] : model) {
                    const auto *found = table.find(known);
                    ASSERT_NE(found, nullptr) << known;
                    ASSERT_EQ(found->size(), count) << known;
                }
        }
        std::size_t seen = 0;
        table.for_each([&seen](std::vector<Item *> &entries) { seen += entries.size(); });
        std::size_t held = 0;
        for (const auto &[cell, count] : model)
            held += count;
        EXPECT_EQ(seen, held);
        for (std::uint64_t cell = 0; cell < 100000; cell += 7)
            EXPECT_EQ(table.find(cell) != nullptr, model.contains(cell)) << cell;
    }
}

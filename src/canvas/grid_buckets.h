#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The buckets of a SpatialGrid by cell number, in one open-addressing table
// with linear probing: filing hundreds of thousands of items looks up a
// bucket for each, and a probe into one array costs a cache miss less than
// a node-based map and no division. Buckets move when the table grows or one
// is erased: references to them hold until the next `get` of a new cell or
// the next `erase`.
template <class Item> class GridBuckets
{
  public:
    using Entries = std::vector<Item *>;

    // The cell's bucket, made empty if it has none.
    Entries &get(std::uint64_t cell)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        std::size_t i = home(cell);
        while (slots_[i].used && slots_[i].cell != cell)
            i = (i + 1) & mask();
        Slot &slot = slots_[i];
        if (!slot.used) {
            slot.used = true;
            slot.cell = cell;
            ++used_;
        }
        return slot.entries;
    }

    const Entries *find(std::uint64_t cell) const
    {
        const std::size_t i = index_of(cell);
        return i == slots_.size() ? nullptr : &slots_[i].entries;
    }
    Entries *find(std::uint64_t cell)
    {
        const std::size_t i = index_of(cell);
        return i == slots_.size() ? nullptr : &slots_[i].entries;
    }

    // Drops the cell's bucket; the buckets after it in its run move back, so
    // that every probe still reaches its bucket without marks left behind.
    void erase(std::uint64_t cell)
    {
        std::size_t hole = index_of(cell);
        if (hole == slots_.size())
            return;
        for (std::size_t next = (hole + 1) & mask(); slots_[next].used;
             next = (next + 1) & mask()) {
            const std::size_t want = home(slots_[next].cell);
            // A bucket stays when its home lies after the hole, up to where
            // it stands, going round the table's end.
            const bool stays = hole <= next ? hole < want && want <= next
                                            : hole < want || want <= next;
            if (stays)
                continue;
            slots_[hole] = std::move(slots_[next]);
            hole = next;
        }
        slots_[hole] = Slot{};
        --used_;
    }

    template <class Visit> void for_each(Visit visit)
    {
        for (Slot &slot : slots_)
            if (slot.used)
                visit(slot.entries);
    }

  private:
    struct Slot {
        Entries entries;
        std::uint64_t cell = 0;
        bool used = false;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    // The cell's slot, or the table's size when it has none.
    std::size_t index_of(std::uint64_t cell) const
    {
        if (slots_.empty())
            return 0;
        for (std::size_t i = home(cell); slots_[i].used; i = (i + 1) & mask())
            if (slots_[i].cell == cell)
                return i;
        return slots_.size();
    }
    std::size_t home(std::uint64_t cell) const
    {
        // Fibonacci hashing: nearby cells spread over the whole table.
        return std::size_t((cell * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size())));
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 64 : 2 * old.size());
        used_ = 0;
        for (Slot &slot : old)
            if (slot.used)
                get(slot.cell) = std::move(slot.entries);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

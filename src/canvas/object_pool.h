#pragma once

#include "io/node_pool.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Hands out objects from large blocks and takes them back for reuse: a
// chart's canvas items come and go by the hundred thousand, and one
// allocation each made drawing a large chart slow. The blocks are those the
// values of a chart's file are read into: the memory a file's values left
// takes the items drawn from them, and a sheet emptied whole leaves its
// memory to the next file read, so that the system clears it once rather
// than at every chart (touching fresh memory cost as much as drawing into
// it). Blocks lie on huge pages where the system offers them.
// Whatever is still handed out must be given back before the pool goes.
template <class T> class ObjectPool
{
  public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool &) = delete;
    ObjectPool &operator=(const ObjectPool &) = delete;
    ~ObjectPool() { give_back_blocks(); }

    T *make()
    {
        if (!free_)
            grow();
        Slot *place = free_;
        free_ = place->next;
        ++live_;
        return new (place->bytes) T();
    }

    // The slot keeps the link to the next free one: giving back every item
    // of a large chart at once costs no list of its own.
    void release(T *object)
    {
        object->~T();
        Slot *slot = reinterpret_cast<Slot *>(object);
        slot->next = free_;
        free_ = slot;
        --live_;
    }

    // Once every object is back, the blocks go to the memory they came from.
    void give_back_if_empty()
    {
        if (live_ == 0)
            give_back_blocks();
    }

  private:
    union Slot {
        Slot *next;
        alignas(T) std::byte bytes[sizeof(T)];
    };
    static constexpr std::size_t block_bytes = kSharedBlockBytes;
    static constexpr std::size_t per_block = block_bytes / sizeof(Slot);
    struct Block {
        void *memory;
        bool shared; // from the values' memory, else from the general allocator
    };

    void grow()
    {
        Block block{take_shared_block(), true};
        if (!block.memory) {
            block = {std::aligned_alloc(block_bytes, block_bytes), false};
            if (!block.memory)
                throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            madvise(block.memory, block_bytes, MADV_HUGEPAGE);
#endif
        }
        blocks_.push_back(block);
        Slot *first = static_cast<Slot *>(block.memory);
        // Handed out from the block's start, so that items made one after
        // the other lie side by side.
        for (std::size_t i = per_block; i-- > 0;) {
            first[i].next = free_;
            free_ = first + i;
        }
    }

    void give_back_blocks()
    {
        for (const Block &block : blocks_) {
            if (block.shared)
                give_shared_block(block.memory);
            else
                std::free(block.memory);
        }
        blocks_.clear();
        free_ = nullptr;
    }

    std::vector<Block> blocks_;
    Slot *free_ = nullptr;
    std::size_t live_ = 0;
};

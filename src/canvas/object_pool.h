#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Hands out objects from large blocks and takes them back for reuse: a
// chart's canvas items come and go by the hundred thousand, and one
// allocation each made drawing a large chart slow. Blocks are asked to lie
// on huge pages where the system offers them, as touching a fresh page for
// every few items cost more than drawing them.
// Whatever is still handed out must be given back before the pool goes.
template <class T> class ObjectPool
{
  public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool &) = delete;
    ObjectPool &operator=(const ObjectPool &) = delete;
    ~ObjectPool()
    {
        for (void *block : blocks_)
            std::free(block);
    }

    T *make()
    {
        if (!free_)
            grow();
        Slot *place = free_;
        free_ = place->next;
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
    }

  private:
    union Slot {
        Slot *next;
        alignas(T) std::byte bytes[sizeof(T)];
    };
    static constexpr std::size_t block_bytes = std::size_t(2) << 20;
    static constexpr std::size_t per_block = block_bytes / sizeof(Slot);

    void grow()
    {
        void *memory = std::aligned_alloc(block_bytes, block_bytes);
        if (!memory)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(memory, block_bytes, MADV_HUGEPAGE);
#endif
        blocks_.push_back(memory);
        Slot *block = static_cast<Slot *>(memory);
        // Handed out from the block's start, so that items made one after
        // the other lie side by side.
        for (std::size_t i = per_block; i-- > 0;) {
            block[i].next = free_;
            free_ = block + i;
        }
    }

    std::vector<void *> blocks_;
    Slot *free_ = nullptr;
};

#pragma once

#include <cstddef>

// Memory for the nodes behind values. A chart file holds hundreds of
// thousands of small nodes; taking them from per-size free lists carved out
// of large blocks costs a fraction of a general allocation. Memory returned
// here is kept for later nodes of the same size until released below.
void *allocate_node(std::size_t size);
void release_node(void *memory, std::size_t size) noexcept;
// Hands the memory of blocks whose nodes are all free back to the system,
// as after a large chart's file was read and its nodes let go; so too the
// shared blocks given back below.
void release_unused_nodes();
// Frees the blocks whose nodes are all free as above, but large ones keep
// their memory for the shared blocks taken next: drawing the chart just read
// then fills memory the system need not clear again, which cost as much as
// drawing into it.
void recycle_unused_nodes();

// Blocks of kSharedBlockBytes, aligned to their size, for other pools of many
// small objects (the canvas's items), from the same memory as the nodes of
// the calling thread. Null when none can be had. A block given back keeps
// its memory until release_unused_nodes(), so that a cleared sheet's memory
// takes the next chart's values without being cleared anew.
constexpr std::size_t kSharedBlockBytes = std::size_t(2) << 20;
void *take_shared_block();
void give_shared_block(void *block) noexcept;

// Base for node types whose objects come from the pool.
struct PooledNode {
    static void *operator new(std::size_t size) { return allocate_node(size); }
    static void operator delete(void *memory, std::size_t size) noexcept
    {
        release_node(memory, size);
    }
};

// Storage of the lists inside values (the items of a list, the entries of a
// dictionary) from the same pool: reading a chart builds tens of thousands
// of them, and the general allocator's first touch of each fresh page cost
// as much as the reading itself.
template <class T> struct NodeAllocator {
    using value_type = T;

    NodeAllocator() noexcept = default;
    template <class U> NodeAllocator(const NodeAllocator<U> &) noexcept {}

    T *allocate(std::size_t count) { return static_cast<T *>(allocate_node(count * sizeof(T))); }
    void deallocate(T *memory, std::size_t count) noexcept
    {
        release_node(memory, count * sizeof(T));
    }

    template <class U> bool operator==(const NodeAllocator<U> &) const noexcept { return true; }
};

#pragma once

#include <cstddef>

// Memory for the nodes behind values. A chart file holds hundreds of
// thousands of small nodes; taking them from per-size free lists carved out
// of large blocks costs a fraction of a general allocation. Memory returned
// here is kept for later nodes of the same size, never given back.
void *allocate_node(std::size_t size);
void release_node(void *memory, std::size_t size) noexcept;

// Base for node types whose objects come from the pool.
struct PooledNode {
    static void *operator new(std::size_t size) { return allocate_node(size); }
    static void operator delete(void *memory, std::size_t size) noexcept
    {
        release_node(memory, size);
    }
};

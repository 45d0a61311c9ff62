#include "io/node_pool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{

// Sizes up to kSmall come in steps of kGranule; larger ones, up to
// kLargest, in powers of two (the entry lists of states and lists).
constexpr std::size_t kGranule = 16;
constexpr std::size_t kSmall = 256;
constexpr std::size_t kLargest = 64 * 1024;
constexpr std::size_t kClasses = kSmall / kGranule + 1 + 8; // 512 ... 64 KiB
constexpr std::size_t kSmallBlock = 64 * 1024;
constexpr std::size_t kLargeBlock = 2 * 1024 * 1024;
// A small chart stays within a few small blocks per node size; a large one
// goes on in large blocks.
constexpr std::size_t kSmallBlocksPerClass = 16;

struct FreeNode {
    FreeNode *next;
};

// Nodes of one size: those given back, then the untouched rest of the
// current block.
struct SizeClass {
    FreeNode *released = nullptr;
    char *next = nullptr;
    char *end = nullptr;
    std::size_t blocks = 0;
};

// Memory on large-block boundaries, which the system can back with huge
// pages: one huge page instead of hundreds of small ones spares the system as
// many page faults while a large chart is read.
void *aligned_block(std::size_t size)
{
    void *block = ::operator new(size, std::align_val_t(kLargeBlock));
#if defined(MADV_HUGEPAGE)
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

void *new_block(std::size_t size)
{
    return size < kLargeBlock ? ::operator new(size) : aligned_block(size);
}

// One pool per thread, so that no lock is needed; a node freed on another
// thread simply joins that thread's lists.
class NodePool
{
  public:
    void *allocate(std::size_t size)
    {
        const std::size_t which = class_of(size);
        const std::size_t stride = stride_of(which);
        SizeClass &c = classes_[which];
        if (c.released) {
            FreeNode *node = c.released;
            c.released = node->next;
            return node;
        }
        if (std::size_t(c.end - c.next) < stride) {
            const std::size_t block_size =
                c.blocks++ < kSmallBlocksPerClass && stride * 16 <= kSmallBlock ? kSmallBlock
                                                                                : kLargeBlock;
            c.next = static_cast<char *>(new_block(block_size));
            c.end = c.next + block_size;
            blocks_.push_back(c.next);
        }
        void *node = c.next;
        c.next += stride;
        return node;
    }

    void release(void *memory, std::size_t size) noexcept
    {
        SizeClass &c = classes_[class_of(size)];
        auto *node = static_cast<FreeNode *>(memory);
        node->next = c.released;
        c.released = node;
    }

  private:
    static std::size_t class_of(std::size_t size)
    {
        if (size <= kSmall)
            return (size + kGranule - 1) / kGranule;
        return kSmall / kGranule + std::size_t(std::bit_width(size - 1)) - 8;
    }

    static std::size_t stride_of(std::size_t which)
    {
        if (which <= kSmall / kGranule)
            return std::max<std::size_t>(which, 1) * kGranule;
        return std::size_t(1) << (which - kSmall / kGranule + 8);
    }

    std::array<SizeClass, kClasses> classes_{};
    // The blocks stay reachable for as long as the thread lives.
    std::vector<char *> blocks_;
};

NodePool &pool()
{
    // Never destroyed: values held by static objects may outlive the
    // thread's other objects.
    thread_local NodePool *instance = new NodePool;
    return *instance;
}

} // namespace

void *allocate_node(std::size_t size)
{
    if (size <= kLargest)
        return pool().allocate(size);
    if (size < kLargeBlock / 2)
        return ::operator new(size);
    return aligned_block(size);
}

void release_node(void *memory, std::size_t size) noexcept
{
    if (size <= kLargest)
        pool().release(memory, size);
    else if (size < kLargeBlock / 2)
        ::operator delete(memory);
    else
        ::operator delete(memory, std::align_val_t(kLargeBlock));
}

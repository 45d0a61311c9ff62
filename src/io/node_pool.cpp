#include "io/node_pool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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
constexpr std::size_t kLargeBlock = kSharedBlockBytes;
// A small chart stays within a few small blocks per node size; a large one
// goes on in large blocks. The largest sizes (the storage of long lists while
// they grow) start in small blocks too: a large block is one huge page, which
// the system clears whole at its first touch, and for these sizes it held
// only a node or two.
constexpr std::size_t kSmallBlocksPerClass = 16;
// Address space set aside for the blocks, so that the block of a node is
// found by arithmetic and blocks whose nodes are all free can be handed back
// to the system. Only pages in use take memory. Beyond it blocks come from
// the general allocator and stay.
constexpr std::size_t kRegion = std::size_t(4) << 30;
constexpr std::size_t kPages = kRegion / kSmallBlock;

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
    std::size_t live = 0; // nodes handed out from the region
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

// A leak checker, when one runs, is told where the blocks lie: the values in
// them hold the only references to much of the heap.
extern "C" void __lsan_register_root_region(const void *, std::size_t) __attribute__((weak));

// The reserved address space, its blocks and how many nodes of each of its
// 64 KiB pages are handed out.
class Region
{
  public:
    Region()
    {
#if defined(__linux__)
        void *space = mmap(nullptr, kRegion + kLargeBlock, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (space == MAP_FAILED)
            return;
        const auto start = reinterpret_cast<std::uintptr_t>(space);
        base_ = reinterpret_cast<char *>((start + kLargeBlock - 1) & ~(kLargeBlock - 1));
        live_.assign(kPages, 0);
#endif
    }

    bool holds(const void *memory) const
    {
        return offset(memory) < used_;
    }
    std::uint32_t &live(const void *memory)
    {
        return live_[offset(memory) / kSmallBlock];
    }

    // A block of the size, or null when the space is used up: one whose
    // memory was kept first, then one handed back to the system, then fresh
    // space.
    char *take(std::size_t size)
    {
        if (size == kLargeBlock && !kept_large_.empty()) {
            char *block = kept_large_.back();
            kept_large_.pop_back();
            return block;
        }
        std::vector<char *> &spare = size == kLargeBlock ? spare_large_ : spare_small_;
        if (!spare.empty()) {
            char *block = spare.back();
            spare.pop_back();
            return block;
        }
        if (!base_)
            return nullptr;
        const std::size_t at = (used_ + size - 1) / size * size;
        if (at + size > kRegion)
            return nullptr;
        used_ = at + size;
        char *block = base_ + at;
        if (__lsan_register_root_region)
            __lsan_register_root_region(block, size);
#if defined(MADV_HUGEPAGE)
        if (size == kLargeBlock)
            madvise(block, size, MADV_HUGEPAGE);
#endif
        return block;
    }

    bool unused(const char *block, std::size_t size) const
    {
        const std::size_t first = std::size_t(block - base_) / kSmallBlock;
        return std::all_of(live_.begin() + std::ptrdiff_t(first),
                           live_.begin() + std::ptrdiff_t(first + size / kSmallBlock),
                           [](std::uint32_t count) { return count == 0; });
    }

    // Lets the system have the block's memory back; the block stays for reuse.
    void give_back(char *block, std::size_t size)
    {
#if defined(__linux__)
        madvise(block, size, MADV_DONTNEED);
#endif
        (size == kLargeBlock ? spare_large_ : spare_small_).push_back(block);
    }

    // Keeps a large block's memory for whoever takes a block next.
    void keep(char *block) { kept_large_.push_back(block); }

    // The memory of the blocks kept goes back to the system.
    void give_back_kept()
    {
        for (char *block : kept_large_)
            give_back(block, kLargeBlock);
        kept_large_.clear();
    }

    bool holds_block(const char *block) const
    {
        return holds(block) && offset(block) % kLargeBlock == 0;
    }

    // Whether no node starts in the page of this address nor in the page
    // before it (a node may reach into the next page), unless the page
    // begins a large block.
    bool page_unused(const void *memory) const
    {
        const std::size_t page = offset(memory) / kSmallBlock;
        return live_[page] == 0 &&
               (page % (kLargeBlock / kSmallBlock) == 0 || live_[page - 1] == 0);
    }
    void give_back_pages(char *first, std::size_t count)
    {
#if defined(__linux__)
        madvise(first, count * kSmallBlock, MADV_DONTNEED);
#endif
    }

  private:
    // Beyond used_ (a huge offset) for memory outside the region.
    std::size_t offset(const void *memory) const
    {
        return reinterpret_cast<std::uintptr_t>(memory) - reinterpret_cast<std::uintptr_t>(base_);
    }

    char *base_ = nullptr;
    std::size_t used_ = 0;
    std::vector<std::uint32_t> live_;
    std::vector<char *> spare_small_;
    std::vector<char *> spare_large_;
    std::vector<char *> kept_large_; // large blocks whose memory stays
};

// One pool per thread, so that no lock is needed; a node freed on another
// thread simply joins that thread's lists. Counts are kept only for nodes of
// the pool's own region, given out and taken back by the pool itself.
class NodePool
{
  public:
    void *allocate(std::size_t size)
    {
        const std::size_t which = class_of(size);
        const std::size_t stride = stride_of(which);
        SizeClass &c = classes_[which];
        void *node = nullptr;
        if (c.released) {
            node = c.released;
            c.released = c.released->next;
        } else {
            if (std::size_t(c.end - c.next) < stride)
                new_block(which);
            node = c.next;
            c.next += stride;
        }
        if (region_.holds(node)) {
            ++region_.live(node);
            ++c.live;
        }
        return node;
    }

    void release(void *memory, std::size_t size) noexcept
    {
        SizeClass &c = classes_[class_of(size)];
        if (region_.holds(memory)) {
            --region_.live(memory);
            --c.live;
        }
        auto *node = static_cast<FreeNode *>(memory);
        node->next = c.released;
        c.released = node;
    }

    // Blocks whose nodes are all free leave their size; large ones keep their
    // memory when `keep_large` is set (for the canvas's items drawn next),
    // the rest goes back to the system.
    void trim(bool keep_large)
    {
        std::vector<Block> kept;
        std::vector<Block> freed;
        for (const Block &block : region_blocks_)
            (region_.unused(block.start, block.size) ? freed : kept).push_back(block);
        std::sort(freed.begin(), freed.end(),
                  [](const Block &a, const Block &b) { return a.start < b.start; });
        const auto in_freed = [&freed](const void *memory) {
            const char *at = static_cast<const char *>(memory);
            auto after =
                std::upper_bound(freed.begin(), freed.end(), at,
                                 [](const char *p, const Block &b) { return p < b.start; });
            return after != freed.begin() && at < std::prev(after)->start + std::prev(after)->size;
        };
        // The free nodes of the memory that goes back leave the lists before
        // it goes: their links lie in it. That is whole blocks without nodes
        // in use, and pages without any of the blocks that stay.
        for (std::size_t which = 0; which < kClasses; ++which) {
            SizeClass &c = classes_[which];
            const bool block_freed =
                std::any_of(freed.begin(), freed.end(),
                            [which](const Block &b) { return b.size_class == which; });
            if (block_freed && c.next && in_freed(c.next))
                c.next = c.end = nullptr;
            // A size whose region nodes are all free drops its list at once.
            FreeNode **link = &c.released;
            while (*link) {
                const FreeNode *node = *link;
                if (region_.holds(node) && ((block_freed && (c.live == 0 || in_freed(node))) ||
                                            region_.page_unused(node)))
                    *link = node->next;
                else
                    link = &(*link)->next;
            }
        }
        for (const Block &block : freed) {
            if (keep_large && block.size == kLargeBlock)
                region_.keep(block.start);
            else
                region_.give_back(block.start, block.size);
        }
        region_blocks_ = std::move(kept);
        release_pages();
        if (!keep_large)
            region_.give_back_kept();
    }

    // A large block for another pool, or null when the region cannot give
    // one.
    void *take_block() { return region_.take(kLargeBlock); }

    // A block of another pool comes back, its memory kept until the next
    // trim that keeps none. One this pool's region did not give (taken on
    // another thread) only gives its memory back: its region keeps the
    // space.
    void give_block(void *memory) noexcept
    {
        char *block = static_cast<char *>(memory);
        if (region_.holds_block(block)) {
            region_.keep(block);
            return;
        }
#if defined(__linux__)
        madvise(block, kLargeBlock, MADV_DONTNEED);
#endif
    }

  private:
    struct Block {
        char *start;
        std::size_t size;
        std::size_t size_class;
    };

    // Blocks that stay because some of their nodes live still hold pages
    // without any: those go back to the system too, runs of pages in one
    // call each.
    void release_pages()
    {
        for (const Block &block : region_blocks_) {
            std::size_t run = 0;
            for (std::size_t at = 0; at <= block.size; at += kSmallBlock) {
                if (at < block.size && region_.page_unused(block.start + at)) {
                    ++run;
                    continue;
                }
                if (run > 0)
                    region_.give_back_pages(block.start + at - run * kSmallBlock, run);
                run = 0;
            }
        }
    }

    void new_block(std::size_t which)
    {
        SizeClass &c = classes_[which];
        const std::size_t size = c.blocks++ < kSmallBlocksPerClass ? kSmallBlock : kLargeBlock;
        char *block = region_.take(size);
        if (block) {
            region_blocks_.push_back(Block{block, size, which});
        } else {
            block = static_cast<char *>(size < kLargeBlock ? ::operator new(size)
                                                           : aligned_block(size));
            other_blocks_.push_back(block);
        }
        c.next = block;
        c.end = block + size;
    }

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
    Region region_;
    std::vector<Block> region_blocks_;
    // Blocks from beyond the region stay reachable for as long as the thread
    // lives.
    std::vector<char *> other_blocks_;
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

void release_unused_nodes()
{
    pool().trim(false);
}

void recycle_unused_nodes()
{
    pool().trim(true);
}

void *take_shared_block()
{
    return pool().take_block();
}

void give_shared_block(void *block) noexcept
{
    pool().give_block(block);
}

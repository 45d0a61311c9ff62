#include "io/node_pool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 256;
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

void *new_block(std::size_t size)
{
    if (size < kLargeBlock)
        return ::operator new(size);
    void *block = ::operator new(size, std::align_val_t(kLargeBlock));
#if defined(MADV_HUGEPAGE)
    // One huge page instead of hundreds of small ones spares the system as
    // many page faults while a large chart is read.
    madvise(block, size, MADV_HUGEPAGE);
#endif
    return block;
}

// One pool per thread, so that no lock is needed; a node freed on another
// thread simply joins that thread's lists.
class NodePool
{
  public:
    void *allocate(std::size_t size)
    {
        const std::size_t stride = round_up(size);
        SizeClass &c = classes_[stride / kGranule];
        if (c.released) {
            FreeNode *node = c.released;
            c.released = node->next;
            return node;
        }
        if (std::size_t(c.end - c.next) < stride) {
            const std::size_t block_size =
                c.blocks++ < kSmallBlocksPerClass ? kSmallBlock : kLargeBlock;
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
        SizeClass &c = classes_[round_up(size) / kGranule];
        auto *node = static_cast<FreeNode *>(memory);
        node->next = c.released;
        c.released = node;
    }

  private:
    static std::size_t round_up(std::size_t size)
    {
        return (size + kGranule - 1) / kGranule * kGranule;
    }

    std::array<SizeClass, kLargest / kGranule + 1> classes_{};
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
    if (size > kLargest)
        return ::operator new(size);
    return pool().allocate(size);
}

void release_node(void *memory, std::size_t size) noexcept
{
    if (size > kLargest) {
        ::operator delete(memory);
        return;
    }
    pool().release(memory, size);
}

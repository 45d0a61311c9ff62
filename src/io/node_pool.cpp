#include "io/node_pool.h"

#include <array>
#include <new>
#include <vector>

namespace
{

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 256;
constexpr std::size_t kBlockSize = 64 * 1024;

struct FreeNode {
    FreeNode *next;
};

// One pool per thread, so that no lock is needed; a node freed on another
// thread simply joins that thread's lists.
class NodePool
{
  public:
    void *allocate(std::size_t size)
    {
        FreeNode *&head = heads_[class_of(size)];
        if (!head)
            refill(head, class_of(size) * kGranule);
        FreeNode *node = head;
        head = node->next;
        return node;
    }

    void release(void *memory, std::size_t size) noexcept
    {
        FreeNode *&head = heads_[class_of(size)];
        auto *node = static_cast<FreeNode *>(memory);
        node->next = head;
        head = node;
    }

  private:
    static std::size_t class_of(std::size_t size) { return (size + kGranule - 1) / kGranule; }

    void refill(FreeNode *&head, std::size_t stride)
    {
        char *block = static_cast<char *>(::operator new(kBlockSize));
        blocks_.push_back(block);
        for (std::size_t offset = 0; offset + stride <= kBlockSize; offset += stride) {
            auto *node = reinterpret_cast<FreeNode *>(block + offset);
            node->next = head;
            head = node;
        }
    }

    std::array<FreeNode *, kLargest / kGranule + 1> heads_{};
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

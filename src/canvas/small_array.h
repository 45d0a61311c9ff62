#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

// A short list of plain values kept inside its holder up to N of them and
// on the heap beyond: an item's coordinates and its places in the tag
// lists. Assigning one copies into the room it has (growing it when needed)
// and never hands buffers over, so that no assignment can lose one: the
// library's own small array forgot its old heap buffer when moved into on
// the system's Qt version, and an item's coordinates are assigned on every
// step of a drag.
template <class T, std::size_t N> class SmallArray
{
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

  public:
    SmallArray() = default;
    SmallArray(const T *first, const T *last) { assign(first, last); }
    SmallArray(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    SmallArray(const SmallArray &other) { assign(other.begin(), other.end()); }
    SmallArray &operator=(const SmallArray &other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    SmallArray &operator=(std::initializer_list<T> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }
    ~SmallArray()
    {
        if (on_heap())
            std::free(heap_);
    }

    void assign(const T *first, const T *last)
    {
        const std::size_t count = std::size_t(last - first);
        reserve(count);
        if (count > 0)
            std::memmove(data(), first, count * sizeof(T));
        size_ = std::uint32_t(count);
    }

    void push_back(const T &value)
    {
        if (size_ == capacity_) {
            const T copy = value; // the value may lie in the buffer that grows
            reserve(std::size_t(capacity_) * 2);
            data()[size_++] = copy;
            return;
        }
        data()[size_++] = value;
    }

    // Removes the element at the place, keeping the order of the others.
    void erase(T *place)
    {
        std::memmove(place, place + 1, std::size_t(end() - place - 1) * sizeof(T));
        --size_;
    }

    void clear() { size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T *data() { return on_heap() ? heap_ : inline_; }
    const T *data() const { return on_heap() ? heap_ : inline_; }
    T *begin() { return data(); }
    T *end() { return data() + size_; }
    const T *begin() const { return data(); }
    const T *end() const { return data() + size_; }
    T &operator[](std::size_t i) { return data()[i]; }
    const T &operator[](std::size_t i) const { return data()[i]; }

  private:
    bool on_heap() const { return capacity_ > N; }

    void reserve(std::size_t count)
    {
        if (count <= capacity_)
            return;
        const std::size_t capacity = std::max(count, std::size_t(capacity_) * 2);
        T *memory = static_cast<T *>(std::malloc(capacity * sizeof(T)));
        if (!memory)
            throw std::bad_alloc();
        if (size_ > 0)
            std::memcpy(memory, data(), size_ * sizeof(T));
        if (on_heap())
            std::free(heap_);
        heap_ = memory;
        capacity_ = std::uint32_t(capacity);
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    union {
        T inline_[N];
        T *heap_;
    };
};

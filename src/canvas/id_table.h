#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// The items by id. Ids are handed out upwards and never reused, so an item
// is found by its id's place in a row of pages rather than by hashing:
// filing the items of a large chart one after another then touches memory
// in order. A page goes once every id on it is gone, and is kept for the
// ids to come: a page is a large allocation, which after the many small
// ones freed while drawing made the allocator tidy its whole free memory
// first.
template <class Item> class IdTable
{
  public:
    Item *find(std::int64_t id) const
    {
        if (id < 0)
            return nullptr;
        const std::size_t page = std::size_t(id) / page_size;
        if (page >= pages_.size() || !pages_[page])
            return nullptr;
        return pages_[page]->items[std::size_t(id) % page_size];
    }

    // Files an id not filed before.
    void insert(std::int64_t id, Item *item)
    {
        const std::size_t page = std::size_t(id) / page_size;
        if (page >= pages_.size())
            pages_.resize(page + 1);
        if (!pages_[page])
            pages_[page] = fresh_page();
        pages_[page]->items[std::size_t(id) % page_size] = item;
        ++pages_[page]->filed;
        ++size_;
    }

    void remove(std::int64_t id)
    {
        const std::size_t page = std::size_t(id) / page_size;
        if (page >= pages_.size() || !pages_[page])
            return;
        Item *&slot = pages_[page]->items[std::size_t(id) % page_size];
        if (!slot)
            return;
        slot = nullptr;
        --size_;
        if (--pages_[page]->filed == 0)
            spare_.push_back(std::move(pages_[page]));
    }

    void clear()
    {
        for (std::unique_ptr<Page> &page : pages_)
            if (page) {
                std::fill(std::begin(page->items), std::end(page->items), nullptr);
                page->filed = 0;
                spare_.push_back(std::move(page));
            }
        pages_.clear();
        size_ = 0;
    }

    std::size_t size() const { return size_; }

  private:
    static constexpr std::size_t page_size = 4096;
    struct Page {
        Item *items[page_size] = {};
        std::size_t filed = 0;
    };
    std::unique_ptr<Page> fresh_page()
    {
        if (spare_.empty())
            return std::make_unique<Page>();
        std::unique_ptr<Page> page = std::move(spare_.back());
        spare_.pop_back();
        return page;
    }

    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Page>> spare_; // empty pages to use again
    std::size_t size_ = 0;
};

#pragma once

#include <QRectF>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// Square buckets over the sheet holding the items whose bounds reach into
// them, so that an area query looks only at the items near it. Bounds are
// closed boxes (an item of zero width or height still has its place) and a
// query finds every item whose bounds meet its area, touching included; the
// caller then applies the exact test. Items spanning very many buckets, or
// lying where buckets cannot be numbered, are kept aside and offered to
// every query.
template <class Item> class SpatialGrid
{
  public:
    // Files the item under new bounds, replacing its old place; without
    // bounds it is filed nowhere and no query finds it.
    void place(Item *item, const std::optional<QRectF> &bounds)
    {
        remove(item);
        if (!bounds)
            return;
        Cells cells;
        if (!cells_of(*bounds, cells) || cells.count() > max_cells_per_item) {
            wide_.push_back({item, *bounds, 0, 0});
            placed_[item] = {true, {}};
            return;
        }
        for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy)
            for (std::int64_t cx = cells.x0; cx <= cells.x1; ++cx)
                buckets_[key(cx, cy)].push_back({item, *bounds, cells.x0, cells.y0});
        placed_[item] = {false, cells};
    }

    void remove(Item *item)
    {
        auto found = placed_.find(item);
        if (found == placed_.end())
            return;
        auto drop = [item](std::vector<Entry> &entries) {
            for (auto &e : entries)
                if (e.item == item) {
                    e = entries.back();
                    entries.pop_back();
                    return;
                }
        };
        if (found->second.wide) {
            drop(wide_);
        } else {
            const Cells &c = found->second.cells;
            for (std::int64_t cy = c.y0; cy <= c.y1; ++cy)
                for (std::int64_t cx = c.x0; cx <= c.x1; ++cx) {
                    auto bucket = buckets_.find(key(cx, cy));
                    drop(bucket->second);
                    if (bucket->second.empty())
                        buckets_.erase(bucket);
                }
        }
        placed_.erase(found);
    }

    // Each item whose bounds meet the closed area, once, in no particular
    // order; nothing when the area spans so many buckets that looking at
    // every item is cheaper.
    std::optional<std::vector<Item *>> candidates(const QRectF &area) const
    {
        Cells q;
        if (!cells_of(area, q) || q.count() > std::int64_t(placed_.size()) + max_cells_per_item)
            return std::nullopt;
        std::vector<Item *> found;
        for (const Entry &e : wide_)
            if (meets(e.bounds, area))
                found.push_back(e.item);
        for (std::int64_t cy = q.y0; cy <= q.y1; ++cy)
            for (std::int64_t cx = q.x0; cx <= q.x1; ++cx) {
                auto bucket = buckets_.find(key(cx, cy));
                if (bucket == buckets_.end())
                    continue;
                // An item filed in several buckets of the area is taken
                // from the first of them only.
                for (const Entry &e : bucket->second)
                    if (cx == std::max(e.x0, q.x0) && cy == std::max(e.y0, q.y0) &&
                        meets(e.bounds, area))
                        found.push_back(e.item);
            }
        return found;
    }

  private:
    static constexpr double cell_size = 128;
    static constexpr std::int64_t max_cells_per_item = 64;
    // Beyond this, cell numbers would not fit their 32-bit halves of a key.
    static constexpr double max_coordinate = 1e11;

    struct Cells {
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    struct Entry {
        Item *item;
        QRectF bounds;
        std::int64_t x0, y0; // the item's first bucket
    };
    struct Placement {
        bool wide = false;
        Cells cells;
    };

    static bool cells_of(const QRectF &r, Cells &cells)
    {
        const double edges[4] = {r.left(), r.top(), r.right(), r.bottom()};
        for (double e : edges)
            if (!(std::abs(e) < max_coordinate))
                return false;
        cells = {std::int64_t(std::floor(r.left() / cell_size)),
                 std::int64_t(std::floor(r.top() / cell_size)),
                 std::int64_t(std::floor(r.right() / cell_size)),
                 std::int64_t(std::floor(r.bottom() / cell_size))};
        return true;
    }

    static std::uint64_t key(std::int64_t cx, std::int64_t cy)
    {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }

    static bool meets(const QRectF &bounds, const QRectF &area)
    {
        return bounds.left() <= area.right() && bounds.right() >= area.left() &&
               bounds.top() <= area.bottom() && bounds.bottom() >= area.top();
    }

    std::unordered_map<std::uint64_t, std::vector<Entry>> buckets_;
    std::vector<Entry> wide_;
    std::unordered_map<Item *, Placement> placed_;
};

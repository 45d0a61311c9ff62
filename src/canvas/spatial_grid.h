#pragma once

#include "canvas/grid_buckets.h"

#include <QRectF>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// Where an item is filed in a SpatialGrid; each item keeps its own in its
// member `grid_place`, so that filing costs no allocation per item. The
// bounds are kept in single precision, rounded outwards, and the buckets
// worked out from them: a large chart has hundreds of thousands of items,
// and queries only use the bounds to pass over items that cannot qualify.
struct GridPlace {
    enum class Where : std::uint8_t { nowhere, buckets, wide };
    Where where = Where::nowhere;
    float left = 0, top = 0, right = 0, bottom = 0;

    QRectF bounds() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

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
        GridPlace &place = item->grid_place;
        place.left = rounded_down(bounds->left());
        place.top = rounded_down(bounds->top());
        place.right = rounded_up(bounds->right());
        place.bottom = rounded_up(bounds->bottom());
        ++placed_;
        Cells cells;
        if (!cells_of(place, cells) || cells.count() > max_cells_per_item) {
            wide_.push_back(item);
            place.where = GridPlace::Where::wide;
            return;
        }
        place.where = GridPlace::Where::buckets;
        for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy)
            for (std::int64_t cx = cells.x0; cx <= cells.x1; ++cx)
                bucket(key(cx, cy)).push_back(item);
    }

    void remove(Item *item)
    {
        GridPlace &place = item->grid_place;
        if (place.where == GridPlace::Where::nowhere)
            return;
        auto drop = [item](std::vector<Item *> &entries) {
            for (auto &e : entries)
                if (e == item) {
                    e = entries.back();
                    entries.pop_back();
                    return;
                }
        };
        if (place.where == GridPlace::Where::wide) {
            drop(wide_);
        } else {
            Cells cells;
            cells_of(place, cells);
            for (std::int64_t cy = cells.y0; cy <= cells.y1; ++cy)
                for (std::int64_t cx = cells.x0; cx <= cells.x1; ++cx) {
                    std::vector<Item *> *bucket = buckets_.find(key(cx, cy));
                    drop(*bucket);
                    if (bucket->empty()) {
                        last_bucket_ = nullptr;
                        buckets_.erase(key(cx, cy));
                    }
                }
        }
        place = {};
        --placed_;
    }

    // Forgets every item at once. Buckets keep their room for the items of
    // the next drawing, mostly of the same places; there are no more of them
    // than cells on the sheet.
    void clear()
    {
        buckets_.for_each([](std::vector<Item *> &entries) { entries.clear(); });
        wide_.clear();
        placed_ = 0;
    }

    // Each item whose bounds meet the closed area, once, in no particular
    // order; nothing when the area spans so many buckets that looking at
    // every item is cheaper.
    std::optional<std::vector<Item *>> candidates(const QRectF &area) const
    {
        Cells q;
        if (!cells_of(area, q) || q.count() > placed_ + max_cells_per_item)
            return std::nullopt;
        std::vector<Item *> found;
        for (Item *e : wide_)
            if (meets(e->grid_place, area))
                found.push_back(e);
        for (std::int64_t cy = q.y0; cy <= q.y1; ++cy)
            for (std::int64_t cx = q.x0; cx <= q.x1; ++cx) {
                const std::vector<Item *> *bucket = buckets_.find(key(cx, cy));
                if (!bucket)
                    continue;
                // An item filed in several buckets of the area is taken
                // from the first of them only.
                for (Item *e : *bucket) {
                    const GridPlace &p = e->grid_place;
                    if (meets(p, area) && cx == std::max(cell_of(p.left), q.x0) &&
                        cy == std::max(cell_of(p.top), q.y0))
                        found.push_back(e);
                }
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

    static bool cells_of(const QRectF &r, Cells &cells)
    {
        const double edges[4] = {r.left(), r.top(), r.right(), r.bottom()};
        for (double e : edges)
            if (!(std::abs(e) < max_coordinate))
                return false;
        cells = {cell_of(r.left()), cell_of(r.top()), cell_of(r.right()), cell_of(r.bottom())};
        return true;
    }
    static bool cells_of(const GridPlace &p, Cells &cells)
    {
        return cells_of(p.bounds(), cells);
    }
    static std::int64_t cell_of(double coordinate)
    {
        return std::int64_t(std::floor(coordinate / cell_size));
    }

    static float rounded_down(double v)
    {
        const float f = float(v);
        return double(f) > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
    }
    static float rounded_up(double v)
    {
        const float f = float(v);
        return double(f) < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
    }

    static std::uint64_t key(std::int64_t cx, std::int64_t cy)
    {
        return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
    }

    // The items filed one after another mostly lie in the same bucket (the
    // texts of one box): the bucket used last is kept at hand until another
    // is made or any goes.
    std::vector<Item *> &bucket(std::uint64_t cell)
    {
        if (!last_bucket_ || cell != last_cell_) {
            last_bucket_ = &buckets_.get(cell);
            last_cell_ = cell;
        }
        return *last_bucket_;
    }

    static bool meets(const GridPlace &p, const QRectF &area)
    {
        return p.left <= area.right() && p.right >= area.left() && p.top <= area.bottom() &&
               p.bottom >= area.top();
    }

    GridBuckets<Item> buckets_;
    std::vector<Item *> wide_;
    std::int64_t placed_ = 0; // items filed
    std::vector<Item *> *last_bucket_ = nullptr;
    std::uint64_t last_cell_ = 0;
};

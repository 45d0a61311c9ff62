#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// Values by absolute id. A chart numbers its objects from 1 upwards, so the
// ids of its objects mostly index a plain array, which a large chart walks
// far faster than a hash table; any id beyond the array (a chart renumbered
// sparsely, or an id naming no object) goes to a hash table.
template <class T> class IdMap
{
  public:
    // Room in the array for the ids of `count` objects numbered up to
    // `largest`: no more than a few times the count, so that one huge id
    // cannot claim a huge array.
    IdMap(std::int64_t largest, std::size_t count) : near_(array_size(largest, count)) {}

    T *find(std::int64_t id)
    {
        if (is_near(id)) {
            std::optional<T> &slot = near_[std::size_t(id)];
            return slot ? &*slot : nullptr;
        }
        const auto found = far_.find(id);
        return found == far_.end() ? nullptr : &found->second;
    }
    const T *find(std::int64_t id) const { return const_cast<IdMap *>(this)->find(id); }

    // The value of the id, made empty when it had none.
    T &operator[](std::int64_t id)
    {
        if (is_near(id)) {
            std::optional<T> &slot = near_[std::size_t(id)];
            if (!slot)
                slot.emplace();
            return *slot;
        }
        return far_[id];
    }

  private:
    static std::size_t array_size(std::int64_t largest, std::size_t count)
    {
        const std::int64_t most = std::int64_t(4 * count + 1024);
        return std::size_t(std::clamp<std::int64_t>(largest, -1, most) + 1);
    }

    bool is_near(std::int64_t id) const { return id >= 0 && std::uint64_t(id) < near_.size(); }

    std::vector<std::optional<T>> near_;
    std::unordered_map<std::int64_t, T> far_;
};

#pragma once

#include "canvas/small_array.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// Which items carry each tag, so that naming a tag costs the items carrying
// it and not a pass over the whole canvas. Holds no order: callers sort what
// they find by stacking order.
//
// Each item keeps, in its member `tag_slots`, where it stands in the list of
// each of its tags, so that adding and removing cost no allocation per item
// and removal no search through a tag carried by thousands of items.
template <class Item> class TagIndex
{
  public:
    using Carriers = std::vector<Item *>;
    struct Slot {
        std::uint32_t list; // number of the tag's list
        std::uint32_t pos;  // the item's place in it
    };
    using Slots = SmallArray<Slot, 4>;

    void add(Item *item, const QString &tag) { add_to(item, number_of(tag)); }

    // Adds the tags to an item that has none yet, each once. Items drawn
    // together share one tag list: its tags are looked up once for all of
    // them.
    void add(Item *item, const QStringList &tags)
    {
        if (!last_valid_ || tags.constData() != last_tags_.constData() ||
            tags.size() != last_tags_.size()) {
            last_numbers_.clear();
            for (const QString &tag : tags) {
                const std::uint32_t list = recent_number_of(tag);
                if (std::find(last_numbers_.begin(), last_numbers_.end(), list) ==
                    last_numbers_.end())
                    last_numbers_.push_back(list);
            }
            // Held, so that its storage cannot pass to another list.
            last_tags_ = tags;
            last_valid_ = true;
        }
        for (const std::uint32_t list : last_numbers_)
            add_to(item, list);
    }

    // Forgets every item at once. The lists keep their tags and their room:
    // a sheet cleared is mostly drawn again with the same tags (the same
    // chart opened anew, or one whose objects are numbered alike), which
    // then costs no table entry and no list growing anew. New followed by
    // Open clears twice before the next chart is drawn: a list goes once it
    // was found empty at three clearings in a row.
    void clear()
    {
        constexpr std::uint8_t idle_clearings_kept = 3;
        for (std::uint32_t list = 0; list < lists_.size(); ++list) {
            Carriers &carriers = lists_[list];
            if (!carriers.empty()) {
                carriers.clear();
                idle_[list] = 0;
                continue;
            }
            const auto found = numbers_.constFind(names_[list]);
            if (found == numbers_.cend() || *found != list)
                continue; // in unused_ already
            if (++idle_[list] >= idle_clearings_kept)
                drop_list(list);
        }
        forget_numbers();
    }

    void remove(Item *item, const QString &tag)
    {
        const auto found = numbers_.constFind(tag);
        if (found == numbers_.cend())
            return;
        if (Slot *slot = slot_in(item, *found))
            remove_slot(item, slot);
    }

    void remove_all(Item *item)
    {
        while (!item->tag_slots.empty())
            remove_slot(item, item->tag_slots.end() - 1);
    }

    // The item's tags in the order it was given them; the item keeps only
    // its places in the lists, which name the tags.
    QStringList tags_of(const Item *item) const
    {
        QStringList tags;
        tags.reserve(qsizetype(item->tag_slots.size()));
        for (const Slot &slot : item->tag_slots)
            tags.append(names_[slot.list]);
        return tags;
    }

    bool carries(const Item *item, const QString &tag) const
    {
        const auto found = numbers_.constFind(tag);
        return found != numbers_.cend() && slot_in(item, *found);
    }

    // The items carrying the tag; null or an empty list when none does.
    const Carriers *carrying(const QString &tag) const
    {
        const auto found = numbers_.constFind(tag);
        return found == numbers_.cend() ? nullptr : &lists_[*found];
    }

  private:
    // The tag's list through the tags named last, compared by storage: a
    // chart's items are tagged with the same few text objects over and over
    // (the constant tags, a box's own tag made once for all its texts), and
    // comparing storage spares hashing them. Each entry holds a copy of its
    // tag, so that the storage cannot pass to another text meanwhile.
    std::uint32_t recent_number_of(const QString &tag)
    {
        for (const Recent &known : recent_)
            if (known.used && known.tag.constData() == tag.constData() &&
                known.tag.size() == tag.size())
                return known.list;
        const std::uint32_t list = number_of(tag);
        recent_[recent_next_] = {tag, list, true};
        recent_next_ = (recent_next_ + 1) % recent_.size();
        return list;
    }

    // After a list was dropped its number may name another tag: the numbers
    // remembered for the tags added last go.
    void forget_numbers()
    {
        last_valid_ = false;
        recent_.fill({});
    }

    std::uint32_t number_of(const QString &tag)
    {
        const auto found = numbers_.constFind(tag);
        if (found != numbers_.cend())
            return *found;
        const std::uint32_t list = new_list(tag);
        numbers_.insert(tag, list);
        return list;
    }

    void add_to(Item *item, std::uint32_t list)
    {
        Carriers &carriers = lists_[list];
        item->tag_slots.push_back({list, std::uint32_t(carriers.size())});
        carriers.push_back(item);
    }

    void remove_slot(Item *item, Slot *slot)
    {
        const std::uint32_t list = slot->list;
        Carriers &carriers = lists_[list];
        Item *last = carriers.back();
        carriers[slot->pos] = last;
        slot_in(last, list)->pos = slot->pos;
        carriers.pop_back();
        item->tag_slots.erase(slot);
        if (carriers.empty()) {
            drop_list(list);
            forget_numbers();
        }
    }

    // The list's tag no longer names it; its number waits for another tag.
    void drop_list(std::uint32_t list)
    {
        Carriers().swap(lists_[list]);
        numbers_.remove(names_[list]);
        names_[list] = QString();
        unused_.push_back(list);
    }

    std::uint32_t new_list(const QString &tag)
    {
        if (unused_.empty()) {
            lists_.emplace_back();
            names_.push_back(tag);
            idle_.push_back(0);
            return std::uint32_t(lists_.size() - 1);
        }
        const std::uint32_t list = unused_.back();
        unused_.pop_back();
        names_[list] = tag;
        idle_[list] = 0;
        return list;
    }

    static Slot *slot_in(Item *item, std::uint32_t list)
    {
        for (Slot &slot : item->tag_slots)
            if (slot.list == list)
                return &slot;
        return nullptr;
    }
    static const Slot *slot_in(const Item *item, std::uint32_t list)
    {
        for (const Slot &slot : item->tag_slots)
            if (slot.list == list)
                return &slot;
        return nullptr;
    }

    // Open addressing: a large chart names tens of thousands of tags, and
    // looking one up costs a probe into one table rather than a chain of
    // nodes.
    QHash<QString, std::uint32_t> numbers_;
    std::vector<Carriers> lists_;
    std::vector<QString> names_; // the tag of each list
    std::vector<std::uint8_t> idle_; // clearings in a row that found it empty
    std::vector<std::uint32_t> unused_; // numbers of lists no tag uses now
    QStringList last_tags_;             // the tag list added last
    std::vector<std::uint32_t> last_numbers_;
    bool last_valid_ = false;
    struct Recent {
        QString tag;
        std::uint32_t list = 0;
        bool used = false;
    };
    std::array<Recent, 8> recent_;
    std::size_t recent_next_ = 0;
};

#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <unordered_set>

// Which items carry each tag, so that naming a tag costs the items carrying
// it and not a pass over the whole canvas. Holds no order: callers sort what
// they find by stacking order.
template <class Item> class TagIndex
{
  public:
    void add(Item *item, const QStringList &tags)
    {
        for (const QString &tag : tags)
            items_[tag].insert(item);
    }

    void remove(Item *item, const QStringList &tags)
    {
        for (const QString &tag : tags) {
            auto found = items_.find(tag);
            if (found == items_.end())
                continue;
            found->second.erase(item);
            if (found->second.empty())
                items_.erase(found);
        }
    }

    // The items carrying the tag, or null when none does.
    const std::unordered_set<Item *> *carrying(const QString &tag) const
    {
        auto found = items_.find(tag);
        return found == items_.end() ? nullptr : &found->second;
    }

  private:
    std::unordered_map<QString, std::unordered_set<Item *>> items_;
};

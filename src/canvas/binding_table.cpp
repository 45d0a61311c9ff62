#include "canvas/binding_table.h"

#include <algorithm>

namespace
{

bool fits(const CanvasPattern &bound, int button)
{
    return bound.button == button || bound.button == 0;
}

} // namespace

bool BindingTable::is_last(const TagOrId &target) const
{
    if (!last_group_ || target.is_id() != last_is_id_)
        return false;
    return target.is_id() ? target.id() == last_id_
                          : target.tag().constData() == last_tag_.constData() &&
                                target.tag().size() == last_tag_.size();
}

BindingTable::Group *BindingTable::take(const TagOrId &target, bool make)
{
    if (is_last(target))
        return last_group_;
    retire_last();
    Group *group = nullptr;
    if (target.is_id()) {
        const auto found = make ? ids_.try_emplace(target.id()).first : ids_.find(target.id());
        group = found == ids_.end() ? nullptr : &found->second;
    } else {
        const auto found = make ? tags_.try_emplace(target.tag()).first : tags_.find(target.tag());
        group = found == tags_.end() ? nullptr : &found->second;
    }
    if (!group)
        return nullptr;
    last_group_ = group;
    last_is_id_ = target.is_id();
    last_id_ = target.id();
    last_tag_ = target.tag();
    return group;
}

void BindingTable::retire_last()
{
    if (last_group_ && last_group_->empty()) {
        if (last_is_id_)
            ids_.erase(last_id_);
        else
            tags_.erase(last_tag_);
    }
    last_group_ = nullptr;
}

BindingHandle BindingTable::bind(const TagOrId &target, CanvasPattern pattern,
                                 CanvasHandler handler)
{
    return add(*take(target, true), pattern, std::move(handler));
}

BindingHandle BindingTable::bind_canvas(CanvasPattern pattern, CanvasHandler handler)
{
    return add(canvas_, pattern, std::move(handler));
}

BindingHandle BindingTable::add(Group &group, CanvasPattern pattern, CanvasHandler handler)
{
    const BindingHandle handle = next_handle_++;
    // Most groups hold a handful of bindings for good: grown one at a time,
    // they take no room for bindings never made.
    if (group.size() == group.capacity() && group.size() < 8)
        group.reserve(group.size() + 1);
    group.push_back({handle, pattern, std::move(handler)});
    return handle;
}

bool BindingTable::drop(Group &group, BindingHandle handle)
{
    return std::erase_if(group, [handle](const Binding &b) { return b.handle == handle; }) > 0;
}

// Handles are unbound one at a time only for the few canvas-wide bindings
// the modes make; an item's bindings go with the item or by event. A handle
// of an item or a tag is looked for through them all.
void BindingTable::unbind(BindingHandle handle)
{
    if (handle <= 0 || handle >= next_handle_ || drop(canvas_, handle))
        return;
    // Items come and go by the thousand on a redraw: their groups must not stay.
    auto drop_from = [this, handle](auto &groups) {
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (drop(it->second, handle)) {
                if (it->second.empty()) {
                    if (&it->second == last_group_)
                        last_group_ = nullptr;
                    groups.erase(it);
                }
                return true;
            }
        }
        return false;
    };
    if (!drop_from(tags_))
        drop_from(ids_);
}

// A group left empty stays while it is at hand: a box unbinds its tag's
// handlers and binds new ones right after.
void BindingTable::unbind(const TagOrId &target, CanvasPattern pattern)
{
    if (Group *group = take(target, false))
        std::erase_if(*group, [&](const Binding &b) { return b.pattern == pattern; });
}

void BindingTable::unbind_id(int id)
{
    if (is_last(id))
        last_group_ = nullptr;
    ids_.erase(id);
}

void BindingTable::unbind_all_ids()
{
    if (last_is_id_)
        last_group_ = nullptr;
    ids_.clear();
}

void BindingTable::collect(const Group &group, CanvasPattern pattern, bool double_click,
                           Handlers &run)
{
    auto take = [&](CanvasPattern::Kind kind) {
        const size_t before = run.size();
        for (const Binding &b : group)
            if (b.pattern.kind == kind && fits(b.pattern, pattern.button))
                run.push_back(b.handler);
        return run.size() > before;
    };
    if (double_click && take(CanvasPattern::Kind::double_click))
        return;
    take(pattern.kind);
}

void BindingTable::collect_tag(const QString &tag, CanvasPattern pattern, bool double_click,
                               Handlers &run) const
{
    if (auto found = tags_.find(tag); found != tags_.end())
        collect(found->second, pattern, double_click, run);
}

void BindingTable::collect_id(int id, CanvasPattern pattern, bool double_click, Handlers &run) const
{
    if (auto found = ids_.find(id); found != ids_.end())
        collect(found->second, pattern, double_click, run);
}

void BindingTable::collect_canvas(CanvasPattern pattern, bool double_click, Handlers &run) const
{
    collect(canvas_, pattern, double_click, run);
}

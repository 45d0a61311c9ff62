#include "canvas/binding_table.h"

#include <algorithm>

namespace
{

bool fits(const CanvasPattern &bound, int button)
{
    return bound.button == button || bound.button == 0;
}

} // namespace

BindingHandle BindingTable::bind(const TagOrId &target, CanvasPattern pattern,
                                 CanvasHandler handler)
{
    Group &g = target.is_id() ? ids_[target.id()] : tags_[target.tag()];
    return add(g, pattern, std::move(handler));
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
    auto drop_from = [handle](auto &groups) {
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (drop(it->second, handle)) {
                if (it->second.empty())
                    groups.erase(it);
                return true;
            }
        }
        return false;
    };
    if (!drop_from(tags_))
        drop_from(ids_);
}

void BindingTable::unbind(const TagOrId &target, CanvasPattern pattern)
{
    auto drop_pattern = [&pattern](auto &groups, const auto &key) {
        auto found = groups.find(key);
        if (found == groups.end())
            return;
        std::erase_if(found->second, [&](const Binding &b) { return b.pattern == pattern; });
        if (found->second.empty())
            groups.erase(found);
    };
    if (target.is_id())
        drop_pattern(ids_, target.id());
    else
        drop_pattern(tags_, target.tag());
}

void BindingTable::unbind_id(int id)
{
    ids_.erase(id);
}

void BindingTable::unbind_all_ids()
{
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

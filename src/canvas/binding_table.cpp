#include "canvas/binding_table.h"

#include <algorithm>
#include <type_traits>

namespace
{

size_t slot(CanvasPattern::Kind kind)
{
    return size_t(kind);
}

bool fits(const CanvasPattern &bound, int button)
{
    return bound.button == button || bound.button == 0;
}

} // namespace

bool BindingTable::Group::empty() const
{
    return std::ranges::all_of(by_kind, [](const auto &list) { return list.empty(); });
}

BindingHandle BindingTable::bind(const TagOrId &target, CanvasPattern pattern,
                                 CanvasHandler handler)
{
    Group &g = target.is_id() ? ids_[target.id()] : tags_[target.tag()];
    return add(g, false, target, pattern, std::move(handler));
}

BindingHandle BindingTable::bind_canvas(CanvasPattern pattern, CanvasHandler handler)
{
    return add(canvas_, true, TagOrId(0), pattern, std::move(handler));
}

BindingHandle BindingTable::add(Group &group, bool canvas_wide, const TagOrId &target,
                                CanvasPattern pattern, CanvasHandler handler)
{
    const BindingHandle handle = next_handle_++;
    group.by_kind[slot(pattern.kind)].push_back(
        {handle, pattern, std::make_shared<const CanvasHandler>(std::move(handler))});
    places_.emplace(handle, Place{canvas_wide, target, pattern.kind});
    return handle;
}

template <class Self> auto *BindingTable::find(Self &self, const TagOrId &target)
{
    using G = std::conditional_t<std::is_const_v<Self>, const Group, Group>;
    G *found = nullptr;
    if (target.is_id()) {
        if (auto it = self.ids_.find(target.id()); it != self.ids_.end())
            found = &it->second;
    } else if (auto it = self.tags_.find(target.tag()); it != self.tags_.end()) {
        found = &it->second;
    }
    return found;
}

// Items come and go by the thousand on a redraw: their groups must not stay.
void BindingTable::drop_if_empty(const TagOrId &target)
{
    const Group *g = find(*this, target);
    if (!g || !g->empty())
        return;
    if (target.is_id())
        ids_.erase(target.id());
    else
        tags_.erase(target.tag());
}

void BindingTable::unbind(BindingHandle handle)
{
    auto place = places_.find(handle);
    if (place == places_.end())
        return;
    const Place where = place->second;
    places_.erase(place);
    if (Group *g = where.canvas_wide ? &canvas_ : find(*this, where.target))
        std::erase_if(g->by_kind[slot(where.kind)],
                      [handle](const Binding &b) { return b.handle == handle; });
    if (!where.canvas_wide)
        drop_if_empty(where.target);
}

void BindingTable::unbind(const TagOrId &target, CanvasPattern pattern)
{
    Group *g = find(*this, target);
    if (!g)
        return;
    std::erase_if(g->by_kind[slot(pattern.kind)], [&](const Binding &b) {
        if (b.pattern != pattern)
            return false;
        places_.erase(b.handle);
        return true;
    });
    drop_if_empty(target);
}

void BindingTable::unbind_id(int id)
{
    auto found = ids_.find(id);
    if (found == ids_.end())
        return;
    for (const auto &list : found->second.by_kind)
        for (const Binding &b : list)
            places_.erase(b.handle);
    ids_.erase(found);
}

void BindingTable::unbind_all_ids()
{
    for (const auto &[id, group] : ids_)
        for (const auto &list : group.by_kind)
            for (const Binding &b : list)
                places_.erase(b.handle);
    ids_.clear();
}

void BindingTable::collect(const Group &group, CanvasPattern pattern, bool double_click,
                           Handlers &run)
{
    auto take = [&](CanvasPattern::Kind kind) {
        const size_t before = run.size();
        for (const Binding &b : group.by_kind[slot(kind)])
            if (fits(b.pattern, pattern.button))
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

/*
 * Holds the chart objects as one list with two hash indexes, from absolute id to list position and
 * from canvas item to absolute id. Removal normally blanks an entry in place, so the positions in
 * the id index hold until settled() closes the gaps and renumbers. While ids repeat, no gaps are
 * left, because settled() would index the last entry of an id instead of the first. The kinbox_
 * functions at the end treat an unknown id as fatal.
 */
#include "state/registry.h"

#include "canvas/canvas.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

#include <algorithm>
#include <exception>

const KinboxEntry *Registry::find(int aid) const
{
    const auto it = by_aid_.find(aid);
    return it == by_aid_.end() ? nullptr : &entries_[it->second];
}

const KinboxEntry *Registry::find_cid(int cid) const
{
    // Memos carry 0 as their item, so it identifies no entry.
    if (cid == 0)
        return nullptr;
    const auto it = aid_by_cid_.find(cid);
    if (it == aid_by_cid_.end())
        return nullptr;
    const KinboxEntry *entry = find(it->second);
    // With a repeated id, find() gives the first entry, which may stand on another item than the
    // one asked for.
    return entry && entry->cid == cid ? entry : nullptr;
}

std::size_t Registry::index_of(int aid) const
{
    // Closing gaps renumbers by_aid_, so it has to come before the lookup.
    settled();
    const auto it = by_aid_.find(aid);
    return it == by_aid_.end() ? entries_.size() : it->second;
}

std::shared_ptr<ChartObject> Registry::object(int aid) const
{
    const KinboxEntry *entry = find(aid);
    return entry ? entry->obj : nullptr;
}

int Registry::owner(const Canvas &canvas, int item) const
{
    if (const KinboxEntry *entry = find_cid(item))
        return entry->aid;
    const int aid = tags::owner_in_tags(canvas.gettags(item));
    // An id read from the tags counts only while its object is registered.
    return find(aid) ? aid : 0;
}

void Registry::append(std::shared_ptr<ChartObject> obj, int cid)
{
    // Read first, since obj is null once it has been moved into the entry.
    const int aid = obj->absid;
    push_back({std::move(obj), cid, aid});
}

void Registry::push_back(KinboxEntry entry)
{
    // Closes the gaps before a repeated id can enter the list.
    settled();
    if (!by_aid_.try_emplace(entry.aid, entries_.size()).second)
        repeated_aid_ = true;
    // A canvas item names one object: the one that drew it last.
    if (entry.cid != 0)
        aid_by_cid_.insert_or_assign(entry.cid, entry.aid);
    entries_.push_back(std::move(entry));
}

void Registry::remove(int aid)
{
    const auto it = by_aid_.find(aid);
    if (it == by_aid_.end())
        return;
    const std::size_t i = it->second;
    KinboxEntry &entry = entries_[i];
    if (repeated_aid_) {
        // The next entry of the same id takes over its lookups.
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
        reindex();
        return;
    }
    // The item may have passed to another object since; its mapping then stays.
    if (const auto cid = aid_by_cid_.find(entry.cid);
        cid != aid_by_cid_.end() && cid->second == aid)
        aid_by_cid_.erase(cid);
    entry = KinboxEntry{};
    by_aid_.erase(it);
    // Removing position 3 and then position 1 leaves 1 here, and settled() works from there.
    first_gap_ = std::min(first_gap_, i);
}

const std::vector<KinboxEntry> &Registry::settled() const
{
    if (first_gap_ != no_gap) {
        const auto first = entries_.begin() + std::ptrdiff_t(first_gap_);
        entries_.erase(std::remove_if(first, entries_.end(),
                                      [](const KinboxEntry &entry) { return !entry.obj; }),
                       entries_.end());
        // Entries before the first gap keep their positions. With ids 5, 6, 7, 8 and 6 removed, 7
        // and 8 move to positions 1 and 2.
        for (std::size_t i = first_gap_; i < entries_.size(); ++i)
            by_aid_[entries_[i].aid] = i;
    }
    first_gap_ = no_gap;
    return entries_;
}

void Registry::set_cid(int aid, int cid)
{
    const auto it = by_aid_.find(aid);
    if (it == by_aid_.end())
        return;
    KinboxEntry &entry = entries_[it->second];
    // Every object of an opened chart is drawn anew under a new item: its
    // entry moves over rather than being freed and made again.
    decltype(aid_by_cid_)::node_type moved;
    if (const auto old = aid_by_cid_.find(entry.cid);
        old != aid_by_cid_.end() && old->second == aid)
        moved = aid_by_cid_.extract(old);
    entry.cid = cid;
    // A mapping taken out above is freed on return, so a search for the old item no longer finds
    // this object.
    if (cid == 0)
        return;
    if (!moved) {
        aid_by_cid_.insert_or_assign(cid, aid);
        return;
    }
    moved.key() = cid;
    // If cid already had an owner, the insertion fails and that mapping is pointed at aid, so the
    // object drawn last wins, as in push_back().
    if (const auto placed = aid_by_cid_.insert(std::move(moved)); !placed.inserted)
        placed.position->second = aid;
}

void Registry::replace(int aid, std::shared_ptr<ChartObject> obj)
{
    const auto it = by_aid_.find(aid);
    // The entry keeps its position, item and id, so neither index needs a change.
    if (it != by_aid_.end())
        entries_[it->second].obj = std::move(obj);
}

void Registry::assign(std::vector<KinboxEntry> entries)
{
    entries_ = std::move(entries);
    reindex();
}

void Registry::clear()
{
    entries_.clear();
    reindex();
}

// Rebuilds both indexes from the list; try_emplace keeps the first entry of a repeated id. It
// resets first_gap_ without removing anything, so the list must hold no blanked entries.
void Registry::reindex()
{
    by_aid_.clear();
    aid_by_cid_.clear();
    by_aid_.reserve(entries_.size());
    aid_by_cid_.reserve(entries_.size());
    repeated_aid_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!by_aid_.try_emplace(entries_[i].aid, i).second)
            repeated_aid_ = true;
        if (entries_[i].cid != 0)
            aid_by_cid_.try_emplace(entries_[i].cid, entries_[i].aid);
    }
    first_gap_ = no_gap;
}

namespace
{

const KinboxEntry &registered(AppContext &ctx, int aid)
{
    if (const KinboxEntry *entry = ctx.doc.kinboxlist.find(aid))
        return *entry;
    // The chart no longer matches what its objects believe: going on would
    // act on the wrong object. The error is reported; the application's
    // handler decides how the program ends and does not return.
    ctx.dialogs->showerror(QStringLiteral("致命的エラー"),
                           QStringLiteral("相続リストに該当なし！"));
    if (ctx.fatal_end)
        ctx.fatal_end();
    // Without a handler that ends the program there is no entry to give.
    std::terminate();
}

} // namespace

std::size_t kinbox_idx(AppContext &ctx, int aid)
{
    // Called for its check alone: index_of() would answer size() for an unknown id.
    registered(ctx, aid);
    return ctx.doc.kinboxlist.index_of(aid);
}

std::shared_ptr<ChartObject> kinbox_insta(AppContext &ctx, int aid)
{
    // The returned shared pointer keeps the object alive even if its entry is removed meanwhile.
    return registered(ctx, aid).obj;
}

int kinbox_canvasid(AppContext &ctx, int aid)
{
    return registered(ctx, aid).cid;
}

std::vector<int> get_absidlist(AppContext &ctx, const std::vector<int> &cidlist)
{
    std::vector<int> absids;
    for (const int cid : cidlist) {
        // Unlike owner(), this takes only an entry's own item or a memo's text; other items add
        // nothing.
        if (const KinboxEntry *entry = ctx.doc.kinboxlist.find_cid(cid))
            absids.push_back(entry->aid);
        else if (const int memo = tags::memo_owner(ctx.canvas->gettags(cid)))
            absids.push_back(memo);
    }
    // unique() drops only equal neighbours, so sorting comes first: 7, 3, 7 becomes 3, 7.
    std::sort(absids.begin(), absids.end());
    absids.erase(std::unique(absids.begin(), absids.end()), absids.end());
    return absids;
}

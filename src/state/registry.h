#pragma once

#include "state/chart_object.h"

#include <memory>
#include <unordered_map>
#include <vector>

class Canvas;
struct AppContext;

// One entry of the chart registry: [object, canvas item id, absolute id]. The
// canvas item id is the box rectangle or the line item, 0 for a memo.
struct KinboxEntry {
    std::shared_ptr<ChartObject> obj;
    int cid = 0;
    int aid = 0;
};

// The chart registry `kinboxlist`: every chart object in order of
// registration, and the one place that finds an object by its absolute id,
// by its canvas item, or as the owner of any canvas item it drew. Entries are
// read as they are; they change only through the operations below, which
// keep the lookups in step.
//
// A removal only marks its entry: deleting a row of boxes removes hundreds
// of entries one by one, and closing each gap at once would move and
// renumber the whole list every time. The gaps close when positions are
// next read (size, iteration, indexing); finding by id or canvas item needs
// no positions and leaves them.
class Registry
{
  public:
    using const_iterator = std::vector<KinboxEntry>::const_iterator;

    Registry() = default;
    Registry(std::vector<KinboxEntry> entries) { assign(std::move(entries)); }

    std::size_t size() const { return settled().size(); }
    bool empty() const { return settled().empty(); }
    const_iterator begin() const { return settled().begin(); }
    const_iterator end() const { return settled().end(); }
    const KinboxEntry &operator[](std::size_t i) const { return settled()[i]; }
    const KinboxEntry &front() const { return settled().front(); }
    const KinboxEntry &back() const { return settled().back(); }

    // The entry with absolute id `aid`, or nullptr. Pointers stay valid
    // until the registry changes.
    const KinboxEntry *find(int aid) const;
    // The entry whose canvas item is `cid` (a box rectangle or a line item),
    // or nullptr.
    const KinboxEntry *find_cid(int cid) const;
    // Position of the entry with absolute id `aid`, or size() when none.
    std::size_t index_of(int aid) const;
    // The registered object with absolute id `aid`, or null.
    std::shared_ptr<ChartObject> object(int aid) const;
    // The absolute id of the registered object that drew the canvas item: the
    // box of its rectangle, texts and diagonals, the line of its item, the
    // memo of its texts; 0 for any other item.
    int owner(const Canvas &canvas, int item) const;

    // Appends [obj, cid, obj->absid].
    void append(std::shared_ptr<ChartObject> obj, int cid);
    void push_back(KinboxEntry entry);
    // Removes the entry with absolute id `aid`, if there is one.
    void remove(int aid);
    // The object `aid` now stands on the sheet as item `cid`.
    void set_cid(int aid, int cid);
    // The entry of `aid` now holds `obj` (a rebuilt copy of its object).
    void replace(int aid, std::shared_ptr<ChartObject> obj);
    void assign(std::vector<KinboxEntry> entries);
    void clear();
    void reserve(std::size_t n) { entries_.reserve(n); }

  private:
    // The entries with the gaps of removed ones closed.
    const std::vector<KinboxEntry> &settled() const;
    void reindex();

    static constexpr std::size_t no_gap = std::size_t(-1);

    // Closing gaps changes no entry a caller can see, only where it stands.
    mutable std::vector<KinboxEntry> entries_;            // removed entries hold no object
    mutable std::unordered_map<int, std::size_t> by_aid_; // the first entry of each id
    std::unordered_map<int, int> aid_by_cid_;             // canvas item → absolute id
    mutable std::size_t first_gap_ = no_gap;
    mutable bool repeated_aid_ = false; // some absolute id has two entries
};

// Position of the entry with absolute id `aid`. An id that is not registered
// is fatal: the message "致命的エラー" is shown and the context's fatal_end,
// the application's decision, ends the program; these never return without
// an entry.
std::size_t kinbox_idx(AppContext &ctx, int aid);
std::shared_ptr<ChartObject> kinbox_insta(AppContext &ctx, int aid);
int kinbox_canvasid(AppContext &ctx, int aid);

// The sorted, distinct absolute ids of the objects owning the canvas items:
// the objects whose item they are, and the memos whose texts they are.
std::vector<int> get_absidlist(AppContext &ctx, const std::vector<int> &cidlist);

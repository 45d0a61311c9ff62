#pragma once

#include "state/chart_object.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

struct AppContext;

// One entry of the chart registry: [object, canvas item id, absolute id]. The
// canvas item id is the box rectangle or the line item, 0 for a memo.
struct KinboxEntry {
    std::shared_ptr<ChartObject> obj;
    int cid = 0;
    int aid = 0;
};

// The chart registry: its entries in order, read and changed as a vector,
// with a lookup by absolute id. The lookup learns the positions anew only
// after the vector changed under it other than by appending, so that a drag
// step costs the same on a large chart as on a small one.
class Kinboxlist : public std::vector<KinboxEntry>
{
  public:
    using std::vector<KinboxEntry>::vector;
    Kinboxlist() = default;
    Kinboxlist(std::vector<KinboxEntry> entries) : std::vector<KinboxEntry>(std::move(entries)) {}

    // Position of the first entry with absolute id `aid`, or size() when none.
    std::size_t find_aid(int aid) const;

  private:
    mutable std::unordered_map<int, std::size_t> positions_;
    mutable std::size_t learned_ = 0; // entries before this are in positions_
};

bool is_modified(const AppContext &ctx);
void set_modified(AppContext &ctx);
void clear_modified(AppContext &ctx);

// The next absolute id; the counter moves on by one.
int getabsid(AppContext &ctx);

// The first entry whose canvas item id ("cid") or absolute id (any other
// idtype, callers pass "aid") equals `id`, or nullptr. The pointer stays valid
// until the registry changes.
KinboxEntry *get_kinboxlist(AppContext &ctx, const QString &idtype, int id);

// Position of the entry with absolute id `aid`. An id that is not registered
// is fatal: the message "致命的エラー" is shown and the context's fatal_end,
// the application's decision, ends the program; these never return without
// an entry.
std::size_t kinbox_idx(AppContext &ctx, int aid);
std::shared_ptr<ChartObject> kinbox_insta(AppContext &ctx, int aid);
int kinbox_canvasid(AppContext &ctx, int aid);

// Appends [obj, cid, obj->absid].
void append_kinbox(AppContext &ctx, std::shared_ptr<ChartObject> obj, int cid);
// Removes the entry with absolute id `aid`, if there is one.
void remove_kinbox(AppContext &ctx, int aid);

// The sorted, distinct absolute ids of the objects owning the canvas items.
std::vector<int> get_absidlist(AppContext &ctx, const std::vector<int> &cidlist);

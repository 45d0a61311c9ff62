#pragma once

#include <QString>
#include <unordered_map>
#include <vector>

struct AppContext;
struct KinboxEntry;

// Registry lookups by canvas item and by absolute id, built once for one
// row or column operation so that large charts are not searched per item.
class RegistryIndex
{
  public:
    explicit RegistryIndex(AppContext &ctx);

    KinboxEntry *by_aid(int aid) const;
    KinboxEntry *by_cid(int cid) const;
    // The absolute id of the object that drew the chart item: the box of a
    // rectangle, text or diagonal, the line of a line item, the memo of a
    // memo text; 0 for an item of no registered object.
    int owner(int item) const;

  private:
    AppContext &ctx_;
    std::unordered_map<int, std::size_t> by_aid_;
    std::unordered_map<int, std::size_t> by_cid_;
};

// The chart items in the shift region beyond a grid line (`get_mvobjslist`):
// the rectangles of boxes and the texts of memos overlapping it, the lines lying wholly inside
// it and the lines crossing into it. All empty when nothing is there.
struct MoveObjects {
    std::vector<int> boxmemo;
    std::vector<int> enclline;
    std::vector<int> partline;

    bool empty() const { return boxmemo.empty() && enclline.empty() && partline.empty(); }
};

// The box rectangles and memo texts in the band of one row or column with the
// gap after it (`get_deleteobjslist`).
struct DeleteObjects {
    std::vector<int> boxlist;
    std::vector<int> memolist;
};

// `rc` is "row" or "column"; `coord` the y of the row's upper edge or the x
// of the column's left edge.
MoveObjects get_mvobjslist(AppContext &ctx, const QString &rc, int coord);
DeleteObjects get_deleteobjslist(AppContext &ctx, const QString &rc, int coord);

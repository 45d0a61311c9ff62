#pragma once

#include <QString>
#include <vector>

struct AppContext;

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

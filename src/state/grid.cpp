#include "state/grid.h"

#include "canvas/canvas.h"
#include "state/app_context.h"

#include <cmath>

namespace
{

// Left (or top) edge of the cell column (or row) holding `v`, or -1 when `v`
// lies in a gap; bounds of a cell count as inside.
double cell_edge(double v, int margin, int pitch, int size)
{
    const double offset = v - margin;
    if (std::fmod(offset, pitch) > size)
        return -1;
    return std::trunc(offset / pitch) * pitch + margin;
}

} // namespace

std::vector<double> kinbox_zahyo(const AppContext &ctx, double x, double y)
{
    if (x <= xmargin || x >= ctx.doc.xmax() - xmargin || y <= ymargin ||
        y >= ctx.doc.ymax() - ymargin)
        return {};
    const double x0 = cell_edge(x, xmargin, xttl, xsize);
    const double y0 = cell_edge(y, ymargin, yttl, ysize);
    if (x0 < 0 || y0 < 0)
        return {};
    const std::vector<double> cell{x0, y0, x0 + xsize, y0 + ysize};
    if (ctx.doc.kinboxlist.empty())
        return cell;
    // Only box rectangles and connection lines take a cell; texts, memos and
    // grid lines may lie over a free one.
    for (const int item : ctx.canvas->find_overlapping(cell[0], cell[1], cell[2], cell[3])) {
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            if (entry.cid == item)
                return {};
        }
    }
    return cell;
}

#include "edit/rowcol_collect.h"

#include "canvas/canvas.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <QRectF>
#include <unordered_set>

namespace
{

bool is_row(const QString &rc)
{
    return rc == QStringLiteral("row");
}

QList<int> overlapping(const Canvas &canvas, const QRectF &area)
{
    return canvas.find_overlapping(area.left(), area.top(), area.right(), area.bottom());
}

// A box is found by its rectangle alone: its texts (a long address runs
// below the box or into the gap on its right) and its diagonal lines would
// otherwise move or delete it from a row or column it does not stand in.
bool is_box_rectangle(const Canvas &canvas, int item, const QStringList &itemtags)
{
    return itemtags.value(1) == tags::box && canvas.type(item) == QStringLiteral("rectangle");
}

} // namespace

MoveObjects get_mvobjslist(AppContext &ctx, const QString &rc, int coord)
{
    MoveObjects found;
    if (ctx.doc.kinboxlist.empty())
        return found;
    const Canvas &canvas = *ctx.canvas;
    const QRectF region = is_row(rc)
                              ? QRectF(QPointF(0, coord), QPointF(ctx.doc.xmax(), ctx.doc.ymax()))
                              : QRectF(QPointF(coord, 0), QPointF(ctx.doc.xmax(), ctx.doc.ymax()));
    std::vector<int> lines;
    for (const int item : overlapping(canvas, region)) {
        const QStringList itemtags = canvas.gettags(item);
        if (itemtags.value(0) != tags::kinbox)
            continue;
        if (itemtags.value(1) == tags::line)
            lines.push_back(item);
        else if (itemtags.value(1) == tags::memo || is_box_rectangle(canvas, item, itemtags))
            found.boxmemo.push_back(item);
    }
    if (lines.empty())
        return found;
    // Lines that only reach into the region are routed anew, not moved.
    const QList<int> enclosed_list =
        canvas.find_enclosed(region.left(), region.top(), region.right(), region.bottom());
    const std::unordered_set<int> enclosed(enclosed_list.begin(), enclosed_list.end());
    for (const int item : lines)
        (enclosed.count(item) ? found.enclline : found.partline).push_back(item);
    return found;
}

DeleteObjects get_deleteobjslist(AppContext &ctx, const QString &rc, int coord)
{
    DeleteObjects found;
    if (ctx.doc.kinboxlist.empty())
        return found;
    const Canvas &canvas = *ctx.canvas;
    // Up to, not including, the next grid line.
    const QRectF band = is_row(rc)
                            ? QRectF(QPointF(0, coord), QPointF(ctx.doc.xmax(), coord + yttl - 1))
                            : QRectF(QPointF(coord, 0), QPointF(coord + xttl - 1, ctx.doc.ymax()));
    for (const int item : overlapping(canvas, band)) {
        const QStringList itemtags = canvas.gettags(item);
        if (itemtags.value(0) != tags::kinbox)
            continue;
        if (is_box_rectangle(canvas, item, itemtags))
            found.boxlist.push_back(item);
        else if (itemtags.value(1) == tags::memo)
            found.memolist.push_back(item);
    }
    return found;
}

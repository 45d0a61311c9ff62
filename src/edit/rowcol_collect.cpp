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

// The absolute id in a tag such as "12atrb", 0 when the tag has another end.
int id_in_tag(const QString &tag, const QString &suffix)
{
    if (!tag.endsWith(suffix))
        return 0;
    bool ok = false;
    const int id = tag.left(tag.size() - suffix.size()).toInt(&ok);
    return ok ? id : 0;
}

} // namespace

RegistryIndex::RegistryIndex(AppContext &ctx) : ctx_(ctx)
{
    for (std::size_t i = 0; i < ctx.kinboxlist.size(); ++i) {
        by_aid_.emplace(ctx.kinboxlist[i].aid, i);
        if (ctx.kinboxlist[i].cid != 0)
            by_cid_.emplace(ctx.kinboxlist[i].cid, i);
    }
}

KinboxEntry *RegistryIndex::by_aid(int aid) const
{
    const auto it = by_aid_.find(aid);
    return it == by_aid_.end() ? nullptr : &ctx_.kinboxlist[it->second];
}

KinboxEntry *RegistryIndex::by_cid(int cid) const
{
    const auto it = by_cid_.find(cid);
    return it == by_cid_.end() ? nullptr : &ctx_.kinboxlist[it->second];
}

int RegistryIndex::owner(int item) const
{
    if (const KinboxEntry *entry = by_cid(item))
        return entry->aid;
    // Texts and diagonals of a box name it in their fourth tag, memo texts
    // in their third.
    const QStringList itemtags = ctx_.canvas->gettags(item);
    int aid = 0;
    if (itemtags.size() >= 4 && itemtags.at(1) == tags::box)
        aid = std::max(id_in_tag(itemtags.at(3), QStringLiteral("atrb")),
                       id_in_tag(itemtags.at(3), QStringLiteral("diag")));
    else if (itemtags.size() >= 3 && itemtags.at(1) == tags::memo)
        aid = id_in_tag(itemtags.at(2), QStringLiteral("memo"));
    return by_aid(aid) ? aid : 0;
}

MoveObjects get_mvobjslist(AppContext &ctx, const QString &rc, int coord)
{
    MoveObjects found;
    if (ctx.kinboxlist.empty())
        return found;
    const Canvas &canvas = *ctx.canvas;
    const QRectF region = is_row(rc) ? QRectF(QPointF(0, coord), QPointF(ctx.xmax, ctx.ymax))
                                     : QRectF(QPointF(coord, 0), QPointF(ctx.xmax, ctx.ymax));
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
    if (ctx.kinboxlist.empty())
        return found;
    const Canvas &canvas = *ctx.canvas;
    // Up to, not including, the next grid line.
    const QRectF band = is_row(rc) ? QRectF(QPointF(0, coord), QPointF(ctx.xmax, coord + yttl - 1))
                                   : QRectF(QPointF(coord, 0), QPointF(coord + xttl - 1, ctx.ymax));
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

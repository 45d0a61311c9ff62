/*
 * Notes objects' canvas coordinates by id and later puts the objects back there. Noting and
 * restoring read positions through the same helper, so the two can be compared, and restoring
 * looks each id up again, passing over those no longer registered.
 */
#include "edit/placements.h"

#include "canvas/canvas.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <algorithm>

namespace
{

// The canvas coordinates that place the object: its rectangle or line item,
// or a memo's first text.
QList<double> coords_of(AppContext &ctx, const KinboxEntry &entry)
{
    if (entry.obj->type == kinds::memo)
        return ctx.canvas->coords(tags::memo_of(entry.aid));
    return ctx.canvas->coords(entry.cid);
}

} // namespace

void Placements::note(AppContext &ctx, int aid)
{
    if (std::any_of(places_.begin(), places_.end(), [aid](const Place &p) { return p.aid == aid; }))
        return;
    if (const KinboxEntry *entry = ctx.doc.kinboxlist.find(aid))
        places_.push_back({aid, coords_of(ctx, *entry)});
}

void Placements::restore(AppContext &ctx) const
{
    for (const Place &place : places_) {
        const KinboxEntry *entry = ctx.doc.kinboxlist.find(place.aid);
        if (!entry || place.coords.size() < 2)
            continue;
        if (entry->obj->type == kinds::line) {
            ctx.canvas->coords(entry->cid, place.coords);
            continue;
        }
        // The shift is the difference of the first points: noted at (100, 40) and now at (130,
        // 40), the object moves by (-30, 0).
        const QList<double> now = coords_of(ctx, *entry);
        if (now.size() >= 2)
            entry->obj->move_by(place.coords[0] - now[0], place.coords[1] - now[1]);
    }
}

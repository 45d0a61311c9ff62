/*
 * Puts chart objects back from snapshots and takes them away again, keeping registry, canvas and
 * cross-references in step. The snapshot's class name picks the kind of object to build; other
 * classes are ignored. Restoring adds a registry entry and links the object to its neighbours,
 * while rebuilding swaps the object inside the existing entry and leaves the links of others
 * alone. Boxes have to be restored before the lines and memos that refer to them, because those
 * look their neighbours up in the registry.
 */
#include "edit/chart_restore.h"

#include "canvas/canvas.h"
#include "chart/id_order.h"
#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

void restore_line(AppContext &ctx, const Value &snapshot)
{
    const std::shared_ptr<Setsuzoku> line = Setsuzoku::from_state(ctx, snapshot);
    ctx.doc.kinboxlist.append(line, line->lineid);
    line->redraw();
    // An end may be a box or another line, and both keep child lines in `lineids`. An end that is
    // neither gets no entry.
    for (const int aid : line->frtoids) {
        const std::shared_ptr<ChartObject> end = ctx.doc.kinboxlist.object(aid);
        if (auto *box = dynamic_cast<Kinbox *>(end.get()))
            insert_in_id_order(box->lineids, line->absid);
        else if (auto *marriage = dynamic_cast<Setsuzoku *>(end.get()))
            insert_in_id_order(marriage->lineids, line->absid);
    }
}

void restore_memo(AppContext &ctx, const Value &snapshot)
{
    const std::shared_ptr<MemoText> memo = MemoText::from_state(ctx, snapshot);
    memo->redraw();
    ctx.doc.kinboxlist.append(memo, 0);
    // A free memo has no box to be entered in, and its `boxid` must not be read.
    if (!memo->linked())
        return;
    if (auto *box = dynamic_cast<Kinbox *>(ctx.doc.kinboxlist.object(*memo->boxid).get()))
        box->addmemoid(memo->absid);
}

} // namespace

int absid_of(const Value &snapshot)
{
    return int(snapshot["absid"].to_int());
}

void restore_object(AppContext &ctx, const Value &snapshot)
{
    if (snapshot.is_object_of("Kinbox")) {
        const std::shared_ptr<Kinbox> box = Kinbox::from_state(ctx, snapshot);
        ctx.doc.kinboxlist.append(box, box->kuid);
        box->redraw();
    } else if (snapshot.is_object_of("Setsuzoku")) {
        restore_line(ctx, snapshot);
    } else if (snapshot.is_object_of("MemoText")) {
        restore_memo(ctx, snapshot);
    }
}

void rebuild_object(AppContext &ctx, const Value &snapshot)
{
    const int aid = absid_of(snapshot);
    const std::shared_ptr<ChartObject> old = kinbox_insta(ctx, aid);
    Canvas &canvas = *ctx.canvas;
    std::shared_ptr<ChartObject> rebuilt;
    if (snapshot.is_object_of("Kinbox")) {
        // The old drawing is removed by tag before the new one is made, or both would show. The
        // linked memos' own tag is not among these, so their items stay.
        canvas.delete_(kinbox_canvasid(ctx, aid));
        canvas.delete_(tags::atrb(aid));
        canvas.delete_(tags::diag_of(aid));
        rebuilt = Kinbox::from_state(ctx, snapshot);
    } else if (snapshot.is_object_of("Setsuzoku")) {
        // Only the line's items go here; `deleteme` would also take its child lines.
        if (auto *line = dynamic_cast<Setsuzoku *>(old.get()))
            line->delete_item();
        rebuilt = Setsuzoku::from_state(ctx, snapshot);
    } else if (snapshot.is_object_of("MemoText")) {
        canvas.delete_(tags::memo_of(aid));
        rebuilt = MemoText::from_state(ctx, snapshot);
    }
    // A snapshot of another class leaves both canvas and registry as they were.
    if (!rebuilt)
        return;
    ctx.doc.kinboxlist.replace(aid, rebuilt);
    rebuilt->redraw();
}

void delete_object(AppContext &ctx, int aid)
{
    const std::shared_ptr<ChartObject> obj = kinbox_insta(ctx, aid);
    if (auto *box = dynamic_cast<Kinbox *>(obj.get()))
        box->deleteme();
    else if (auto *line = dynamic_cast<Setsuzoku *>(obj.get()))
        line->deleteme();
    else if (auto *memo = dynamic_cast<MemoText *>(obj.get()))
        memo->deleteme();
}

void refresh_positions(AppContext &ctx)
{
    // A refresh may look up other objects; iterate over a copy of the handles.
    const std::vector<KinboxEntry> entries(ctx.doc.kinboxlist.begin(), ctx.doc.kinboxlist.end());
    for (const KinboxEntry &entry : entries)
        entry.obj->setcoords();
}

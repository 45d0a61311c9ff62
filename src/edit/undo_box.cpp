/*
 * Undo records for boxes are turned back into chart changes here. register_box_undo enters the
 * four reversals in ctx.undo_reversals, from which they are fetched by code and kind. They find
 * their targets in the registry by absid, and where a box has to be remade they build it from a
 * snapshot. restore_box_list leaves lines and memos to the DEL reversals of those kinds, so these
 * have to be registered too before a deleted box can come back complete.
 */
#include "edit/undo_box.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "state/app_context.h"
#include "state/tags.h"

void undo_add_box(AppContext &ctx, const Value &snapshot)
{
    // An absid that belongs to another kind of object gives a null cast, and nothing is deleted.
    const int aid = int(snapshot["absid"].to_int());
    if (auto box = std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, aid)))
        box->deleteme();
}

void rebuild_box(AppContext &ctx, const Value &snapshot)
{
    const int aid = int(snapshot["absid"].to_int());
    // The entry is kept and only its object is exchanged, so the box stays at its place in the
    // registry.
    KinboxEntry &entry = ctx.kinboxlist[kinbox_idx(ctx, aid)];
    ctx.canvas->delete_(entry.cid);
    // These tags are derived from the absid, which stays the same, so the old items have to go
    // before redraw() draws new ones.
    ctx.canvas->delete_(tags::atrb(aid));
    ctx.canvas->delete_(tags::diag_of(aid));
    const std::shared_ptr<Kinbox> rebuilt = Kinbox::from_state(ctx, snapshot);
    entry.obj = rebuilt;
    rebuilt->redraw();
}

void undo_move_box(AppContext &ctx, const Value &entries)
{
    // Newest first: a line the step routed twice (a child line hung from the
    // box's own marriage line) is listed twice, and its earlier entry holds
    // its route before the step.
    const ValueList &list = entries.items();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Value &entry = *it;
        const int aid = int(entry[1].to_int());
        if (entry[0].text_equals(undocode::BOX)) {
            // The stored offset is applied as it stands: [BOX, 7, [-30, 0]] shifts box 7 and the
            // items tagged as its memos 30 to the left.
            const double dx = entry[2][0].to_double();
            const double dy = entry[2][1].to_double();
            kinbox_insta(ctx, aid)->move_by(dx, dy);
            ctx.canvas->move(tags::boxmemo(aid), dx, dy);
        } else if (entry[0].text_equals(undocode::LINE)) {
            ctx.canvas->coords(kinbox_canvasid(ctx, aid), to_double_list(entry[2]));
        }
    }
}

void restore_box_list(AppContext &ctx, const Value &snapshots)
{
    const ValueList &list = snapshots.items();
    // The box has to be registered before its lines and memos, since their reversals look it up by
    // id to enter themselves in its lists and skip an end they cannot find.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Value &snapshot = *it;
        if (snapshot.is_object_of("Kinbox")) {
            const std::shared_ptr<Kinbox> box = Kinbox::from_state(ctx, snapshot);
            append_kinbox(ctx, box, box->kuid);
            box->redraw();
        } else if (snapshot.is_object_of("Setsuzoku")) {
            // A line comes back as the undo of its own deletion brings it.
            if (const Reversal *restore = ctx.undo_reversals.find(undocode::DEL, undocode::LINE))
                (*restore)(ctx, ValueList{snapshot});
        } else if (snapshot.is_object_of("MemoText")) {
            // The memo reversal takes the bare snapshot, while the line reversal above takes a
            // list and so gets the snapshot wrapped in one.
            if (const Reversal *restore = ctx.undo_reversals.find(undocode::DEL, undocode::MEMO))
                (*restore)(ctx, snapshot);
        }
    }
}

void register_box_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(undocode::ADD, undocode::BOX, undo_add_box);
    ctx.undo_reversals.add(undocode::CHG, undocode::BOX, rebuild_box);
    ctx.undo_reversals.add(undocode::MOV, undocode::BOX, undo_move_box);
    ctx.undo_reversals.add(undocode::DEL, undocode::BOX, restore_box_list);
}

/*
 * Deletes a line together with the child lines hanging from it, depth first, and strikes it from
 * the lists of its ends. The snapshots collected on the way, children before their parent, form
 * one undo record when delline starts the deletion; deleteme hands them to its caller instead.
 */
#include "chart/kinbox.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/registry.h"

void Setsuzoku::delline(const CanvasEvent &)
{
    const ValueList result = delline_sub();
    push_undo(ctx_, undocode::DEL, undocode::LINE, result);
}

ValueList Setsuzoku::deleteme()
{
    return delline_sub();
}

ValueList Setsuzoku::delline_sub()
{
    ValueList result;
    // A line that went with another one is not deleted twice.
    if (!ctx_.doc.kinboxlist.find(absid))
        return result;
    // Each child line takes itself out of `lineids` as it goes.
    const QList<int> children = lineids;
    for (const int lid : children) {
        const KinboxEntry *entry = ctx_.doc.kinboxlist.find(lid);
        const auto child = entry ? std::dynamic_pointer_cast<Setsuzoku>(entry->obj) : nullptr;
        if (!child)
            continue;
        const ValueList snapshots = child->delline_sub();
        result.insert(result.end(), snapshots.begin(), snapshots.end());
    }
    for (const int aid : frtoids) {
        const KinboxEntry *entry = ctx_.doc.kinboxlist.find(aid);
        if (!entry)
            continue;
        if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
            box->dellineid(absid);
        else if (auto *line = dynamic_cast<Setsuzoku *>(entry->obj.get()))
            line->dellineid(absid);
    }
    ctx_.doc.kinboxlist.remove(absid);
    // The snapshot reads the points from the canvas, so it must come before delete_item. With
    // undo_flg set the line still goes, but no snapshot is returned.
    if (!ctx_.doc.undo_flg)
        result.push_back(snapshot());
    delete_item();
    return result;
}

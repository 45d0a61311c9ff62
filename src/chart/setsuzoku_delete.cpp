#include "chart/kinbox.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/registry.h"

void Setsuzoku::delline(const CanvasEvent &)
{
    if (ctx_.mode != modes::Del)
        return;
    const ValueList result = delline_sub();
    push_undo(ctx_, undocode::DEL, undocode::LINE, result);
    set_modified(ctx_);
}

ValueList Setsuzoku::deleteme()
{
    return delline_sub();
}

ValueList Setsuzoku::delline_sub()
{
    ValueList result;
    // A line that went with another one is not deleted twice.
    if (!get_kinboxlist(ctx_, QStringLiteral("aid"), absid))
        return result;
    // Each child line takes itself out of `lineids` as it goes.
    const QList<int> children = lineids;
    for (const int lid : children) {
        const KinboxEntry *entry = get_kinboxlist(ctx_, QStringLiteral("aid"), lid);
        const auto child = entry ? std::dynamic_pointer_cast<Setsuzoku>(entry->obj) : nullptr;
        if (!child)
            continue;
        const ValueList snapshots = child->delline_sub();
        result.insert(result.end(), snapshots.begin(), snapshots.end());
    }
    for (const int aid : frtoids) {
        const KinboxEntry *entry = get_kinboxlist(ctx_, QStringLiteral("aid"), aid);
        if (!entry)
            continue;
        if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
            box->dellineid(absid);
        else if (auto *line = dynamic_cast<Setsuzoku *>(entry->obj.get()))
            line->dellineid(absid);
    }
    remove_kinbox(ctx_, absid);
    if (!ctx_.undo_flg)
        result.push_back(snapshot());
    delete_item();
    return result;
}

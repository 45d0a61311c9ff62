#include "state/undo.h"

#include "state/app_context.h"

void UndoReversals::add(const QString &did, const QString &target, Reversal reversal)
{
    table_[{did, target}] = std::move(reversal);
}

const Reversal *UndoReversals::find(const QString &did, const QString &target) const
{
    const auto it = table_.find({did, target});
    return it == table_.end() ? nullptr : &it->second;
}

void push_undo(AppContext &ctx, const QString &did, const QString &target, Value instadmp)
{
    if (ctx.undo_flg)
        return;
    ctx.undolist.push_back({did, target, std::move(instadmp)});
}

namespace
{

// Codes after whose reversal objects have moved on the canvas without their
// stored positions following.
bool moves_objects(const QString &did)
{
    return did == undocode::MOV || did == undocode::MOVALL || did == undocode::ROWINS ||
           did == undocode::COLUMNINS || did == undocode::ROWRMV || did == undocode::COLUMNRMV;
}

} // namespace

void undo(AppContext &ctx)
{
    if (ctx.undolist.empty())
        return;
    ctx.undo_flg = true;
    const UndoRecord record = std::move(ctx.undolist.back());
    ctx.undolist.pop_back();
    // A pair without a reversal is dropped and nothing else happens.
    const Reversal *reversal = ctx.undo_reversals.find(record.did, record.target);
    if (reversal)
        (*reversal)(ctx, record.instadmp);
    if (reversal && moves_objects(record.did)) {
        // A reversal may register objects; iterate over a copy of the handles.
        const std::vector<KinboxEntry> entries = ctx.kinboxlist;
        for (const KinboxEntry &entry : entries)
            entry.obj->setcoords();
    }
    ctx.undo_flg = false;
    if (ctx.chart_changed)
        ctx.chart_changed();
}

/*
 * Turns record payloads into typed steps and replays them in either direction. push_undo finds the
 * maker by code and kind and hands the finished record to the document; undo and redo take a
 * record out, run its step and give the record back for the opposite list.
 */
#include "state/undo.h"

#include "state/app_context.h"

void RecordKinds::add(const QString &did, const QString &target, Make make)
{
    table_[{did, target}] = std::move(make);
}

std::unique_ptr<UndoStep> RecordKinds::make(const QString &did, const QString &target,
                                            const Value &instadmp) const
{
    const auto it = table_.find({did, target});
    return it == table_.end() ? nullptr : it->second(instadmp, *this);
}

void push_undo(AppContext &ctx, const QString &did, const QString &target, Value instadmp)
{
    if (ctx.doc.undo_flg)
        return;
    // The step is made first, because the next line moves the payload away.
    std::shared_ptr<UndoStep> step = ctx.doc.record_kinds().make(did, target, instadmp);
    ctx.doc.record({did, target, std::move(instadmp), std::move(step)});
}

namespace
{

// Runs `run` on the step of the record with `undo_flg` set.
template <class Run> void replay(AppContext &ctx, const UndoRecord &record, Run run)
{
    // Only the replay is skipped: the caller still passes the record on.
    if (!record.step)
        return;
    ctx.doc.undo_flg = true;
    run(*record.step);
    ctx.doc.undo_flg = false;
}

} // namespace

void undo(AppContext &ctx)
{
    std::optional<UndoRecord> record = ctx.doc.take_undo();
    if (!record)
        return;
    replay(ctx, *record, [&ctx](UndoStep &step) { step.undo(ctx); });
    ctx.doc.undone(std::move(*record));
}

void redo(AppContext &ctx)
{
    std::optional<UndoRecord> record = ctx.doc.take_redo();
    if (!record)
        return;
    replay(ctx, *record, [&ctx](UndoStep &step) { step.redo(ctx); });
    ctx.doc.redone(std::move(*record));
}

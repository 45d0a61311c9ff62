/*
 * Runs a new memo's first edit and, if text remains, registers the memo before recording its
 * snapshot for undo.
 */
#include "chart/memo_add.h"

#include "chart/memo_text.h"
#include "state/app_context.h"

void new_memotext(AppContext &ctx, double x, double y)
{
    const std::shared_ptr<MemoText> memo = MemoText::create(ctx, x, y);
    if (memo->empty)
        return;
    ctx.doc.kinboxlist.append(memo, 0);
    push_undo(ctx, undocode::ADD, undocode::MEMO, memo->snapshot());
}

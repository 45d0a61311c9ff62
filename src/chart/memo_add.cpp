#include "chart/memo_add.h"

#include "chart/memo_text.h"
#include "state/app_context.h"

void new_memotext(AppContext &ctx, double x, double y)
{
    const std::shared_ptr<MemoText> memo = MemoText::create(ctx, x, y);
    if (memo->empty)
        return;
    push_undo(ctx, undocode::ADD, undocode::MEMO, memo->snapshot());
    append_kinbox(ctx, memo, 0);
    set_modified(ctx);
}

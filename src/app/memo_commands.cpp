/*
 * Fills the memo slots: creation takes a position, while edit, size and delete act on the memo
 * found in ctx.cur_insta at the moment they run.
 */
#include "app/memo_commands.h"

#include "chart/memo_add.h"
#include "chart/memo_text.h"
#include "state/app_context.h"

namespace
{

// The memo whose menu was posted last, or null.
std::shared_ptr<MemoText> current_memo(AppContext &ctx)
{
    // The cast also gives null when cur_insta holds another kind of object, and the commands below
    // then do nothing.
    return std::dynamic_pointer_cast<MemoText>(ctx.cur_insta);
}

} // namespace

void install_memo_commands(AppContext &ctx)
{
    ctx.commands.new_memotext = [&ctx](double x, double y) { new_memotext(ctx, x, y); };
    ctx.commands.memoedit = [&ctx] {
        if (const std::shared_ptr<MemoText> memo = current_memo(ctx))
            memo->memo_dblclk_sub();
    };
    ctx.commands.memosize = [&ctx] {
        if (const std::shared_ptr<MemoText> memo = current_memo(ctx))
            memo->fontsize();
    };
    ctx.commands.memodelete = [&ctx] {
        if (const std::shared_ptr<MemoText> memo = current_memo(ctx))
            memo->delete_recorded();
    };
}

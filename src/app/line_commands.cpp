/*
 * Fills the line slots; style and delete look at ctx.cur_insta when they run and do nothing if it
 * is empty or not a Setsuzoku.
 */
#include "app/line_commands.h"

#include "chart/line_picking.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"

void install_line_commands(AppContext &ctx)
{
    ctx.commands.linestyle = [&ctx] {
        if (const auto line = std::dynamic_pointer_cast<Setsuzoku>(ctx.cur_insta))
            line->line_style();
    };
    ctx.commands.linedelete = [&ctx] {
        // The undo record is made from what deleteme() returns.
        if (const auto line = std::dynamic_pointer_cast<Setsuzoku>(ctx.cur_insta))
            push_undo(ctx, undocode::DEL, undocode::LINE, line->deleteme());
    };
    ctx.commands.key_ev = [&ctx] { key_ev(ctx); };
    ctx.commands.line_cancel = [&ctx] { line_cancel(ctx); };
}

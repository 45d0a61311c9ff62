/*
 * Binds the whole-sheet slots to their functions; the row and column slots pass their text
 * argument on unchanged.
 */
#include "app/sheetops_commands.h"

#include "edit/move_all.h"
#include "edit/rowcol.h"
#include "edit/title_memo.h"
#include "state/app_context.h"

void install_sheetops_commands(AppContext &ctx)
{
    ctx.commands.mov_all = [&ctx] { mov_all(ctx); };
    ctx.commands.set_title = [&ctx] { set_title(ctx); };
    ctx.commands.onercins = [&ctx](const QString &rc) { onercins(ctx, rc); };
    ctx.commands.onercrmv = [&ctx](const QString &rc) { onercrmv(ctx, rc); };
}

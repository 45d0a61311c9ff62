/*
 * Connects the box slots in `ctx.commands` to the box functions. The lambdas hold `ctx` by
 * reference, so the context must outlive every call through them.
 */
#include "app/box_commands.h"

#include "chart/kinbox_add.h"
#include "chart/kinbox_style.h"
#include "edit/box_menu.h"
#include "state/app_context.h"

void install_box_commands(AppContext &ctx)
{
    ctx.commands.box_init_style = [] { return box_init_style(); };
    ctx.commands.new_kinbox = [&ctx](double x0, double y0, double x1, double y1) {
        new_kinbox(ctx, x0, y0, x1, y1);
    };
    ctx.commands.popedit = [&ctx] { popedit(ctx); };
    ctx.commands.popdelete = [&ctx] { popdelete(ctx); };
}

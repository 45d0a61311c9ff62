/*
 * Points the shell's slots at functions taking the context, which is captured by reference and
 * must therefore keep its address.
 */
#include "app/shell_commands.h"

#include "app/info_dialogs.h"
#include "edit/sheet_size.h"
#include "state/app_context.h"

void install_shell_commands(AppContext &ctx)
{
    ctx.commands.undo = [&ctx] { undo(ctx); };
    ctx.commands.redo = [&ctx] { redo(ctx); };
    ctx.commands.scroll_region = [&ctx] { scroll_region(ctx); };
    ctx.commands.verinfo = [&ctx] { verinfo(ctx); };
    ctx.commands.showenv = [&ctx] { showenv(ctx); };
}

#include "app/file_commands.h"

#include "app/main_window.h"
#include "edit/backups.h"
#include "edit/chart_files.h"
#include "state/app_context.h"

void install_file_commands(AppContext &ctx)
{
    ctx.commands.init_kinbox = [&ctx] { init_kinbox(ctx); };
    ctx.commands.loadfrom = [&ctx] { loadfrom(ctx); };
    ctx.commands.saveover = [&ctx] { saveover(ctx); };
    ctx.commands.saveas = [&ctx] { saveas(ctx); };
    ctx.fatal_end = [&ctx] { backup_before_fatal_end(ctx); };
    ctx.commands.to_destroy = [&ctx] {
        if (may_quit(ctx))
            destroy_main_window(ctx);
    };
}

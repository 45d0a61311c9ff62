#include "app/output_commands.h"

#include "edit/output_external.h"
#include "edit/output_svg.h"
#include "state/app_context.h"

void install_output_commands(AppContext &ctx)
{
    ctx.commands.svgout = [&ctx] { svgout(ctx); };
    ctx.commands.pdfout = [&ctx] { pdfout(ctx); };
    ctx.commands.inkscape = [&ctx] { inkscape(ctx); };
    ctx.commands.psout = [&ctx] { psout(ctx); };
}

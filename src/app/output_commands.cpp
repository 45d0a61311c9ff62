/*
 * Ties the output slots to their functions. The lambdas hold the context by reference, so it must
 * keep its address while they can run; print, preview and ichiranzu share one session, which lives
 * as long as a lambda holding it.
 */
#include "app/output_commands.h"

#include "edit/output_external.h"
#include "edit/output_ichiranzu.h"
#include "edit/output_print.h"
#include "edit/output_svg.h"
#include "state/app_context.h"

#include <QSettings>
#include <memory>

void install_output_commands(AppContext &ctx)
{
    ctx.commands.svgout = [&ctx] { svgout(ctx); };
    ctx.commands.pdfout = [&ctx] { pdfout(ctx); };
    ctx.commands.inkscape = [&ctx] { inkscape(ctx); };
    ctx.commands.psout = [&ctx] { psout(ctx); };
    // The printer and the scale stay as the user left them for the next print.
    auto session = std::make_shared<PrintSession>();
    ctx.commands.print = [&ctx, session] { print_chart(ctx, *session); };
    ctx.commands.printpreview = [&ctx, session] { print_preview(ctx, *session); };
    ctx.commands.ichiranzu = [&ctx, session] {
        // Opened for each run, so pending changes are written when the command ends.
        QSettings settings(QStringLiteral("kinbox"), QStringLiteral("kinbox"));
        ichiranzu_out(ctx, *session, settings);
    };
}

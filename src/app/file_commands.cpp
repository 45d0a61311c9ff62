/*
 * Fills the slots for chart files, quitting and fatal errors with lambdas that hold `ctx` by
 * reference.
 */
#include "app/file_commands.h"

#include "edit/backups.h"
#include "edit/backups_dialog.h"
#include "edit/chart_files.h"
#include "state/app_context.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <cstdlib>

void install_file_commands(AppContext &ctx)
{
    ctx.commands.init_kinbox = [&ctx] { init_kinbox(ctx); };
    ctx.commands.loadfrom = [&ctx] { loadfrom(ctx); };
    ctx.commands.saveover = [&ctx] { saveover(ctx); };
    ctx.commands.saveas = [&ctx] { saveas(ctx); };
    ctx.commands.open_backups = [&ctx] {
        open_from_backups(ctx, [](const QString &folder) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        });
    };
    // A fatal registry error ends the program, after the chart was written
    // as a backup.
    ctx.fatal_end = [&ctx] {
        // The backup comes first because `std::exit` does not return.
        backup_before_fatal_end(ctx);
        std::exit(EXIT_FAILURE);
    };
    ctx.commands.to_destroy = [&ctx] {
        // The question comes before the window is touched; `destroy_window` is not filled here, so
        // it is tested before the call.
        if (may_quit(ctx) && ctx.commands.destroy_window)
            ctx.commands.destroy_window();
    };
    // A second instance of this same executable, detached so that it outlives this one. The path
    // goes as one argument, so spaces need no quoting.
    ctx.commands.start_editor = [](const QString &path) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {path});
    };
}

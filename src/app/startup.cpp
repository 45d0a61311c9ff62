#include "app/startup.h"

#include "app/environment_check.h"
#include "app/install_commands.h"
#include "app/main_window.h"
#include "app/qt_dialog_service.h"
#include "app/qt_translation.h"
#include "app/termination_signals.h"
#include "edit/recovery.h"
#include "edit/recovery_restore.h"
#include "state/app_context.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

int run_kinbox(QApplication &app, const QString &chartfile)
{
    return run_kinbox(app, start_check(), chartfile);
}

int run_kinbox(QApplication &app, const Chkres &chkres, const QString &chartfile)
{
    if (!chkres.run)
        return 1;
    QTranslator qt_japanese;
    install_qt_japanese(app, qt_japanese);
    AppContext ctx;
    ctx.chkres = chkres;
    ctx.cursys = ctx.chkres.os;
    ctx.dicuserdir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);

    QtDialogService dialogs;
    ctx.dialogs = &dialogs;
    install_commands(ctx);

    MainWindow window(ctx);
    window.build();
    RecoveryKeeper keeper(ctx);
    // A chart named on the command line is drawn before the window first
    // shows, so that the window never appears empty first.
    if (chartfile.isEmpty())
        window.show();
    offer_recovery(ctx, keeper, chartfile);
    // The title names the file by its whole path.
    if (!chartfile.isEmpty()) {
        open_at_start(ctx, keeper, QFileInfo(chartfile).absoluteFilePath());
        window.show();
    }
    // A logout or a kill from now on keeps the chart's changes as a backup.
    const TerminationSignals termination(ctx);
    return app.exec();
}

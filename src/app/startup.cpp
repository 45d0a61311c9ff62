#include "app/startup.h"

#include "app/environment_check.h"
#include "app/install_commands.h"
#include "app/main_window.h"
#include "app/qt_dialog_service.h"
#include "state/app_context.h"

#include <QApplication>

int run_kinbox(QApplication &app)
{
    return run_kinbox(app, start_check());
}

int run_kinbox(QApplication &app, const Chkres &chkres)
{
    if (!chkres.run)
        return 1;
    AppContext ctx;
    ctx.chkres = chkres;
    ctx.cursys = ctx.chkres.os;

    QtDialogService dialogs;
    ctx.dialogs = &dialogs;
    install_commands(ctx);

    MainWindow window(ctx);
    dialogs.set_parent(&window);
    window.start();
    return app.exec();
}

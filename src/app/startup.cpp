#include "app/startup.h"

#include <QApplication>
#include <QMainWindow>

int run_kinbox(QApplication &app)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("相続関係図"));
    window.show();
    return app.exec();
}

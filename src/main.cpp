#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The one argument the program takes: a chart file to open at start.
    return run_kinbox(app, app.arguments().value(1));
}

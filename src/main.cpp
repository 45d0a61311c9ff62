#include <QApplication>

#include "app/startup.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return run_kinbox(app);
}

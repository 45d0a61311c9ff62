#include "chart/ime_switch.h"

#include <QProcess>

void switch_input_method()
{
    QProcess xte;
    xte.start(QStringLiteral("xte"), QStringList());
    if (!xte.waitForStarted())
        return;
    xte.write(QByteArrayLiteral("keydown Control_L\nkey Space\nkeyup Control_L\n"));
    xte.closeWriteChannel();
    // A program that never ends would freeze the window for good.
    if (!xte.waitForFinished()) {
        xte.kill();
        xte.waitForFinished();
    }
}

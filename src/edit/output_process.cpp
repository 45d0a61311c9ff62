#include "edit/output_process.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>

namespace
{

// The wait cursor over every window while an external program runs.
class BusyCursor
{
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

bool run_program(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    BusyCursor busy;
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(50);
        const QByteArray out = process.readAllStandardOutput();
        if (output)
            output->append(out);
        process.readAllStandardError();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (output)
        output->append(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool start_program(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

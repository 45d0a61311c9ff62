/*
 * Runs external programs through QProcess, either waited for or detached. run_program waits in
 * short slices, draining both pipes and letting the window repaint between them, and puts the
 * caller's question when the patience runs out. The patience is one value shared by all runs.
 */
#include "edit/output_process.h"

#include "edit/busy_cursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace
{

std::chrono::milliseconds patience = std::chrono::seconds(60);

} // namespace

std::chrono::milliseconds program_patience()
{
    return patience;
}

void set_program_patience(std::chrono::milliseconds value)
{
    patience = value;
}

bool run_program(const QString &program, const QStringList &arguments, QByteArray *output,
                 const KeepWaiting &keep_waiting)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A program that reads its input meets the end of file at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    BusyCursor busy;
    process.start();
    // Waits without limit for the start; false when, for example, the program does not exist.
    if (!process.waitForStarted(-1))
        return false;
    auto take_output = [&] {
        const QByteArray out = process.readAllStandardOutput();
        if (output)
            output->append(out);
        process.readAllStandardError();
    };
    QElapsedTimer running;
    running.start();
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(50);
        take_output();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!keep_waiting || process.state() == QProcess::NotRunning ||
            running.elapsed() < patience.count())
            continue;
        // The program may end while the user is asked: then its end counts.
        if (!busy.normal_while(keep_waiting) && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
        // The next question comes a full patience after this answer, so the time spent answering
        // does not count.
        running.restart();
    }
    take_output();
    // A killed or crashed program has no normal exit, so its exit code is not consulted.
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
    // The detached program outlives this QProcess object.
    return process.startDetached();
}

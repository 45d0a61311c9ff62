/*
 * Raises SIGTERM, SIGHUP and SIGINT inside a running event loop, with a modified and an unmodified
 * chart. The loop must end with status 0, leave one backup for the modified chart and none for the
 * other, and show no further dialog. The earlier signal handler must be back afterwards.
 */
#include "app/termination_signals.h"
#include "chart/kinbox_dialog.h"
#include "edit/backups.h"
#include "shell_fixture.h"
#include "state/grid.h"
#include "state/registry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <csignal>

namespace
{

// The shell with its backups in a folder of the test's own.
struct SignalShell : Shell {
    QTemporaryDir folder;

    SignalShell() : Shell(linux_env())
    {
        ctx.bkfbase = folder.filePath(QStringLiteral("program"));
        ctx.bkfuserbase = folder.filePath(QStringLiteral("user"));
        QDir().mkpath(ctx.bkfbase);
    }

    void add_box()
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
            d.name_text()->setPlainText(QStringLiteral("山田\n太郎"));
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
        ctx.commands.new_kinbox(xmargin, ymargin, xmargin + xsize, ymargin + ysize);
    }

    // Runs the event loop as the program does and raises the signal in it;
    // the status of the loop, or -1 when the signal did not end it.
    int raise_in_event_loop(int signo)
    {
        // Destroyed on return, after the loop has ended, so the caller can expect the earlier
        // handler again.
        const TerminationSignals termination(ctx);
        // A zero timer fires only once the loop runs, so the signal cannot come before exec().
        QTimer::singleShot(0, [signo] { std::raise(signo); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(-1); });
        return QCoreApplication::exec();
    }
};

sighandler_t current_handler(int signo)
{
    struct sigaction now = {};
    // A null new action makes this a pure query.
    sigaction(signo, nullptr, &now);
    return now.sa_handler;
}

} // namespace

TEST(TerminationSignals, EndTheEventLoopKeepingAModifiedChartAsABackup)
{
    for (const int signo : {SIGTERM, SIGHUP, SIGINT}) {
        for (const bool modified : {true, false}) {
            SCOPED_TRACE(testing::Message() << "signal " << signo << ", modified " << modified);
            SignalShell shell;
            shell.add_box();
            if (!modified)
                shell.ctx.doc.clear_modified();
            const sighandler_t before = current_handler(signo);
            // Adding the box has already shown a dialog, so the later count is compared with this
            // one, not with zero.
            const std::size_t shown = shell.dialogs.shown().size();

            EXPECT_EQ(shell.raise_in_event_loop(signo), 0);
            EXPECT_EQ(get_bkflist(shell.ctx).size(), modified ? 1 : 0);
            EXPECT_EQ(shell.dialogs.shown().size(), shown);
            EXPECT_EQ(current_handler(signo), before);
        }
    }
}

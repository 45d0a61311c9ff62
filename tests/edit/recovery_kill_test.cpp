#include "chart_file_fixture.h"
#include "edit/recovery.h"
#include "edit/recovery_restore.h"
#include "io/chart_lock.h"
#include "io/recovery_files.h"
#include "state/undo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{

const char *const child_folder = "KINBOX_RECOVERY_KILL_FOLDER";

// The chart file the child saves its chart to first, beside `program`.
QString chart_file(const QString &program)
{
    return QDir::cleanPath(program + QStringLiteral("/../山田家.sav"));
}

QByteArray digest(const QByteArray &states)
{
    return QCryptographicHash::hash(states, QCryptographicHash::Sha1).toHex();
}

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Run by the test below in a process of its own, which it kills: edits a
// chart step after step and writes its recovery copy after each, telling
// the parent the state of every write before and after it is made.
TEST(RecoveryKill, DISABLED_ChildEditsUntilKilled)
{
    const QString program = qEnvironmentVariable(child_folder);
    ASSERT_FALSE(program.isEmpty());
    FileSheet s;
    s.ctx.bkfbase = program;
    RecoveryKeeper keeper(s.ctx, 20);
    s.add_box(0, 0, {"被相続人", "山田\n太郎"});
    s.dialogs.answer_file(chart_file(program));
    ASSERT_TRUE(saveas(s.ctx));
    QRandomGenerator random{quint32(QCoreApplication::applicationPid())};
    for (int step = 0; step < 400; ++step) {
        if (step % 7 == 6) {
            undo(s.ctx);
        } else {
            const int cell = 1 + step % 600;
            s.add_box(cell % 30, cell / 30,
                      {"長男", QString::number(random.generate()).repeated(1 + step % 5)});
        }
        if (s.ctx.doc.kinboxlist.empty())
            continue;
        const QByteArray state = digest(registry_states(s.ctx));
        say("writing " + state);
        keeper.write_now();
        say("written " + state);
    }
    say("done");
}

// Starts the child in `program` as its own editor process and kills it
// with SIGKILL once it has written `writes` copies and `ms` more have
// passed; meanwhile `running` is called. The states the child wrote or was
// writing, in order.
QList<QByteArray> run_and_kill(const QString &program, int writes, int ms,
                               const std::function<void()> &running)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(child_folder), program);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RecoveryKill.DISABLED_ChildEditsUntilKilled")});
    EXPECT_TRUE(child.waitForStarted());
    QByteArray out;
    while (out.count("written ") < writes && !out.contains("done") &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    running();
    QThread::msleep(ms);
    child.kill();
    child.waitForFinished();
    out += child.readAllStandardOutput();
    EXPECT_FALSE(out.contains("done")) << "the child ended before it was killed";
    QList<QByteArray> states;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith("writing "))
            states.append(line.mid(8));
    }
    return states;
}

TEST(RecoveryKill, NextStartOffersTheCopyOfTheLastWriteWhereverTheKillFell)
{
    QRandomGenerator random(24);
    for (int round = 0; round < 4; ++round) {
        const int writes = random.bounded(1, 60);
        const int ms = random.bounded(0, 40);
        SCOPED_TRACE(
            QStringLiteral("killed after %1 writes and %2 ms").arg(writes).arg(ms).toStdString());
        QTemporaryDir shared;
        const QString program = shared.filePath(QStringLiteral("program"));
        QDir().mkpath(program);
        // While the child runs, its file is another editor's: opening it
        // here warns, and No leaves it alone.
        FileSheet other;
        other.ctx.lockruntimedir = shared.filePath(QStringLiteral("runtime"));
        const QList<QByteArray> states = run_and_kill(program, writes, ms, [&] {
            other.dialogs.answer_yesno(false);
            EXPECT_FALSE(open_chart(other.ctx, chart_file(program)));
            ASSERT_EQ(other.dialogs.shown().size(), 1u);
            EXPECT_EQ(other.dialogs.shown().front().text,
                      QStringLiteral("山田家.sav はほかのウインドウで編集中です。\n"
                                     "それでも開きますか？"));
        });
        ASSERT_GE(states.size(), writes);
        // Killed, the child left its lock: stale, taken over without a question.
        ASSERT_TRUE(open_chart(other.ctx, chart_file(program)));
        EXPECT_EQ(other.dialogs.shown().size(), 1u);
        ASSERT_NE(other.ctx.filelock, nullptr);
        EXPECT_TRUE(other.ctx.filelock->locked());

        FileSheet next;
        next.ctx.bkfbase = program;
        RecoveryKeeper keeper(next.ctx);
        next.dialogs.answer_yesno(true);
        offer_recovery(next.ctx, keeper, QString());
        ASSERT_EQ(next.dialogs.shown().size(), 1u);
        EXPECT_EQ(next.dialogs.shown().front().title, QStringLiteral("復元確認"));
        EXPECT_TRUE(next.dialogs.shown().front().text.contains(QStringLiteral("、山田家.sav）")));
        // The copy is the last write made, or the one the kill interrupted,
        // whole: never a mixture, never damaged.
        const QByteArray restored = digest(registry_states(next.ctx));
        const QList<QByteArray> last = states.size() >= 2 ? states.mid(states.size() - 2) : states;
        EXPECT_TRUE(last.contains(restored));
        EXPECT_TRUE(next.ctx.doc.is_modified());
        // No temporary file of an interrupted write is taken for a copy.
        EXPECT_EQ(recovery_names(QDir(program).filePath(QStringLiteral("kinbox_unsaved"))),
                  QStringList{QFileInfo(keeper.path()).fileName()});
    }
}

} // namespace

/*
 * Tests the recovery copy that an editor keeps of unsaved changes, and the offer to restore it at
 * the next start. A RecoverySheet pairs a test window with a keeper; the tests run the event loop
 * until the copy appears, compare its registry states with the window's, and check which endings
 * remove it. For the restore, one window drops its keeper to play the crash, and a second window
 * sharing its backup base calls offer_recovery. The copy's path has to be read before the crash,
 * because the keeper that knows it is gone afterwards.
 */
#include "app/file_commands.h"
#include "chart_file_fixture.h"
#include "edit/backups.h"
#include "edit/recovery.h"
#include "edit/recovery_restore.h"
#include "io/backup_files.h"
#include "io/recovery_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using Answer = DialogService::Answer;

// Runs the event loop until `done` holds or `ms` have passed. The bound is
// generous: a copy follows within the keeper's delay, but reading it back
// in the sanitizer build of a busy machine took longer than 5 seconds.
bool wait_for(const std::function<bool()> &done, int ms = 20000)
{
    // The condition is tested before the clock, so one that already holds returns true whatever
    // the bound, and one that comes true in the last round of events still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// The registry states of the chart in a recovery copy or backup, as
// registry_states() gives them for a window.
QByteArray file_states(const QString &path)
{
    // A separate window reads the file, so the chart under test and its keeper stay untouched. A
    // file that cannot be opened gives an empty array, which inside wait_for simply counts as not
    // yet ready.
    FileSheet reader;
    reader.ctx.dialogs = &reader.dialogs;
    if (!open_chart(reader.ctx, path))
        return QByteArray();
    return registry_states(reader.ctx);
}

// A window that keeps a recovery copy, written 100 ms after a change.
struct RecoverySheet : FileSheet {
    // Built after the FileSheet base, whose ctx it takes. It is held by pointer so that crash()
    // can destroy it while the window lives on.
    std::unique_ptr<RecoveryKeeper> keeper = std::make_unique<RecoveryKeeper>(ctx, 100);

    RecoverySheet() { install_file_commands(ctx); }
    // Leaves the window as a crash does: the copy and nothing else stays.
    void crash() { keeper.reset(); }
    // Not to be called after crash(), which leaves keeper null. An empty path counts as no copy.
    bool copy_exists() const
    {
        return !keeper->path().isEmpty() && QFileInfo::exists(keeper->path());
    }
    QString backups() const { return QDir(ctx.bkfbase).filePath(QStringLiteral("kinbox_unsaved")); }
};

TEST(RecoveryCopy, FollowsTheChartWithinTheDelayAndReadsBackAsIt)
{
    RecoverySheet s;
    s.add_box(0, 0, {"被相続人", "山田\n太郎"});
    EXPECT_FALSE(s.copy_exists());
    // The file may exist while it is still being written, so the wait also asks for writing() to
    // be false before the copy is read.
    ASSERT_TRUE(wait_for([&] { return s.copy_exists() && !s.keeper->writing(); }));
    EXPECT_EQ(QFileInfo(s.keeper->path()).absolutePath(), s.backups());
    EXPECT_TRUE(is_recovery_path(s.keeper->path()));
    EXPECT_EQ(file_states(s.keeper->path()), registry_states(s.ctx));

    s.add_box(1, 0, {"配偶者", "山田\n花子"});
    const QByteArray two = registry_states(s.ctx);
    // The first copy is already there, so existence proves nothing here; the wait ends when the
    // content matches the two-box chart.
    ASSERT_TRUE(wait_for([&] { return file_states(s.keeper->path()) == two; }));
    // A copy is no backup: the pruning neither counts nor deletes it.
    EXPECT_TRUE(get_bkflist(s.ctx).isEmpty());
    EXPECT_TRUE(s.copy_exists());
}

TEST(RecoveryCopy, GoesOnceTheChangesAreSafeOrGivenUp)
{
    // Each ending gets a fresh window with a copy on disk. An ASSERT inside one of these lambdas
    // leaves only the lambda, so the checks after ending(s) still run.
    const std::vector<std::pair<const char *, std::function<void(RecoverySheet &)>>> endings = {
        {"save", [](RecoverySheet &s) { s.save_as(s.path(QStringLiteral("保存.sav"))); }},
        {"new, backed up",
         [](RecoverySheet &s) {
             s.dialogs.answer_yesnocancel(Answer::No);
             ASSERT_TRUE(init_kinbox(s.ctx));
         }},
        {"new, discarded",
         [](RecoverySheet &s) {
             // No backup can be written beneath a file: the user lets the
             // changes go.
             ASSERT_TRUE(put_file(s.path(QStringLiteral("file")), "x"));
             s.ctx.bkfdir.clear();
             s.ctx.bkfbase = s.ctx.bkfuserbase = s.path(QStringLiteral("file"));
             s.dialogs.answer_yesnocancel(Answer::No);
             s.dialogs.answer_yesno(true);
             ASSERT_TRUE(init_kinbox(s.ctx));
         }},
        {"quit",
         [](RecoverySheet &s) {
             s.dialogs.answer_yesnocancel(Answer::No);
             s.ctx.commands.to_destroy();
         }},
        {"open",
         [](RecoverySheet &s) {
             FileSheet other;
             other.add_box(5, 5, {"他"});
             const QString file = s.path(QStringLiteral("他.sav"));
             other.save_as(file);
             s.dialogs.answer_yesnocancel(Answer::No);
             ASSERT_TRUE(open_chart(s.ctx, file));
         }},
    };
    for (const auto &[name, ending] : endings) {
        SCOPED_TRACE(name);
        RecoverySheet s;
        s.add_box(0, 0, {"被相続人"});
        // Writes the copy without waiting for the delay, so that the ending is known to start with
        // a copy present.
        s.keeper->write_now();
        ASSERT_TRUE(s.copy_exists());
        ending(s);
        EXPECT_FALSE(s.copy_exists());
        // Nothing comes back later either.
        wait_for([] { return false; }, 300);
        EXPECT_FALSE(s.copy_exists());
    }
}

// Deleting the last box leaves the chart modified but empty, and that is enough for the copy to
// go: being modified alone does not keep one.
TEST(RecoveryCopy, EmptyChartHasNone)
{
    RecoverySheet s;
    s.add_box(0, 0, {"被相続人"});
    s.keeper->write_now();
    ASSERT_TRUE(s.copy_exists());
    s.ctx.set_mode(modes::Del);
    // Four pixels inside the lower left corner of the box in cell (0,0), so the press in Del mode
    // hits the box.
    s.press(xmargin + 4, ymargin + ysize - 4);
    s.release(xmargin + 4, ymargin + ysize - 4);
    ASSERT_TRUE(s.ctx.doc.kinboxlist.empty());
    ASSERT_TRUE(s.ctx.doc.is_modified());
    ASSERT_TRUE(wait_for([&] { return !s.copy_exists(); }));
}

const QString restore_title = QStringLiteral("復元確認");

// Reads the time from the copy itself, so the text must be built while the copy still exists under
// this path.
QString question_for(const QString &copy, const QString &name)
{
    return QStringLiteral("前回、保存されないまま終了した図があります（%1、%2）。復元しますか？")
        .arg(QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")), name);
}

TEST(RecoveryRestore, YesBringsTheChartBackAsAnUnsavedCopyOfItsFile)
{
    RecoverySheet crashed;
    crashed.add_box(0, 0, {"被相続人", "山田\n太郎"});
    const QString file = crashed.path(QStringLiteral("山田家.sav"));
    crashed.save_as(file);
    crashed.add_box(1, 0, {"配偶者", "山田\n花子"});
    crashed.keeper->write_now();
    const QString copy = crashed.keeper->path();
    const QByteArray states = registry_states(crashed.ctx);
    crashed.crash();
    ASSERT_TRUE(QFileInfo::exists(copy));

    RecoverySheet next;
    // Sharing the backup base is what lets this window find the copy of the crashed one.
    next.ctx.bkfbase = crashed.ctx.bkfbase;
    next.window.setWindowTitle(QStringLiteral("相続関係図"));
    next.dialogs.answer_yesno(true);
    offer_recovery(next.ctx, *next.keeper, QString());
    const auto &asked = next.dialogs.shown().front();
    EXPECT_EQ(asked.kind, QStringLiteral("yesno"));
    EXPECT_EQ(asked.title, restore_title);
    EXPECT_EQ(asked.text, question_for(copy, QStringLiteral("山田家.sav")));
    EXPECT_EQ(registry_states(next.ctx), states);
    EXPECT_EQ(next.title(), QStringLiteral("相続関係図："));
    EXPECT_TRUE(next.ctx.doc.is_modified());
    EXPECT_TRUE(next.ctx.doc.filepathname().isEmpty());
    // The keeper takes the copy over under its old path, so the restored changes stay covered
    // until they are saved.
    EXPECT_EQ(next.keeper->path(), copy);

    // A third editor started now asks nothing: the copy is the second's.
    {
        RecoverySheet third;
        third.ctx.bkfbase = crashed.ctx.bkfbase;
        offer_recovery(third.ctx, *third.keeper, QString());
        EXPECT_TRUE(third.dialogs.shown().empty());
    }

    // Save proposes the chart's own file; saved, the copy is gone.
    next.dialogs.answer_file(file);
    saveover(next.ctx);
    ASSERT_FALSE(next.dialogs.file_requests().empty());
    EXPECT_EQ(next.dialogs.file_requests().back().name, QStringLiteral("山田家.sav"));
    EXPECT_EQ(next.dialogs.file_requests().back().folder, QFileInfo(file).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(copy));
    // Lets go of the lock on the saved file before another window opens it to read the states.
    next.ctx.filelock.reset();
    EXPECT_EQ(file_states(file), states);
}

TEST(RecoveryRestore, NoKeepsTheCopyAsABackupThatThePruningCounts)
{
    RecoverySheet crashed;
    crashed.add_box(0, 0, {"被相続人"});
    crashed.keeper->write_now();
    const QString copy = crashed.keeper->path();
    const QByteArray states = registry_states(crashed.ctx);
    crashed.crash();
    const QDir folder(crashed.backups());
    // Ten backups with hours 00 to 09 in their names, all older than the copy, so that the copy
    // sorts last once it becomes a backup.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(put_file(
            folder.filePath(
                QStringLiteral("2020.01.01_%1-00-00_kinbox_unsaved_").arg(i, 2, 10, QChar('0'))),
            file_bytes(copy)));

    // Built before the offer, because answering No moves the copy away and its time could no
    // longer be read.
    const QString asked = question_for(copy, QStringLiteral("無題"));
    RecoverySheet next;
    next.ctx.bkfbase = crashed.ctx.bkfbase;
    next.dialogs.answer_yesno(false);
    offer_recovery(next.ctx, *next.keeper, QString());
    EXPECT_EQ(next.dialogs.shown().front().text, asked);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(next.ctx.doc.kinboxlist.empty());
    const QStringList backups = backup_names(folder.path(), get_bkfptrn(next.ctx));
    // Ten old backups and the former copy make 11: turning a copy into a backup does not prune.
    // The next backup_save below brings the number down to 10.
    ASSERT_EQ(backups.size(), 11);
    EXPECT_EQ(file_states(folder.filePath(backups.back())), states);

    next.add_box(3, 3, {"長男"});
    ASSERT_TRUE(backup_save(next.ctx));
    EXPECT_EQ(backup_names(folder.path(), get_bkfptrn(next.ctx)).size(), 10);
}

TEST(RecoveryRestore, OffersCopiesOfEndedEditorsOnlyNewestFirst)
{
    QTemporaryDir shared;
    const QString program = shared.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    // Leaves a copy as a crashed editor would and sets its age. The time is set after the crash,
    // when no keeper can write the file again, and the file must be open for setFileTime to work.
    const auto crashed_copy = [&](const QString &name, const QDateTime &when) {
        RecoverySheet s;
        s.ctx.bkfbase = program;
        s.add_box(0, 0, {name});
        s.keeper->write_now();
        const QString copy = s.keeper->path();
        s.crash();
        QFile file(copy);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(when, QFileDevice::FileModificationTime);
        return copy;
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QString older = crashed_copy(QStringLiteral("古"), now.addSecs(-3600));
    const QString newer = crashed_copy(QStringLiteral("新"), now.addSecs(-60));
    // An unreadable copy is kept as a backup without a question.
    const QString broken =
        QFileInfo(older).absoluteDir().filePath(QStringLiteral("kinbox_recovery_1_20200101000000"));
    ASSERT_TRUE(put_file(broken, "not a chart"));
    // A running editor's copy is not offered.
    RecoverySheet running;
    running.ctx.bkfbase = program;
    running.add_box(4, 4, {"実行中"});
    running.keeper->write_now();
    ASSERT_TRUE(running.copy_exists());

    RecoverySheet next;
    next.ctx.bkfbase = program;
    QStringList started;
    // Records the path instead of starting a program. The first Yes restores the newer copy in
    // this window; the second, with the window taken, hands the older one to another editor.
    next.ctx.commands.start_editor = [&](const QString &path) { started << path; };
    next.dialogs.answer_yesno(true);
    next.dialogs.answer_yesno(true);
    offer_recovery(next.ctx, *next.keeper, QString());
    ASSERT_EQ(next.dialogs.shown().size(), 2u);
    EXPECT_EQ(next.dialogs.shown()[0].text, question_for(newer, QStringLiteral("無題")));
    EXPECT_EQ(next.dialogs.shown()[1].text, question_for(older, QStringLiteral("無題")));
    EXPECT_EQ(next.keeper->path(), newer);
    ASSERT_EQ(next.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(started, QStringList{older});
    EXPECT_FALSE(QFileInfo::exists(broken));
    // The one backup is the former unreadable copy; neither of the offered copies nor the running
    // editor's is counted.
    EXPECT_EQ(get_bkflist(next.ctx).size(), 1);
    EXPECT_TRUE(running.copy_exists());
}

} // namespace

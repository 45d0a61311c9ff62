/*
 * Runs two chart windows side by side and checks how they treat a file that one of them already
 * holds locked. TwoEditors saves a file from the first window, which leaves that window with the
 * lock; the tests then open or save the same file from the second. Answers to dialogs are queued
 * before the call that asks, and the shown texts, the bytes on disk and the lock pointer are
 * checked after it. The last test puts the file on a read-only disk, where the lock has to lie
 * elsewhere.
 */
#include "chart_file_fixture.h"
#include "io/chart_lock.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

using Answer = DialogService::Answer;

// Two editors, each a window of its own, with their locks' fallback place
// in a folder of the test.
struct TwoEditors {
    FileSheet first;
    FileSheet second;
    QString file;

    TwoEditors()
    {
        // Both windows get the same folder, taken from the first, so a lock in the fallback place
        // can be seen by both.
        for (FileSheet *s : {&first, &second})
            s->ctx.lockruntimedir = first.path(QStringLiteral("runtime"));
        file = first.path(QStringLiteral("山田家.sav"));
        first.add_box(0, 0, {"被相続人", "山田\n太郎"});
        first.dialogs.answer_file(file);
        // ASSERT_TRUE returns from the function, which a constructor does not allow, so a failed
        // save is reported and the test runs on.
        EXPECT_TRUE(saveas(first.ctx));
    }

    const ScriptedDialogs::Shown &last_shown(const FileSheet &s) const
    {
        return s.dialogs.shown().back();
    }
};

const QString open_question = QStringLiteral("山田家.sav はほかのウインドウで編集中です。\n"
                                             "それでも開きますか？");
const QString save_question = QStringLiteral("山田家.sav はほかのウインドウで編集中です。\n"
                                             "それでも保存しますか？");

TEST(ChartLocks, OpeningAFileOpenElsewhereWarnsAndAsks)
{
    TwoEditors e;
    e.second.add_box(3, 3, {"長女"});
    const QByteArray before = registry_states(e.second.ctx);

    // No: the second window keeps its chart, untouched.
    e.second.dialogs.answer_yesno(false);
    EXPECT_FALSE(open_chart(e.second.ctx, e.file));
    EXPECT_EQ(e.last_shown(e.second).title, QStringLiteral("編集中のファイル"));
    EXPECT_EQ(e.last_shown(e.second).text, open_question);
    EXPECT_EQ(registry_states(e.second.ctx), before);
    EXPECT_TRUE(e.second.ctx.doc.is_modified());

    // Yes: opened, without the lock, which the first window keeps.
    e.second.dialogs.answer_yesno(true);
    // The second window still has its unsaved box, hence this three-way question; the refused open
    // above scripted no answer for it, as the lock question comes first.
    e.second.dialogs.answer_yesnocancel(Answer::No);
    ASSERT_TRUE(open_chart(e.second.ctx, e.file));
    EXPECT_EQ(e.second.ctx.doc.filepathname(), e.file);
    // The window has the file's path but a null lock, and its save below asks again.
    EXPECT_EQ(e.second.ctx.filelock, nullptr);
    ASSERT_NE(e.first.ctx.filelock, nullptr);
    EXPECT_TRUE(e.first.ctx.filelock->locked());

    // Saving it there asks again; No writes nothing.
    e.second.add_box(4, 4, {"長男"});
    const QByteArray on_disk = file_bytes(e.file);
    e.second.dialogs.answer_yesno(false);
    saveover(e.second.ctx);
    EXPECT_EQ(e.last_shown(e.second).text, save_question);
    EXPECT_EQ(file_bytes(e.file), on_disk);
    EXPECT_TRUE(e.second.ctx.doc.is_modified());
}

TEST(ChartLocks, SavingOntoAFileOpenElsewhereAsks)
{
    TwoEditors e;
    e.second.add_box(2, 0, {"配偶者"});
    const QByteArray on_disk = file_bytes(e.file);
    e.second.dialogs.answer_file(e.file);
    e.second.dialogs.answer_yesno(false);
    EXPECT_FALSE(saveas(e.second.ctx));
    EXPECT_EQ(e.last_shown(e.second).text, save_question);
    EXPECT_EQ(file_bytes(e.file), on_disk);
    // The path stays empty: a refused save must not tie the chart to a file it did not write.
    EXPECT_TRUE(e.second.ctx.doc.filepathname().isEmpty());

    e.second.dialogs.answer_file(e.file);
    e.second.dialogs.answer_yesno(true);
    EXPECT_TRUE(saveas(e.second.ctx));
    EXPECT_NE(file_bytes(e.file), on_disk);
}

TEST(ChartLocks, TheWindowsOwnFileAndAFileLetGoAskNothing)
{
    TwoEditors e;
    // Its own file: saved and opened again without a question.
    e.first.ctx.doc.set_modified();
    saveover(e.first.ctx);
    ASSERT_TRUE(open_chart(e.first.ctx, e.file));
    EXPECT_TRUE(e.first.ctx.filelock->locked());
    // The one answer scripted for this window is the file name in the fixture, used up by its
    // saveas.
    EXPECT_EQ(e.first.dialogs.pending(), 0u);

    // New lets the file go: the other window takes it and its lock.
    ASSERT_TRUE(init_kinbox(e.first.ctx));
    EXPECT_EQ(e.first.ctx.filelock, nullptr);
    ASSERT_TRUE(open_chart(e.second.ctx, e.file));
    ASSERT_NE(e.second.ctx.filelock, nullptr);
    EXPECT_TRUE(e.second.ctx.filelock->locked());
    EXPECT_TRUE(QFileInfo::exists(e.second.ctx.filelock->lock_path()));
    EXPECT_EQ(e.second.dialogs.pending(), 0u);

    // Closing the window removes the lock.
    const QString lock = e.second.ctx.filelock->lock_path();
    // Destroying the lock object deletes the lock file, so the path had to be copied out first.
    e.second.ctx.filelock.reset();
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST(ChartLocks, LockOfAFileInAReadOnlyFolderLiesInTheRuntimeFolder)
{
    FileSheet s;
    const QString folder = s.path(QStringLiteral("readonly"));
    SmallDisk disk(folder, 256);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    const QString file = QDir(folder).filePath(QStringLiteral("控え.sav"));
    s.add_box(0, 0, {"被相続人"});
    // The file has to be written before the disk turns read-only.
    s.save_as(file);
    ASSERT_TRUE(disk.make_read_only());
    const QString runtime = s.path(QStringLiteral("runtime"));
    const QString lock = chart_lock_path(file, runtime);
    EXPECT_TRUE(lock.startsWith(runtime + QStringLiteral("/kinbox-locks/"))) << lock.toStdString();

    FileSheet a, b;
    // Both windows look in the same runtime folder, so b can find the lock that a puts there.
    a.ctx.lockruntimedir = b.ctx.lockruntimedir = runtime;
    ASSERT_TRUE(open_chart(a.ctx, file));
    ASSERT_NE(a.ctx.filelock, nullptr);
    EXPECT_EQ(a.ctx.filelock->lock_path(), lock);
    EXPECT_TRUE(QFileInfo::exists(lock));
    b.dialogs.answer_yesno(false);
    EXPECT_FALSE(open_chart(b.ctx, file));
    EXPECT_EQ(b.dialogs.shown().back().text,
              QStringLiteral("控え.sav はほかのウインドウで編集中です。\nそれでも開きますか？"));
}

} // namespace

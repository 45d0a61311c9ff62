/*
 * Tests the automatic backups of a chart: how their files are named, where they go, how many are
 * kept and what happens when one can't be written. Most tests put a chart on a FileSheet, which
 * has folders of its own, call backup_save and then look at the files left on disk. The chosen
 * folder is read back from bkfdir, and the content is checked by opening a backup in another
 * sheet. Where saving fails, scripted answers decide whether the changes are dropped.
 */
#include "app/file_commands.h"
#include "chart_file_fixture.h"
#include "edit/backups.h"
#include "io/backup_files.h"
#include "state/registry.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <ostream>

namespace
{

struct NameCase {
    const char *name;
    bool backup;
};

// Names the case in test listings.
void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.name;
}

class BackupNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(BackupNames, FollowThePatternExactly)
{
    // The name is tried alone and below a folder, since the decision must rest on the last part of
    // the path.
    AppContext ctx;
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(is_backup_path(ctx, name), GetParam().backup);
    EXPECT_EQ(is_backup_path(ctx, QStringLiteral("/some/folder/") + name), GetParam().backup);
}

// The pattern checks the shape and not the calendar, so a date of zeros passes. Full-width digits
// must fail although they are digits in Unicode, and so must a trailing newline, which a regular
// expression ending in $ can let through.
INSTANTIATE_TEST_SUITE_P(Table, BackupNames,
                         testing::Values(NameCase{"2026.12.16_09-05-03_kinbox_unsaved_", true},
                                         NameCase{"0000.00.00_00-00-00_kinbox_unsaved_", true},
                                         NameCase{"2026.12.16_09-05-03_kinbox_unsaved_.sav", false},
                                         NameCase{"x2026.12.16_09-05-03_kinbox_unsaved_", false},
                                         NameCase{"2026.12.16_9-05-03_kinbox_unsaved_", false},
                                         NameCase{"2026-12-16_09-05-03_kinbox_unsaved_", false},
                                         NameCase{"２０２６.12.16_09-05-03_kinbox_unsaved_", false},
                                         NameCase{"2026.12.16_09-05-03_kinbox_unsaved_\n", false},
                                         NameCase{"2026.12.16_09-05-03", false},
                                         NameCase{"山田家.sav", false}));

TEST(BackupNames, AreTheLocalTimeOfTheBackup)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(backup_file_name(when, QStringLiteral("_kinbox_unsaved_")),
              QStringLiteral("2026.03.04_05-06-07_kinbox_unsaved_"));
}

// Backups named by whole hours of 2020-01-01, oldest first.
QStringList old_backups(int count)
{
    // The hour is padded to two digits, so that sorting by name is sorting by time: 02 comes
    // before 10. A count of 12 gives hours 00 to 11.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("2020.01.01_%1-00-00_kinbox_unsaved_").arg(i, 2, 10, QChar('0'));
    return names;
}

// Near misses of the pattern, which pruning must neither count nor delete: an added ending, a free
// name and a month of one digit.
const QStringList others = {"2020.01.01_00-00-00_kinbox_unsaved_.sav", "山田家の控え",
                            "2020.1.01_00-00-00_kinbox_unsaved_"};

// With 12 backups before, the new one makes 13, so the 3 oldest go and 10 remain. With 9 the new
// one is the tenth and nothing goes.
struct Pruning {
    int before;
    int deleted; // the oldest so many are gone
};

void PrintTo(const Pruning &p, std::ostream *out)
{
    *out << p.before << " backups";
}

class BackupPruning : public testing::TestWithParam<Pruning>
{
};

TEST_P(BackupPruning, KeepsTheTenNewestAndLeavesOtherFiles)
{
    FileSheet s;
    const QString folder = QDir(s.ctx.bkfbase).filePath(QStringLiteral("kinbox_unsaved"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList earlier = old_backups(GetParam().before);
    // These files hold the word backup and no chart, so the later read of the newest one succeeds
    // only if it is the file just saved.
    for (const QString &name : earlier + others)
        ASSERT_TRUE(put_file(QDir(folder).filePath(name), "backup"));
    s.add_box(0, 0, {"被相続人", "山田\n太郎"});

    ASSERT_TRUE(backup_save(s.ctx));
    EXPECT_EQ(s.ctx.bkfdir, folder);
    EXPECT_FALSE(s.ctx.doc.is_modified());
    const QStringList now = backup_names(folder, get_bkfptrn(s.ctx));
    ASSERT_EQ(now.size(), std::min(GetParam().before + 1, 10));
    // The last name is the new backup; those before it must be the earlier ones without the
    // deleted oldest, in unchanged order.
    EXPECT_EQ(now.mid(0, now.size() - 1), earlier.mid(GetParam().deleted));
    EXPECT_GT(now.back(), QStringLiteral("2020"));
    EXPECT_TRUE(read_chart_file(QDir(folder).filePath(now.back())).ok());
    for (const QString &name : others)
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Counts, BackupPruning,
                         testing::Values(Pruning{0, 0}, Pruning{9, 0}, Pruning{10, 1},
                                         Pruning{12, 3}));

TEST(Backups, CountGrowsAgainAfterBackupsWereDeletedByHand)
{
    FileSheet s;
    const QString folder = QDir(s.ctx.bkfbase).filePath(QStringLiteral("kinbox_unsaved"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &name : old_backups(10))
        ASSERT_TRUE(put_file(QDir(folder).filePath(name), "backup"));
    // Ten is the limit, so listing ten backups leaves bkf_over set. Removing three by hand and
    // saving one gives 7 + 1 = 8, and the flag must follow the files on disk rather than stay set.
    EXPECT_EQ(get_bkflist(s.ctx).size(), 10);
    EXPECT_TRUE(s.ctx.bkf_over);
    for (const QString &name : old_backups(3))
        QFile::remove(QDir(folder).filePath(name));
    s.add_box(0, 0, {"被相続人"});
    ASSERT_TRUE(backup_save(s.ctx));
    EXPECT_FALSE(s.ctx.bkf_over);
    EXPECT_EQ(get_bkflist(s.ctx).size(), 8);
}

TEST(Backups, BackupsOfOneSecondTakeTheNextFreeSecond)
{
    QTemporaryDir folder;
    const QString ending = QStringLiteral("_kinbox_unsaved_");
    // Seconds 58 and 59 are both taken, so the next free one carries through minute, hour, day and
    // year to midnight of 1 January 2027.
    const QDateTime when(QDate(2026, 12, 31), QTime(23, 59, 58));
    for (const char *taken :
         {"2026.12.31_23-59-58_kinbox_unsaved_", "2026.12.31_23-59-59_kinbox_unsaved_"})
        ASSERT_TRUE(put_file(folder.filePath(QString::fromUtf8(taken)), "x"));
    EXPECT_EQ(free_backup_name(folder.path(), when, ending),
              QStringLiteral("2027.01.01_00-00-00_kinbox_unsaved_"));

    // Two backups made at once are two files.
    FileSheet s;
    s.add_box(0, 0, {"被相続人"});
    ASSERT_TRUE(backup_save(s.ctx));
    // The first backup left the chart unmodified, so it is marked as changed before the second
    // one.
    s.ctx.doc.set_modified();
    s.add_box(1, 0, {"配偶者"});
    ASSERT_TRUE(backup_save(s.ctx));
    const QStringList made = get_bkflist(s.ctx);
    ASSERT_EQ(made.size(), 2);
    FileSheet first, second;
    // The list runs from oldest to newest: the first file must still hold one box, which shows
    // that the second save did not overwrite it.
    ASSERT_TRUE(open_chart(first.ctx, QDir(s.ctx.bkfdir).filePath(made[0])));
    ASSERT_TRUE(open_chart(second.ctx, QDir(s.ctx.bkfdir).filePath(made[1])));
    EXPECT_EQ(first.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(second.ctx.doc.kinboxlist.size(), 2u);
}

TEST(Backups, FolderIsCreatedOrTheProgramFolderItselfWhenAFileHasItsName)
{
    FileSheet s;
    set_bkfdir(s.ctx);
    EXPECT_EQ(s.ctx.bkfdir, QDir(s.ctx.bkfbase).filePath(QStringLiteral("kinbox_unsaved")));
    EXPECT_TRUE(QFileInfo(s.ctx.bkfdir).isDir());

    FileSheet t;
    // A plain file with the folder's name keeps the folder from being made, so the backups go
    // directly into the program folder.
    ASSERT_TRUE(put_file(QDir(t.ctx.bkfbase).filePath(QStringLiteral("kinbox_unsaved")), "x"));
    t.add_box(0, 0, {"被相続人"});
    ASSERT_TRUE(backup_save(t.ctx));
    EXPECT_EQ(t.ctx.bkfdir, t.ctx.bkfbase);
    // The blocking file lies in the same folder but does not match the pattern, so the count is
    // one.
    EXPECT_EQ(backup_names(t.ctx.bkfbase, get_bkfptrn(t.ctx)).size(), 1);
}

TEST(Backups, ReadOnlyProgramFolderSendsThemToTheUsersDataFolder)
{
    FileSheet s;
    // The disk is mounted over the program folder and then made read-only, which stops writing
    // even for root, whom file permissions would not stop. Without the right to mount, the test is
    // skipped.
    SmallDisk disk(s.ctx.bkfbase, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    ASSERT_TRUE(disk.make_read_only());
    s.add_box(0, 0, {"被相続人"});
    ASSERT_TRUE(backup_save(s.ctx));
    EXPECT_EQ(s.ctx.bkfdir, QDir(s.ctx.bkfuserbase).filePath(QStringLiteral("kinbox_unsaved")));
    EXPECT_EQ(get_bkflist(s.ctx).size(), 1);
    EXPECT_FALSE(s.ctx.doc.is_modified());
}

// An installed copy of the program, even one whose folder its user may
// write (a program run as root from /usr/bin), keeps its backups in the
// user's data folder; so does a program on the executable search path.
TEST(Backups, InstalledProgramKeepsThemInTheUsersDataFolder)
{
    // Each round makes the folder count as installed by one sign alone: a menu entry under the
    // neighbouring share folder, or a place on PATH.
    for (const bool on_path : {false, true}) {
        SCOPED_TRACE(on_path ? "on the search path" : "installed with its menu entry");
        FileSheet s;
        const QString bin = s.path(QStringLiteral("usr/bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        s.ctx.bkfbase = bin;
        const QByteArray path = qgetenv("PATH");
        if (on_path) {
            qputenv("PATH", path + ":" + bin.toLocal8Bit());
        } else {
            ASSERT_TRUE(QDir().mkpath(s.path(QStringLiteral("usr/share/applications"))));
            ASSERT_TRUE(put_file(
                s.path(QStringLiteral("usr/share/applications/org.example.kinbox.desktop")), "x"));
        }
        EXPECT_EQ(is_installed_program_folder(bin, qEnvironmentVariable("PATH")), true);
        s.add_box(0, 0, {"被相続人"});
        const bool saved = backup_save(s.ctx);
        // PATH is put back before the result is asserted, because a failed assertion leaves the
        // test at once and later tests would inherit the changed value.
        qputenv("PATH", path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(s.ctx.bkfdir, QDir(s.ctx.bkfuserbase).filePath(QStringLiteral("kinbox_unsaved")));
        EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("kinbox_unsaved"))));
    }
    // A copy in a folder of its own (a build folder, an unpacked copy) keeps
    // them beside it.
    EXPECT_FALSE(is_installed_program_folder(QStringLiteral(KINBOX_BINARY_DIR),
                                             QStringLiteral("/usr/bin:/bin")));
}

TEST(Backups, EmptySheetWritesNothing)
{
    FileSheet s;
    // The sheet is marked modified so that the lack of boxes is what prevents the backup. That
    // counts as success: true is returned and no message is shown.
    s.ctx.doc.set_modified();
    EXPECT_TRUE(backup_save(s.ctx));
    EXPECT_TRUE(get_bkflist(s.ctx).isEmpty());
    EXPECT_TRUE(s.dialogs.shown().empty());
}

// A fatal registry error ends the program; the modified chart is written as
// a backup first, and the backup opens to the same chart.
TEST(BackupsDeathTest, FatalErrorLeavesTheChartAsABackup)
{
    FileSheet s;
    install_file_commands(s.ctx);
    s.add_box(0, 0, {"被相続人"});
    s.add_box(2, 0, {"配偶者"});
    const QByteArray states = registry_states(s.ctx);
    // The statement runs in a child process. Its changes to the sheet in memory are lost when it
    // exits, but the backup it wrote stays on disk for this process to find. The states were taken
    // beforehand for comparison.
    EXPECT_EXIT(kinbox_idx(s.ctx, 999), testing::ExitedWithCode(EXIT_FAILURE), "");

    const QStringList backups = get_bkflist(s.ctx);
    ASSERT_EQ(backups.size(), 1);
    FileSheet reopened;
    ASSERT_TRUE(open_chart(reopened.ctx, QDir(s.ctx.bkfdir).filePath(backups.front())));
    EXPECT_EQ(registry_states(reopened.ctx), states);
}

TEST(Backups, FailedBackupAsksWhetherToLetTheChangesGo)
{
    for (const bool discard : {false, true}) {
        FileSheet s;
        // No folder can be made beneath a file.
        ASSERT_TRUE(put_file(s.path(QStringLiteral("file")), "x"));
        // Both the program folder and the user's data folder lie at a plain file, so the fallback
        // fails as well.
        s.ctx.bkfbase = s.ctx.bkfuserbase = s.path(QStringLiteral("file"));
        s.add_box(0, 0, {"被相続人"});
        s.dialogs.answer_yesno(discard);
        EXPECT_EQ(backup_or_discard(s.ctx), discard);
        const auto &shown = s.dialogs.shown();
        // The last two messages matter: the save error first, then the question. More may come
        // before them.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2].title, QStringLiteral("セーブエラー"));
        EXPECT_EQ(shown.back().kind, QStringLiteral("yesno"));
        EXPECT_EQ(shown.back().text, QStringLiteral("自動バックアップを保存できませんでした。\n"
                                                    "変更内容を破棄して続行しますか？"));
        // Changes let go are nothing to recover: the chart counts as unmodified.
        EXPECT_EQ(s.ctx.doc.is_modified(), !discard);

        // New goes on only when the user lets the changes go.
        s.add_box(1, 0, {"長男"});
        // New first asks whether to save. No leads to another failed backup and so to the second
        // question, whose answer decides: 0 boxes remain when the changes are dropped, 2 when they
        // are kept.
        s.dialogs.answer_yesnocancel(DialogService::Answer::No);
        s.dialogs.answer_yesno(discard);
        EXPECT_EQ(init_kinbox(s.ctx), discard);
        EXPECT_EQ(s.ctx.doc.kinboxlist.size(), discard ? 0u : 2u);
    }
}

} // namespace

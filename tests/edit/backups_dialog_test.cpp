/*
 * Builds a folder with three backups and one recovery copy of known ages, then checks how they are
 * listed, shown in the dialog and opened. BackupsFolder makes the files through one sheet and sets
 * their modification times, which decide the expected order. The opening test uses a second sheet
 * that looks into the same backup folder, so nothing it loads can come from its own earlier
 * content. Answers to dialogs are scripted before the call that opens them.
 */
#include "chart_file_fixture.h"
#include "edit/backups.h"
#include "edit/backups_dialog.h"
#include "edit/recovery.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{

QStringList row(const QTreeWidget *list, int index)
{
    // The texts come in column order: time, kind, size, number of boxes, chart name.
    QStringList texts;
    const QTreeWidgetItem *item = list->topLevelItem(index);
    for (int column = 0; column < list->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

void set_time(const QString &path, const QDateTime &when)
{
    // QFile sets a time only on an open file, and ReadWrite opens it without truncating the
    // content. A failed assertion here leaves this helper, not the test that called it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// A folder of backups: two of one box and of two boxes, made an hour and a
// day ago, a recovery copy of three boxes of the file 山田家.sav that a
// running editor keeps, written a minute ago, and a damaged backup.
struct BackupsFolder {
    FileSheet s;
    std::unique_ptr<RecoveryKeeper> keeper;
    QString day_old, hour_old, damaged, copy;
    QDateTime now = QDateTime::currentDateTime();

    BackupsFolder()
    {
        // The order of these steps fixes the box counts: the backup is taken at two boxes, and the
        // third is added before the recovery copy is written. Each time is set after its file is
        // written, because writing would replace it.
        s.add_box(0, 0, {"被相続人"});
        s.add_box(1, 0, {"配偶者"});
        EXPECT_TRUE(backup_save(s.ctx));
        day_old = QDir(s.ctx.bkfdir).filePath(get_bkflist(s.ctx).back());
        set_time(day_old, now.addDays(-1));
        s.ctx.doc.set_modified();
        s.add_box(1, 2, {"長男"});
        s.save_as(s.path(QStringLiteral("山田家.sav")));
        keeper = std::make_unique<RecoveryKeeper>(s.ctx);
        s.ctx.doc.set_modified();
        keeper->write_now();
        copy = keeper->path();
        set_time(copy, now.addSecs(-60));
        // The time in this name is fixed and has no relation to now; the tests expect the entry to
        // be placed by its modification time, an hour ago.
        hour_old = QDir(s.ctx.bkfdir).filePath(QStringLiteral("2026.01.01_10-00-00_kinbox_unsaved_"));
        QFile::copy(day_old, hour_old);
        set_time(hour_old, now.addSecs(-3600));
        damaged = QDir(s.ctx.bkfdir).filePath(QStringLiteral("2026.01.01_09-00-00_kinbox_unsaved_"));
        // Forty bytes of x are no chart, so the entry must still be listed, with its size of 40 B
        // and 読めません in place of a box count.
        put_file(damaged, QByteArray(40, 'x'));
        set_time(damaged, now.addDays(-2));
    }
};

TEST(BackupsDialog, ListsBackupsAndRecoveryCopiesNewestFirst)
{
    BackupsFolder f;
    std::vector<BackupEntry> entries = list_backups(f.s.ctx);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].path, f.copy);
    EXPECT_EQ(entries[1].path, f.hour_old);
    EXPECT_EQ(entries[2].path, f.day_old);
    EXPECT_EQ(entries[3].path, f.damaged);

    BackupsDialog dialog(nullptr, f.s.ctx.bkfdir, std::move(entries), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バックアップから開く"));
    EXPECT_EQ(dialog.folder_label()->text(), QStringLiteral("保存場所：") + f.s.ctx.bkfdir);
    // The hour-old backup is a byte copy of the day-old one, so this size holds for its row too.
    const QString size = size_text(QFileInfo(f.day_old).size());
    EXPECT_EQ(row(dialog.list(), 0),
              (QStringList{f.now.addSecs(-60).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                           QStringLiteral("復元用"), size_text(QFileInfo(f.copy).size()),
                           QStringLiteral("3"), QStringLiteral("山田家.sav")}));
    EXPECT_EQ(row(dialog.list(), 1),
              (QStringList{f.now.addSecs(-3600).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                           QStringLiteral("自動バックアップ"), size, QStringLiteral("2"),
                           QStringLiteral("無題")}));
    // The time column is dropped; the other four are compared.
    EXPECT_EQ(row(dialog.list(), 3).mid(1),
              (QStringList{QStringLiteral("自動バックアップ"), QStringLiteral("40 B"),
                           QStringLiteral("読めません"), QStringLiteral("無題")}));
}

TEST(BackupsDialog, OpensTheChosenOneAsABackupOrShowsTheFolder)
{
    BackupsFolder f;
    FileSheet other;
    // Pointing the second sheet at the first one's program folder makes it list that sheet's
    // backups.
    other.ctx.bkfbase = f.s.ctx.bkfbase;
    QStringList shown_folders;
    // Returning false tells the dialog that the folder could not be shown, which must add 開けませんでした
    // to its label.
    bool folder_shown = false;
    const auto show = [&](const QString &folder) {
        shown_folders << folder;
        return folder_shown;
    };
    other.dialogs.answer_dialog_as<BackupsDialog>([](BackupsDialog &d) {
        d.folder_button()->click();
        EXPECT_TRUE(d.folder_label()->text().contains(QStringLiteral("開けませんでした")));
        // Row 2 is the day-old backup, which holds two boxes.
        d.list()->setCurrentItem(d.list()->topLevelItem(2));
        d.open_button()->click();
        return d.result();
    });
    open_from_backups(other.ctx, show);
    EXPECT_EQ(shown_folders, QStringList{f.s.ctx.bkfdir});
    EXPECT_EQ(other.ctx.doc.kinboxlist.size(), 2u);
    EXPECT_EQ(other.title(), QStringLiteral("相続関係図："));
    // A chart opened from a backup has no file of its own yet, so it counts as modified and has an
    // empty path.
    EXPECT_TRUE(other.ctx.doc.is_modified());
    EXPECT_TRUE(other.ctx.doc.filepathname().isEmpty());

    // Cancel opens nothing; the recovery copy opens as a copy, proposing
    // its chart's file for Save.
    other.dialogs.answer_dialog_as<BackupsDialog>([](BackupsDialog &d) {
        d.cancel_button()->click();
        return d.result();
    });
    open_from_backups(other.ctx, show);
    EXPECT_EQ(other.ctx.doc.kinboxlist.size(), 2u);
    other.dialogs.answer_dialog_as<BackupsDialog>([](BackupsDialog &d) {
        d.list()->setCurrentItem(d.list()->topLevelItem(0));
        d.open_button()->click();
        return d.result();
    });
    // The sheet is still modified from the first opening, so a question comes before it is
    // replaced; No goes on without saving.
    other.dialogs.answer_yesnocancel(DialogService::Answer::No);
    open_from_backups(other.ctx, show);
    EXPECT_EQ(other.ctx.doc.kinboxlist.size(), 3u);
    EXPECT_EQ(other.ctx.doc.origin(), f.s.path(QStringLiteral("山田家.sav")));
    // Opening must not use up the recovery copy, which the other sheet's keeper still holds.
    EXPECT_TRUE(QFileInfo::exists(f.copy));
}

} // namespace

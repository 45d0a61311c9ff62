/*
 * Runs the file commands end to end, by menu entry, close button or program start, and checks the
 * chart, the window title, the questions asked and the backups left. Answers to dialogs are handed
 * to the shell's dialog service before the command that asks for them, since the command runs
 * straight through once triggered. The tests that start the program itself use a polling timer
 * instead, because run_kinbox keeps control until its window has been closed.
 */
#include "app/startup.h"
#include "chart/kinbox_dialog.h"
#include "edit/backups.h"
#include "edit/chart_files.h"
#include "io/chart_file.h"
#include "shell_fixture.h"
#include "state/grid.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

using Answer = DialogService::Answer;

// The shell with its backups in a folder of the test's own.
struct FileShell : Shell {
    QTemporaryDir folder;

    // Both backup bases are moved into the temporary folder before a test can run a command. Only
    // the program one is created here.
    FileShell() : Shell(linux_env())
    {
        ctx.bkfbase = folder.filePath(QStringLiteral("program"));
        ctx.bkfuserbase = folder.filePath(QStringLiteral("user"));
        QDir().mkpath(ctx.bkfbase);
    }

    // Adds a box at a grid cell, counted from 0: column 1, row 0 starts at x = xmargin + xttl, y =
    // ymargin. The answer has to be in place first, because new_kinbox brings up the dialog that
    // it fills in.
    void add_box(int col, int row, const QString &name)
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([name](Kinbox_dialog &d) {
            d.name_text()->setPlainText(name);
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
        const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
        ctx.commands.new_kinbox(x0, y0, x0 + xsize, y0 + ysize);
    }

    void file_entry(const char *label)
    {
        find_entry(window->menus().filemenu, QString::fromUtf8(label))->trigger();
    }
};

TEST(FileCommands, MenuEntriesSaveAndOpenCharts)
{
    FileShell shell;
    shell.add_box(0, 0, QStringLiteral("山田\n太郎"));
    const QString file = shell.folder.filePath(QStringLiteral("chart.sav"));
    shell.dialogs.answer_file(file);
    shell.file_entry("名前を付けて保存");
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("相続関係図：chart.sav（%1）").arg(file));
    EXPECT_FALSE(shell.ctx.doc.is_modified());

    shell.add_box(1, 0, QStringLiteral("山田\n花子"));
    shell.file_entry("上書き保存");
    EXPECT_FALSE(shell.ctx.doc.is_modified());

    // The chart has just been saved, so no answer to a save question is prepared.
    shell.file_entry("新規");
    EXPECT_TRUE(shell.ctx.doc.kinboxlist.empty());
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("相続関係図"));

    shell.dialogs.answer_file(file);
    shell.file_entry("開く");
    // Two boxes show that the overwriting save wrote the second one; the first save held only one.
    EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), 2u);
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("相続関係図：chart.sav（%1）").arg(file));
}

TEST(FileCommands, CloseButtonAsksAndCancelKeepsTheWindow)
{
    FileShell shell;
    shell.add_box(0, 0, QStringLiteral("山田\n太郎"));
    shell.dialogs.answer_yesnocancel(Answer::Cancel);
    shell.window->close();
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_EQ(shell.dialogs.shown().back().title, QStringLiteral("保存確認"));
    EXPECT_EQ(shell.dialogs.shown().back().text, QStringLiteral("変更内容を保存しますか？"));
    EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), 1u);

    // No: a backup, then the window goes.
    shell.dialogs.answer_yesnocancel(Answer::No);
    shell.window->close();
    EXPECT_FALSE(shell.window->isVisible());
    // The count covers both close attempts, so the cancelled one must not have left a backup
    // either.
    EXPECT_EQ(get_bkflist(shell.ctx).size(), 1);
}

TEST(FileCommands, QuitWithACancelledSaveAsBacksUp)
{
    FileShell shell;
    shell.add_box(0, 0, QStringLiteral("山田\n太郎"));
    shell.dialogs.answer_yesnocancel(Answer::Yes);
    // An empty file name is how the file dialog reports a cancel. The chart has no file yet, so
    // Yes leads to that dialog.
    shell.dialogs.answer_file(QString());
    shell.file_entry("終了");
    EXPECT_FALSE(shell.window->isVisible());
    const QStringList backups = get_bkflist(shell.ctx);
    // Fatal on failure, because the first entry is read next.
    ASSERT_EQ(backups.size(), 1);
    // The list holds bare names, which have to be joined to the backup folder before reading.
    EXPECT_TRUE(read_chart_file(QDir(shell.ctx.bkfdir).filePath(backups[0])).ok());
}

TEST(FileCommands, QuitKeepsWindowAndChartWhenTheBackupFailsAndTheUserSaysNo)
{
    FileShell shell;
    const QString blocker = shell.folder.filePath(QStringLiteral("file"));
    // Opening for writing creates an empty plain file, and the temporary closes it again at once.
    // No folder can be made where a file of that name stands.
    QFile(blocker).open(QIODevice::WriteOnly);
    shell.ctx.bkfbase = shell.ctx.bkfuserbase = blocker;
    shell.add_box(0, 0, QStringLiteral("山田\n太郎"));

    shell.dialogs.answer_yesnocancel(Answer::No);
    // This answers the second question, whether to discard the changes after the backup has
    // failed.
    shell.dialogs.answer_yesno(false);
    shell.window->close();
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_TRUE(shell.ctx.doc.is_modified());
    EXPECT_EQ(shell.dialogs.shown().back().text,
              QStringLiteral("自動バックアップを保存できませんでした。\n"
                             "変更内容を破棄して続行しますか？"));

    shell.dialogs.answer_yesnocancel(Answer::No);
    shell.dialogs.answer_yesno(true);
    shell.window->close();
    EXPECT_FALSE(shell.window->isVisible());
}

TEST(FileCommands, QuitWithoutChartEndsWithoutAQuestion)
{
    FileShell shell;
    // The flag is set by hand with no box on the sheet: being modified alone must not raise the
    // save question.
    shell.ctx.doc.set_modified();
    shell.file_entry("終了");
    EXPECT_FALSE(shell.window->isVisible());
    EXPECT_TRUE(shell.dialogs.shown().empty());
}

// Runs the program as main() does with a chart file named, answers the
// first message box (if any) with its default button, notes the window's
// title and closes it.
struct StartedWith {
    QString title;
    QString message;
    std::size_t boxes = 0;
    // Stays -1 until run_kinbox returns, so it cannot pass for a normal end.
    int status = -1;

    explicit StartedWith(const QString &chartfile)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A message box is dealt with first and the tick ends there; the window is left to a
            // later tick, once the box has gone.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                message = box->text();
                box->accept();
                return;
            }
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *window = qobject_cast<MainWindow *>(widget);
                    window && window->isVisible()) {
                    // The title is read before the close, while the window still shows the chart.
                    title = window->windowTitle();
                    window->close();
                }
            }
        });
        poll.start(20);
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        status = run_kinbox(*app, linux_env(), chartfile);
    }
};

TEST(FileCommands, ChartNamedAtStartIsOpened)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("家系図.sav"));
    {
        // The shell ends with this block. The polling timer looks at all top-level windows, so
        // this one must be gone before the program starts.
        FileShell shell;
        shell.add_box(0, 0, QStringLiteral("山田\n太郎"));
        ASSERT_TRUE(saveto(shell.ctx, file));
    }
    StartedWith started(file);
    EXPECT_EQ(started.status, 0);
    EXPECT_TRUE(started.message.isEmpty());
    EXPECT_EQ(started.title, QStringLiteral("相続関係図：家系図.sav（%1）").arg(file));
}

TEST(FileCommands, UnreadableChartNamedAtStartShowsTheLoadErrorOverAnEmptySheet)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("broken.sav"));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a chart");
    // Closing flushes the text to disk before the program reads the file.
    broken.close();
    StartedWith started(file);
    EXPECT_EQ(started.status, 0);
    EXPECT_EQ(started.message, QStringLiteral("保存データがロードできません"));
    EXPECT_EQ(started.title, QStringLiteral("相続関係図"));
}

} // namespace

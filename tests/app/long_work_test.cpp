/*
 * Watches what the user sees while a long command works: the wait cursor, the progress dialog and
 * the repaints of the sheet. Watch filters the events of the whole application for as long as it
 * lives, so it is created just before the command and its counters are checked after the command
 * has returned. WorkShell sets the progress delay to zero so that even short work brings up the
 * dialog, and puts it back at the end. Zero timers serve as probes for whether a command lets
 * events run.
 */
#include "app/startup.h"
#include "chart/kinbox_dialog.h"
#include "edit/backups.h"
#include "edit/long_work.h"
#include "shell_fixture.h"
#include "state/grid.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

// What the user saw while a command worked.
struct Watch : QObject {
    QWidget *viewport = nullptr;
    int dialogs_shown = 0;
    // Starts true and is and-ed with each dialog shown, so one that is not window modal turns it
    // false for good. It also stays true when no dialog appears, which is why dialogs_shown is
    // checked beside it.
    bool dialog_window_modal = true;
    // Works the other way round: it starts false, and one dialog with a button turns it true for
    // good.
    bool dialog_had_button = false;
    bool cursor_busy_at_dialog = true;
    int repaints_under_dialog = 0;

    // A filter on the application sees the events of all its objects, so the progress dialog is
    // noticed without a pointer to it.
    explicit Watch(QWidget *watched_viewport) : viewport(watched_viewport)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~Watch() override { QApplication::instance()->removeEventFilter(this); }

    static bool dialog_visible()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                return true;
        }
        return false;
    }

    // Returns false on each path, so events go on to their receivers and the watching changes
    // nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(watched)) {
                ++dialogs_shown;
                dialog_window_modal &= dialog->windowModality() == Qt::WindowModal;
                dialog_had_button |= dialog->findChild<QPushButton *>() != nullptr;
                // Read at the moment the dialog is shown, so the wait cursor must have been set
                // before it. No override cursor at all counts as a failure too.
                const QCursor *cursor = QGuiApplication::overrideCursor();
                cursor_busy_at_dialog &= cursor && cursor->shape() == Qt::WaitCursor;
            }
        } else if (event->type() == QEvent::Paint && watched == viewport && dialog_visible()) {
            ++repaints_under_dialog;
        }
        return false;
    }
};

// The folder outlives the shell, whose chart locks lie in it.
struct ShellFolder {
    QTemporaryDir folder;
};

// The shell with its charts in a folder of its own, and a progress dialog
// that shows at the first step.
struct WorkShell : ShellFolder, Shell {
    // ShellFolder is the first base, so it is built before Shell and destroyed after it. The delay
    // is a static setting that outlasts this object.
    WorkShell() : Shell(linux_env())
    {
        ctx.bkfbase = folder.filePath(QStringLiteral("program"));
        ctx.bkfuserbase = folder.filePath(QStringLiteral("user"));
        QDir().mkpath(ctx.bkfbase);
        LongWork::set_progress_delay(std::chrono::milliseconds(0));
    }
    // Puts the delay back to 500 ms so that the zero does not reach the tests that run later.
    ~WorkShell() { LongWork::set_progress_delay(std::chrono::milliseconds(500)); }

    // Fills the grid row by row, 20 boxes to a row: box 45 goes to column 5, row 2. The number in
    // the name keeps the boxes apart.
    void add_boxes(int count)
    {
        for (int i = 0; i < count; ++i) {
            dialogs.answer_dialog_as<Kinbox_dialog>([i](Kinbox_dialog &d) {
                d.name_text()->setPlainText(QStringLiteral("山田\n%1").arg(i));
                d.ok_button()->click();
                return int(QDialog::Accepted);
            });
            const double x0 = xmargin + (i % 20) * xttl, y0 = ymargin + (i / 20) * yttl;
            ctx.commands.new_kinbox(x0, y0, x0 + xsize, y0 + ysize);
        }
    }

    void file_entry(const char *label)
    {
        find_entry(window->menus().filemenu, QString::fromUtf8(label))->trigger();
    }

    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
};

// To be called after the command has returned: the first four checks look back at the dialog, the
// last two make sure that neither dialog nor cursor was left behind.
void expect_progress_shown(const Watch &watch)
{
    EXPECT_GE(watch.dialogs_shown, 1);
    EXPECT_TRUE(watch.dialog_window_modal);
    EXPECT_FALSE(watch.dialog_had_button);
    EXPECT_TRUE(watch.cursor_busy_at_dialog);
    EXPECT_FALSE(Watch::dialog_visible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

// Saving, exporting and opening through the menus: each shows the wait
// cursor and the progress dialog, repaints the window meanwhile, and leaves
// neither behind; the chart comes back whole.
TEST(LongWork, FileCommandsShowProgressAndRestoreTheWindow)
{
    WorkShell shell;
    shell.add_boxes(200);
    const std::size_t objects = shell.ctx.doc.kinboxlist.size();
    const QString chart = shell.path("chart.sav");
    {
        Watch watch(shell.window->view()->viewport());
        shell.dialogs.answer_file(chart);
        shell.file_entry("名前を付けて保存");
        expect_progress_shown(watch);
        EXPECT_TRUE(QFileInfo::exists(chart));
        EXPECT_FALSE(shell.ctx.doc.is_modified());
    }
    {
        Watch watch(shell.window->view()->viewport());
        shell.dialogs.answer_file(shell.path("chart.svg"));
        shell.file_entry("SVG出力");
        expect_progress_shown(watch);
        EXPECT_GT(QFileInfo(shell.path("chart.svg")).size(), 0);
        EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), objects);
    }
    // Counted before the sheet is cleared, to compare with what is drawn after opening the saved
    // chart.
    const int items = int(shell.ctx.canvas->find_all().size());
    shell.file_entry("新規");
    ASSERT_TRUE(shell.ctx.doc.kinboxlist.empty());
    {
        Watch watch(shell.window->view()->viewport());
        shell.dialogs.answer_file(chart);
        shell.file_entry("開く");
        expect_progress_shown(watch);
        EXPECT_GT(watch.repaints_under_dialog, 0);
    }
    EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), objects);
    EXPECT_EQ(int(shell.ctx.canvas->find_all().size()), items);
    EXPECT_FALSE(shell.ctx.doc.is_modified());
    EXPECT_EQ(shell.ctx.doc.filepathname(), chart);
}

// Before the delay only the cursor shows; a request to close the window
// meanwhile waits for the work instead of asking about a half-opened chart.
TEST(LongWork, ShortWorkShowsOnlyTheCursorAndKeepsTheWindowOpen)
{
    WorkShell shell;
    // Replaces the zero delay set by the constructor, so no dialog can become due during this
    // test.
    LongWork::set_progress_delay(std::chrono::hours(1));
    shell.add_boxes(20);
    const QString chart = shell.path("chart.sav");
    shell.dialogs.answer_file(chart);
    shell.file_entry("名前を付けて保存");
    shell.file_entry("新規");

    Watch watch(shell.window->view()->viewport());
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool closed = true;
    // The timer fires when events are next processed, which has to happen inside the open command.
    // If it did not, the cursor would still be the arrow and closed still true when they are
    // checked.
    QTimer::singleShot(0, [&] {
        if (const QCursor *shown = QGuiApplication::overrideCursor())
            cursor = shown->shape();
        // close() returns false when the window refuses the close event.
        closed = shell.window->close();
    });
    shell.dialogs.answer_file(chart);
    shell.file_entry("開く");
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_EQ(watch.dialogs_shown, 0);
    EXPECT_EQ(shell.ctx.doc.kinboxlist.size(), 20u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The backup written as the program ends lets nothing else run meanwhile:
// the state it rescues may be broken.
TEST(LongWork, BackupBeforeAFatalEndRunsNoEvents)
{
    WorkShell shell;
    shell.add_boxes(20);
    ASSERT_TRUE(shell.ctx.doc.is_modified());
    bool timer_ran = false;
    // Due at once, so any event processing during the backup would run it.
    QTimer::singleShot(0, [&] { timer_ran = true; });
    Watch watch(shell.window->view()->viewport());
    backup_before_fatal_end(shell.ctx);
    EXPECT_FALSE(timer_ran);
    EXPECT_EQ(watch.dialogs_shown, 0);
    EXPECT_FALSE(shell.ctx.doc.is_modified());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Shows that the timer was really waiting all along; otherwise its silence during the backup
    // would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer_ran);
}

// A chart named on the command line is drawn when the window first shows.
TEST(LongWork, CommandLineChartIsDrawnAtFirstShow)
{
    QTemporaryDir folder;
    const QString chart = folder.filePath(QStringLiteral("chart.sav"));
    int drawn_items = 0;
    {
        // The saving shell ends with this block, before the program opens the same chart.
        WorkShell shell;
        shell.add_boxes(30);
        shell.dialogs.answer_file(chart);
        shell.file_entry("名前を付けて保存");
        drawn_items = int(shell.ctx.canvas->find_all().size());
    }
    const QString tests_folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    // At its first show the window is looked at, and once the event loop
    // runs it is looked at again and closed.
    struct FirstShow : QObject {
        int items = -1;
        int items_later = -1;
        QString title;
        // An application filter sees the Show event before the window does, so the items counted
        // here were drawn before the window handled its first show. Once items is no longer -1,
        // later Show events are passed over.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = qobject_cast<MainWindow *>(watched);
            if (!window || event->type() != QEvent::Show || items >= 0)
                return false;
            title = window->windowTitle();
            items = int(window->findChild<CanvasView *>()->canvas()->find_all().size());
            // Runs only when the event loop is going, so the window is not closed in the middle of
            // being shown. With the window as context, the call is dropped if the window is
            // destroyed first.
            QTimer::singleShot(0, window, [this, window] {
                items_later = int(window->findChild<CanvasView *>()->canvas()->find_all().size());
                window->close();
            });
            return false;
        }
    } first;
    // Installed on the application because the window does not exist until run_kinbox creates it.
    QApplication::instance()->installEventFilter(&first);
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(run_kinbox(*app, chart), 0);
    QApplication::instance()->removeEventFilter(&first);
    QDir::setCurrent(tests_folder);
    EXPECT_TRUE(first.title.contains(QStringLiteral("chart.sav"))) << first.title.toStdString();
    EXPECT_EQ(first.items, drawn_items);
    // An equal count once the loop runs shows that the chart was not drawn a second time.
    EXPECT_EQ(first.items_later, drawn_items);
}

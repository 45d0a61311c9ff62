/*
 * Checks how the main window opens, closes, takes keys, mouse buttons and the wheel, and follows
 * the sheet's width. Input is built as Qt events and sent straight to the view or its viewport, so
 * the effect can be read as soon as the call returns. Where only the route matters, a command slot
 * is replaced by a counter after the window has been built. Behaviour that differs between systems
 * is run from tables, with a new shell for each system.
 */
#include "edit/scrl_rgn_dlg.h"
#include "edit/sheet_size.h"
#include "shell_fixture.h"
#include "state/platform_input.h"
#include "state/tags.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{

// Sends one vertical wheel turn of the given angle, where 120 is a whole notch and a negative
// value turns towards the user. Shift is passed as a modifier only; the delta stays vertical, and
// turning it into sideways scrolling is up to the view.
void wheel(CanvasView *view, int delta, bool shift)
{
    const QPointF pos(20, 20);
    QWheelEvent event(pos, view->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                      Qt::NoButton, shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view->viewport(), &event);
}

} // namespace

TEST(MainWindow, OpensWithTitleAndAnEmptyScrollableSheet)
{
    Shell shell(linux_env());
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_EQ(shell.window->windowTitle(), QStringLiteral("相続関係図"));
    EXPECT_GT(shell.ctx.screenwidth, 0);
    EXPECT_GT(shell.ctx.screenheight, 0);
    EXPECT_EQ(shell.ctx.canvas->scrollregion(), QRectF(0, 0, 2000, 2000));
    EXPECT_EQ(shell.ctx.canvas->find_withtag(tags::gridline).size(), 45);
    EXPECT_EQ(shell.ctx.canvas->find_withtag(tags::kinbox).size(), 0);
    EXPECT_TRUE(shell.window->view()->isVisible());
    // The canvas starts 100 pixels smaller than the screen each way, with
    // both scrollbars beside it.
    QApplication::processEvents();
    EXPECT_EQ(shell.window->view()->viewport()->size(),
              QSize(shell.ctx.screenwidth - 100, shell.ctx.screenheight - 100));
    EXPECT_TRUE(shell.window->view()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(shell.window->view()->verticalScrollBar()->isVisible());
    // The sheet is shown from its top-left corner.
    EXPECT_EQ(shell.window->view()->canvasx(0), 0);
    EXPECT_EQ(shell.window->view()->canvasy(0), 0);
    EXPECT_NE(shell.window->context_menus().popup_menu, nullptr);
    EXPECT_NE(shell.window->context_menus().memopop_iboxmemo, nullptr);
}

TEST(MainWindow, CloseRequestTakesTheQuitPath)
{
    Shell shell(linux_env());
    int quits = 0;
    // The shell's own command is kept so that the second half of the test can put it back.
    const auto destroy = shell.ctx.commands.to_destroy;
    shell.ctx.commands.to_destroy = [&] { ++quits; };
    shell.window->close();
    EXPECT_EQ(quits, 1);
    // The counting command closes nothing, so the window must still be there: a close request
    // hands the decision to the command.
    EXPECT_TRUE(shell.window->isVisible());

    shell.ctx.commands.to_destroy = destroy;
    shell.window->close();
    EXPECT_FALSE(shell.window->isVisible());
}

TEST(MainWindow, QuitEntryClosesTheWindow)
{
    Shell shell(linux_env());
    // The sheet is empty, so no answer to a save question is prepared.
    find_entry(shell.window->menus().filemenu, QStringLiteral("終了"))->trigger();
    EXPECT_FALSE(shell.window->isVisible());
}

TEST(MainWindow, EscapeRunsTheKeyHandler)
{
    Shell shell(linux_env());
    int escapes = 0;
    shell.ctx.commands.key_ev = [&] { ++escapes; };
    shell.window->activateWindow();
    QApplication::setActiveWindow(shell.window.get());
    shell.window->view()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(shell.window->view(), &press);
    // The release is sent as well, and the count of 1 shows that only one of the two events runs
    // the handler.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(shell.window->view(), &release);
    EXPECT_EQ(escapes, 1);
}

TEST(MainWindow, ContextButtonOnTheSheetFollowsTheSystem)
{
    struct Case {
        QString os;
        // Button numbers as CanvasEvent reports them; qt_button turns them into Qt's for the
        // click. Buttons 2 and 3 change places on Darwin.
        int opens_with;
        int ignored;
    };
    const Case cases[] = {{QStringLiteral("Linux"), 3, 2},
                          {QStringLiteral("Windows"), 3, 2},
                          {QStringLiteral("Darwin"), 2, 3},
                          {QStringLiteral("FreeBSD"), 3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.os.toStdString());
        Shell shell(c.os == QStringLiteral("Linux") ? linux_env() : other_env(c.os));
        int opened = 0;
        // The same slot serves on Darwin, although button 2 is the one that runs it there.
        shell.ctx.commands.canbtn3 = [&](const CanvasEvent &event) {
            EXPECT_EQ(event.button, c.opens_with);
            ++opened;
        };
        // The other button goes first, while the count is still 0, so a wrong response to it
        // cannot be hidden by the right one.
        click_sheet(shell.window->view(), QPointF(90, 125), qt_button(c.ignored));
        EXPECT_EQ(opened, 0);
        click_sheet(shell.window->view(), QPointF(90, 125), qt_button(c.opens_with));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(context_button(c.os), c.opens_with);
    }
}

TEST(MainWindow, WheelScrollsPerSystem)
{
    struct Step {
        int delta;
        bool shift;
        int dx; // expected change in scrollbar single steps
        int dy;
    };
    struct Case {
        QString os;
        std::vector<Step> steps;
    };
    // The steps of a case run in order on one window, so a remainder can carry over. On Linux -30,
    // -60 and -30 add up to -120 and scroll on the third event. Later -90 is dropped when Shift
    // comes in, and the -60 left from the Shift turns is dropped when it goes, so two more turns
    // of -60 are needed for one step. On Windows -119 moves nothing and -360 moves three steps. On
    // FreeBSD the wheel moves nothing.
    const Case cases[] = {
        // On Linux parts of a notch add up to whole ones; Shift starts afresh.
        {QStringLiteral("Linux"),
         {{-120, false, 0, 1},
          {-30, false, 0, 0},
          {-60, false, 0, 0},
          {-30, false, 0, 1},
          {-240, false, 0, 2},
          {120, false, 0, -1},
          {-90, false, 0, 0},
          {-120, true, 1, 0},
          {-60, true, 0, 0},
          {-60, false, 0, 0},
          {-60, false, 0, 1},
          {120, true, -1, 0}}},
        {QStringLiteral("Windows"),
         {{-119, false, 0, 0},
          {-120, false, 0, 1},
          {-360, false, 0, 3},
          {240, false, 0, -2},
          {119, true, 0, 0},
          {-240, true, 2, 0}}},
        {QStringLiteral("Darwin"), {{-60, false, 0, 0}, {-240, false, 0, 2}, {-120, true, 1, 0}}},
        {QStringLiteral("FreeBSD"), {{-120, false, 0, 0}, {-120, true, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.os.toStdString());
        Shell shell(c.os == QStringLiteral("Linux") ? linux_env() : other_env(c.os));
        CanvasView *view = shell.window->view();
        QScrollBar *h = view->horizontalScrollBar();
        QScrollBar *v = view->verticalScrollBar();
        // Starting from the middle leaves room both ways; at an end the bar would stop and hide a
        // wrong step.
        h->setValue(h->maximum() / 2);
        v->setValue(v->maximum() / 2);
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.delta);
            // Read anew for each step, because the position carries on from the step before.
            const int x = h->value();
            const int y = v->value();
            wheel(view, step.delta, step.shift);
            EXPECT_EQ(h->value() - x, step.dx * h->singleStep());
            EXPECT_EQ(v->value() - y, step.dy * v->singleStep());
        }
    }
}

TEST(MainWindow, CanvasFollowsTheSheetWidthBothWays)
{
    Shell shell(linux_env());
    AppContext &ctx = shell.ctx;
    // A screen wide enough that a 1000-unit sheet is narrower than the canvas.
    ctx.screenwidth = 1700;
    shell.window->fit_window_to_sheet();
    const int viewport = shell.window->view()->viewport()->width();
    // The canvas keeps 100 pixels less than the screen, and 1700 - 100 = 1600 is still narrower
    // than the sheet of 2000.
    ASSERT_EQ(viewport, 1600);

    // Changes the sheet through its dialog as a user would. The height entered is 2000 each time,
    // so only the width varies.
    auto ask_width = [&](const QString &width) {
        shell.dialogs.answer_dialog_as<ScrlRgnDlg>([width](ScrlRgnDlg &dialog) {
            dialog.xentry()->setText(width);
            dialog.yentry()->setText(QStringLiteral("2000"));
            dialog.okbutton()->click();
            return dialog.QDialog::result();
        });
        ctx.commands.scroll_region();
    };
    ask_width(QStringLiteral("1000"));
    EXPECT_EQ(shell.window->view()->viewport()->width(), 1000);
    ask_width(QStringLiteral("1200"));
    EXPECT_EQ(shell.window->view()->viewport()->width(), 1200);
    ask_width(QStringLiteral("5000"));
    // The canvas takes the smaller of the sheet's width and 1600: 1000 and 1200 fit whole, 5000 is
    // cut to 1600.
    EXPECT_EQ(shell.window->view()->viewport()->width(), 1600);

    ask_width(QStringLiteral("1000"));
    EXPECT_EQ(shell.window->view()->viewport()->width(), 1000);
    // Takes back only the last change, from 5000 to 1000. The canvas has to widen again as well,
    // so undo must fit the window and not just restore the sheet's size.
    ctx.commands.undo();
    EXPECT_EQ(ctx.doc.xmax(), 5000);
    EXPECT_EQ(shell.window->view()->viewport()->width(), 1600);
}

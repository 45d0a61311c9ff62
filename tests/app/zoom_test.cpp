#include "app/status_bar.h"
#include "app/zoom_steps.h"
#include "chart/kinbox.h"
#include "chart/kinbox_dialog.h"
#include "chart/line_kind_dialog.h"
#include "chart/setsuzoku.h"
#include "edit/chart_files.h"
#include "edit/output_svg.h"
#include "edit/sheet_size.h"
#include "io/object_stream.h"
#include "shell_fixture.h"
#include "state/tags.h"

#include <QActionGroup>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

namespace
{

void choose(const Shell &shell, Mode mode)
{
    for (QAction *entry : shell.window->menus().modegroup->actions()) {
        if (entry->data().toInt() == int(mode))
            entry->trigger();
    }
}

// Real mouse events on the view at the pixel that shows a sheet point; the
// pixel is a whole one, as a pointer gives, so at a zoom below 100 % the
// sheet point reached is the nearest one that a pixel shows.
struct Pointer {
    CanvasView *view;

    void send(QEvent::Type type, QPointF sheet, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF pos(view->mapFromScene(sheet));
        QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Brings the sheet point to the middle of the view first.
    void click(QPointF sheet)
    {
        view->centerOn(sheet);
        send(QEvent::MouseButtonPress, sheet, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, sheet, Qt::LeftButton, Qt::NoButton);
    }
    void drag(QPointF from, QPointF to)
    {
        view->centerOn((from + to) / 2);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

void answer_box(Shell &shell, const QString &name)
{
    shell.dialogs.answer_dialog_as<Kinbox_dialog>([name](Kinbox_dialog &d) {
        d.zoku_entry()->setText(QStringLiteral("長男"));
        d.name_text()->setPlainText(name);
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
}

void answer_marriage(Shell &shell)
{
    shell.dialogs.answer_dialog_as<KonOyaDlg>([](KonOyaDlg &d) {
        d.fuhu_button()->setChecked(true);
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
}

// The chart as its file holds it.
QByteArray chart_bytes(AppContext &ctx)
{
    return write_object_stream(chart_dictionary(ctx));
}

QRectF cell(int col, int row)
{
    return {QPointF(xmargin + col * xttl, ymargin + row * yttl), QSizeF(xsize, ysize)};
}

// Places a box in each cell of the block by the program's own command.
void add_boxes(Shell &shell, int columns, int rows)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            answer_box(shell, QStringLiteral("山田"));
            const QRectF cr = cell(c, r);
            shell.ctx.commands.new_kinbox(cr.left(), cr.top(), cr.right(), cr.bottom());
        }
}

void wheel(CanvasView *view, QPointF at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

void key(Shell &shell, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(shell.window->view(), Qt::Key(key), modifiers);
}

void activate(Shell &shell)
{
    QApplication::setActiveWindow(shell.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.window.get()));
    shell.window->view()->setFocus();
}

// Where the sheet point is shown in the viewport.
QPointF shown_at(const CanvasView *view, QPointF sheet)
{
    return view->viewportTransform().map(sheet);
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// A user's editing through the mouse at each zoom: add two boxes, drag one a
// cell, join them by a marriage line, drag the line's segment and insert a row
// by a press on a grid line. The sheet ends the same as at 100 %, down to the
// chart file's bytes and the canvas item ids in it.
TEST(Zoom, EditingByMouseGivesTheSameChartAtEveryZoom)
{
    QByteArray at_100;
    for (int percent : {100, 25, 50, 150, 200, 400}) {
        SCOPED_TRACE(percent);
        Shell shell(linux_env());
        AppContext &ctx = shell.ctx;
        shell.window->zoom().set_percent(percent);
        ASSERT_DOUBLE_EQ(shell.window->view()->zoom(), percent / 100.0);
        Pointer pointer{shell.window->view()};

        choose(shell, modes::Box);
        answer_box(shell, QStringLiteral("山田"));
        pointer.click(QPointF(230, 125));
        answer_box(shell, QStringLiteral("佐藤"));
        pointer.click(QPointF(510, 125));
        ASSERT_EQ(ctx.doc.kinboxlist.size(), 2u);
        auto husband = std::dynamic_pointer_cast<Kinbox>(ctx.doc.kinboxlist[0].obj);
        auto wife = std::dynamic_pointer_cast<Kinbox>(ctx.doc.kinboxlist[1].obj);
        EXPECT_EQ(ctx.canvas->coords(husband->kuid), (QList<double>{190, 50, 270, 200}));
        EXPECT_EQ(ctx.canvas->coords(wife->kuid), (QList<double>{470, 50, 550, 200}));

        // The box's rectangle near its lower-left corner, where no text lies.
        choose(shell, modes::Nor);
        pointer.drag(QPointF(476, 192), QPointF(336, 192));
        EXPECT_EQ(ctx.canvas->coords(wife->kuid), (QList<double>{330, 50, 410, 200}));

        choose(shell, modes::Lin);
        answer_marriage(shell);
        pointer.click(QPointF(336, 192));
        pointer.click(QPointF(196, 192));
        ASSERT_EQ(ctx.doc.kinboxlist.size(), 3u);
        auto marriage = std::dynamic_pointer_cast<Setsuzoku>(ctx.doc.kinboxlist[2].obj);
        ASSERT_TRUE(marriage);
        EXPECT_EQ(ctx.canvas->coords(marriage->lineid), (QList<double>{330, 110, 270, 110}));

        // The segment is grabbed within 3 units and follows in steps of 5.
        // The line keeps where its drag began and ended: points that a pixel
        // shows at every zoom of the table (multiples of 4 at 25 %).
        choose(shell, modes::Nor);
        pointer.drag(QPointF(300, 112), QPointF(300, 128));
        EXPECT_EQ(ctx.canvas->coords(marriage->lineid), (QList<double>{330, 125, 270, 125}));

        // The upper grid line of the first row, pressed in a gap between
        // columns, inserts a row: the whole chart moves down one.
        choose(shell, modes::RcIns);
        pointer.click(QPointF(160, 50));
        EXPECT_EQ(ctx.canvas->coords(husband->kuid), (QList<double>{190, 280, 270, 430}));
        EXPECT_EQ(ctx.canvas->coords(wife->kuid), (QList<double>{330, 280, 410, 430}));
        EXPECT_EQ(ctx.canvas->coords(marriage->lineid), (QList<double>{330, 355, 270, 355}));

        EXPECT_DOUBLE_EQ(shell.window->view()->zoom(), percent / 100.0);
        const QByteArray bytes = chart_bytes(ctx);
        if (percent == 100)
            at_100 = bytes;
        else
            EXPECT_EQ(bytes, at_100);
    }
}

TEST(Zoom, CtrlWheelKeepsTheSheetPointUnderThePointer)
{
    Shell shell(linux_env());
    CanvasView *view = shell.window->view();
    // A sheet large enough to scroll at every zoom.
    set_sheet_size(shell.ctx, 9000, 9000);
    view->centerOn(4000, 4000);
    const QPointF pointer(123, 77);
    const QPointF sheet = view->mapToScene(pointer.toPoint());

    struct Step {
        int delta;
        int percent; // the zoom after the turn
    };
    const Step steps[] = {
        {120, 110},  {240, 150},  {60, 150},   {60, 200},  {120, 300}, {120, 400}, {120, 400},
        {-120, 300}, {-360, 125}, {-240, 100}, {-120, 90}, {-360, 50}, {-30, 50},  {40, 50},
        {-120, 33},  {-120, 25},  {-120, 25},  {120, 33},  {120, 50},  {120, 67},  {120, 75},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.delta);
        wheel(view, pointer, step.delta, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(view->zoom(), step.percent / 100.0);
        EXPECT_LE(distance(shown_at(view, sheet), pointer), 1.0);
    }
    EXPECT_EQ(shell.window->status()->zoom_text(), QStringLiteral("75%"));

    // Without Ctrl the wheel scrolls as before and leaves the zoom.
    const int v = view->verticalScrollBar()->value();
    wheel(view, pointer, -120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(view->zoom(), 0.75);
    EXPECT_EQ(view->verticalScrollBar()->value(), v + view->verticalScrollBar()->singleStep());
}

TEST(Zoom, KeysStepKeepingTheCentreAndCtrlZeroGoesBackTo100)
{
    Shell shell(linux_env());
    CanvasView *view = shell.window->view();
    set_sheet_size(shell.ctx, 9000, 9000);
    view->centerOn(4000, 3000);
    activate(shell);
    const QPointF centre = view->viewport_centre();
    const QPointF sheet = view->mapToScene(centre.toPoint());

    struct Press {
        int key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    const Press presses[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 110},
        {Qt::Key_Equal, Qt::ControlModifier, 125},
        // The keypad's plus and minus work as well.
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier, 200},
        {Qt::Key_0, Qt::ControlModifier, 100},
        {Qt::Key_Minus, Qt::ControlModifier, 90},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 75},
        {Qt::Key_Minus, Qt::ControlModifier, 67},
        {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Press &p : presses) {
        SCOPED_TRACE(p.percent);
        key(shell, p.key, p.modifiers);
        EXPECT_DOUBLE_EQ(view->zoom(), p.percent / 100.0);
        EXPECT_LE(distance(shown_at(view, sheet), centre), 1.0);
    }
}

// 40 boxes in a block of 10 columns and 4 rows, shown whole by "全体表示" and
// by Ctrl+9, at the largest step at which it fits; a small chart stays at
// 100 %.
TEST(Zoom, WholeChartShowsEveryBox)
{
    {
        Shell small(linux_env());
        set_sheet_size(small.ctx, 9000, 9000);
        add_boxes(small, 1, 1);
        QAction *whole = find_entry(small.window->viewmenu(), QStringLiteral("全体表示"));
        ASSERT_NE(whole, nullptr);
        whole->trigger();
        EXPECT_DOUBLE_EQ(small.window->view()->zoom(), 1.0);
    }

    Shell shell(linux_env());
    AppContext &ctx = shell.ctx;
    set_sheet_size(ctx, 9000, 9000);
    CanvasView *view = shell.window->view();
    add_boxes(shell, 10, 4);
    view->centerOn(8000, 8000);
    activate(shell);
    key(shell, Qt::Key_9, Qt::ControlModifier);
    const QRectF chart = cell(0, 0).united(cell(9, 3));
    const QRectF shown(shown_at(view, chart.topLeft()), shown_at(view, chart.bottomRight()));
    EXPECT_TRUE(QRectF(view->viewport()->rect()).contains(shown));
    // One step larger would not fit the chart with the sheet's margins.
    const QRectF framed = chart.adjusted(-xmargin, -ymargin, xmargin, ymargin);
    const double larger = zoom_step(view->zoom(), 1);
    const QSizeF viewport = view->viewport()->size();
    EXPECT_TRUE(framed.width() * larger > viewport.width() ||
                framed.height() * larger > viewport.height());
    EXPECT_LT(view->zoom(), 1.0);
}

// Zooming shows the same items: none is drawn anew or numbered anew, and the
// chart's file and its SVG drawing are the same bytes whatever the zoom.
TEST(Zoom, OutputIsTheSameAtEveryZoom)
{
    Shell shell(linux_env());
    AppContext &ctx = shell.ctx;
    add_boxes(shell, 3, 2);
    const QList<int> items = ctx.canvas->find_all();
    const QByteArray file_at_100 = chart_bytes(ctx);

    QAction *whole = find_entry(shell.window->viewmenu(), QStringLiteral("全体表示"));
    for (int percent : zoom_steps())
        shell.window->zoom().set_percent(percent);
    whole->trigger();
    shell.window->zoom().set_percent(50);
    EXPECT_EQ(ctx.canvas->find_all(), items);
    EXPECT_EQ(chart_bytes(ctx), file_at_100);

    QTemporaryDir dir;
    const QString at_50 = svgout(ctx, dir.filePath(QStringLiteral("50.svg")));
    ASSERT_FALSE(at_50.isEmpty());
    EXPECT_DOUBLE_EQ(shell.window->view()->zoom(), 0.5);
    shell.window->zoom().actual_size();
    const QString at_100 = svgout(ctx, dir.filePath(QStringLiteral("100.svg")));
    ASSERT_FALSE(at_100.isEmpty());
    QFile a(at_50), b(at_100);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray svg = a.readAll();
    EXPECT_GT(svg.size(), 0);
    EXPECT_EQ(svg, b.readAll());
}

TEST(Zoom, NewAndOpenedChartsStartAt100)
{
    Shell shell(linux_env());
    AppContext &ctx = shell.ctx;
    add_boxes(shell, 2, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.sav"));
    ASSERT_TRUE(saveto(ctx, path));

    shell.window->zoom().set_percent(50);
    ASSERT_TRUE(init_kinbox(ctx));
    EXPECT_DOUBLE_EQ(shell.window->view()->zoom(), 1.0);
    EXPECT_EQ(shell.window->status()->zoom_text(), QStringLiteral("100%"));

    shell.window->zoom().set_percent(300);
    ASSERT_TRUE(open_chart(ctx, path));
    EXPECT_DOUBLE_EQ(shell.window->view()->zoom(), 1.0);
    EXPECT_EQ(ctx.doc.kinboxlist.size(), 2u);
}

TEST(Zoom, ViewMenuEntriesAndTheCheckedStep)
{
    Shell shell(linux_env());
    QStringList entries;
    for (const QAction *entry : shell.window->viewmenu()->actions())
        entries << (entry->isSeparator()
                        ? QStringLiteral("-")
                        : entry->text() + QStringLiteral(" ") + entry->shortcut().toString());
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("拡大 Ctrl++"), QStringLiteral("縮小 Ctrl+-"),
                           QStringLiteral("100%表示 Ctrl+0"), QStringLiteral("全体表示 Ctrl+9"),
                           QStringLiteral("-"), QStringLiteral("倍率 ")}));

    QMenu *steps = find_entry(shell.window->viewmenu(), QStringLiteral("倍率"))->menu();
    auto checked = [steps] {
        QStringList on;
        for (const QAction *step : steps->actions())
            if (step->isChecked())
                on << step->text();
        return on;
    };
    EXPECT_EQ(steps->actions().size(), 13);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("100%")});
    find_entry(steps, QStringLiteral("33%"))->trigger();
    EXPECT_DOUBLE_EQ(shell.window->view()->zoom(), 0.33);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("33%")});
    find_entry(shell.window->viewmenu(), QStringLiteral("拡大"))->trigger();
    EXPECT_EQ(checked(), QStringList{QStringLiteral("50%")});
    EXPECT_EQ(shell.window->status()->zoom_text(), QStringLiteral("50%"));
}

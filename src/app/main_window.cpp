#include "app/main_window.h"

#include "app/context_menus.h"
#include "app/menu_wiring.h"
#include "app/mode_menu_bar.h"
#include "app/modes.h"
#include "app/pointer_place.h"
#include "app/status_bar.h"
#include "app/view_menu.h"
#include "app/window_title.h"
#include "canvas/canvas.h"
#include "canvas/canvas_color.h"
#include "canvas/canvas_view.h"
#include "edit/gridlines.h"
#include "edit/long_work.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/platform_input.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

MainWindow::MainWindow(AppContext &ctx)
    : ctx_(ctx), canvas_(std::make_unique<Canvas>()), zoom_(ctx.doc, *canvas_)
{
    if (ctx_.dialogs)
        ctx_.dialogs->set_owner(this);
    ctx_.canvas = canvas_.get();
    ctx_.commands.destroy_window = [this] { destroy_window(); };
    hide();
}

MainWindow::~MainWindow()
{
    // The view shows the canvas: it goes first.
    delete centralWidget();
    ctx_.mode_trace = nullptr;
    ctx_.commands.destroy_window = nullptr;
    ctx_.commands.actual_size = nullptr;
    ctx_.commands.setfntmenulabel = nullptr;
    ctx_.canvas = nullptr;
    if (ctx_.dialogs && ctx_.dialogs->owner() == this)
        ctx_.dialogs->set_owner(nullptr);
}

void MainWindow::start()
{
    show();
    build();
}

void MainWindow::build()
{
    if (ctx_.commands.setup_dispfont)
        ctx_.commands.setup_dispfont();
    if (ctx_.commands.box_init_style)
        ctx_.doc.default_box_styles = ctx_.commands.box_init_style();

    follow_chart_title(*this, ctx_.doc);
    const QSize screen_size = screen()->size();
    ctx_.screenwidth = screen_size.width();
    ctx_.screenheight = screen_size.height();

    ctx_.mode = modes::Nor;
    ctx_.mode_trace = [this] { on_mode_change(); };

    bar_ = new ModeMenuBar(this);
    setMenuBar(bar_);
    menus_ = build_menus(ctx_, bar_);
    ctx_.commands.setfntmenulabel = [this] {
        menus_.fontmenu->actions().constFirst()->setText(mkfntlabel(ctx_.dispfontname));
    };
    disable_by_environment(ctx_.chkres, menus_.filemenu);
    // The bar's press covers mouse use; aboutToShow covers menus opened from
    // the keyboard, so the duties run before any menu opens either way.
    bar_->set_press_hook([this] { before_menu(); });
    for (QMenu *menu : {menus_.filemenu, menus_.editmenu, menus_.modemenu, menus_.helpmenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { before_menu(); });
        disable_unserved_entries(menu);
    }

    context_menus_ = build_context_menus(ctx_, this);
    build_status_bar();
    build_sheet();
    // The View menu follows the Edit menu.
    viewmenu_ = build_view_menu(this, zoom_, *view_);
    bar_->insertMenu(menus_.modecascade, viewmenu_);
    connect(viewmenu_, &QMenu::aboutToShow, this, [this] { before_menu(); });
    install_bindings();

    // The window follows the chart: its width the sheet's, the undo and redo
    // entries the history (their keys work only while they are enabled), the
    // status bar the modified flag.
    connect(&ctx_.doc, &ChartDocument::sheetSizeChanged, this, [this] { fit_window_to_sheet(); });
    connect(&ctx_.doc, &ChartDocument::chartChanged, this,
            [this] { follow_history(ctx_.doc.history(), menus_.editmenu); });
    follow_history(ctx_.doc.history(), menus_.editmenu);
    connect(&ctx_.doc, &ChartDocument::modifiedChanged, status_, &SheetStatusBar::show_modified);
    status_->show_modified(ctx_.doc.is_modified());
}

void MainWindow::fit_window_to_sheet()
{
    if (!view_ || isMaximized() || isFullScreen())
        return;
    // A view wider than the sheet would show nothing but background on the
    // right; a wider sheet takes the canvas back to its start-up width.
    const int startup_width = std::max(ctx_.screenwidth - 100, 200);
    const int wanted = std::min(ctx_.doc.xmax(), startup_width);
    // A window not shown yet has not laid out its canvas.
    const int canvas_width = isVisible() ? view_->viewport()->width() : width() - chrome_width_;
    const int change = wanted - canvas_width;
    if (change != 0)
        resize(width() + change, height());
}

void MainWindow::build_status_bar()
{
    status_ = new SheetStatusBar(this);
    setStatusBar(status_);
    status_->show_mode(mode_look(ctx_.mode).label.mid(2));
    status_->show_zoom(1);
}

void MainWindow::build_sheet()
{
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new CanvasView(canvas_.get(), frame);
    view_->setFrameShape(QFrame::NoFrame);
    // The scrollbars stay beside the sheet even when all of it is in view.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(view_, 0, 0);
    setCentralWidget(frame);
    frame->show();
    zoom_.set_view(view_);
    ctx_.commands.actual_size = [this] { zoom_.actual_size(); };

    // The window is sized so that the canvas itself, not counting the
    // scrollbars and the border, starts 100 pixels smaller than the screen.
    const int border = 2 * frame->frameWidth();
    chrome_width_ = border + view_->verticalScrollBar()->sizeHint().width();
    const QSize canvas_size(std::max(ctx_.screenwidth - 100, 200),
                            std::max(ctx_.screenheight - 100, 200));
    resize(canvas_size.width() + chrome_width_,
           canvas_size.height() + border + view_->horizontalScrollBar()->sizeHint().height() +
               bar_->sizeHint().height() + status_->sizeHint().height());
    canvas_->set_scrollregion(0, 0, ctx_.doc.xmax(), ctx_.doc.ymax());
    gridlines(ctx_);

    connect(view_, &CanvasView::zoomChanged, status_, &SheetStatusBar::show_zoom);
    connect(view_, &CanvasView::pointerMoved, status_, [this](QPointF sheet) {
        status_->show_place(pointer_place_text(*canvas_, sheet, ctx_.doc.xmax(), ctx_.doc.ymax()));
    });
    connect(view_, &CanvasView::pointerLeft, status_, [this] { status_->show_place(QString()); });
}

void MainWindow::install_bindings()
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (ctx_.commands.key_ev)
            ctx_.commands.key_ev();
    });

    canvas_->bind_canvas(CanvasPattern::release(context_button(ctx_.cursys)),
                         [this](const CanvasEvent &event) {
                             if (ctx_.commands.canbtn3)
                                 ctx_.commands.canbtn3(event);
                         });

    // With Ctrl held the wheel zooms on every system; without it, where the
    // wheel is not bound it scrolls nothing at all.
    view_->set_wheel_handler(
        [this, wheel_scroller = WheelScroller(ctx_.cursys)](const CanvasWheel &wheel) mutable {
            if (wheel.control) {
                zoom_.wheel(wheel.delta, wheel.position);
                return;
            }
            const auto scroll = wheel_scroller.scroll(wheel.delta, wheel.shift);
            if (!scroll || scroll->units == 0)
                return;
            if (scroll->horizontal)
                view_->xview_scroll_units(scroll->units);
            else
                view_->yview_scroll_units(scroll->units);
        });
}

void MainWindow::label_set(const QString &label_name, const QString &fcolor, const QString &bcolor)
{
    for (QAction *cascade : bar_->actions()) {
        if (QString(cascade->text()).remove(QChar('&')) != ctx_.label_str)
            continue;
        ctx_.label_str = label_name;
        cascade->setText(QChar('&') + label_name);
        bar_->set_cascade_colors(cascade, fcolor.isEmpty() ? QColor() : canvas_color(fcolor),
                                 bcolor.isEmpty() ? QColor() : canvas_color(bcolor));
        return;
    }
}

void MainWindow::on_mode_change()
{
    mode_change(ctx_, [this](const QString &label_name, const QString &fcolor,
                             const QString &bcolor) { label_set(label_name, fcolor, bcolor); });
    for (QAction *entry : menus_.modegroup->actions()) {
        if (entry->data().toInt() == int(ctx_.mode))
            entry->setChecked(true);
    }
    status_->show_mode(mode_look(ctx_.mode).label.mid(2));
}

void MainWindow::before_menu()
{
    follow_history(ctx_.doc.history(), menus_.editmenu);
    pre_menu_bar(ctx_);
}

void MainWindow::destroy_window()
{
    destroying_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (destroying_ || !ctx_.commands.to_destroy) {
        event->accept();
        return;
    }
    // Work on the chart runs to its end first.
    if (LongWork::running()) {
        event->ignore();
        return;
    }
    // The close request takes the quit path, which may keep the window. When
    // it destroys the window, its own close() is swallowed by this one.
    event->ignore();
    ctx_.commands.to_destroy();
    if (destroying_)
        event->accept();
}

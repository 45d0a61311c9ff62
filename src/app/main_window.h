#pragma once

#include "app/context_menus.h"
#include "app/menus.h"
#include "app/sheet_zoom.h"

#include <QMainWindow>
#include <memory>

struct AppContext;
class Canvas;
class CanvasView;
class ModeMenuBar;
class SheetStatusBar;

// The one main window: menus, the mode cascade, the scrollable sheet and the
// window-level bindings. Created hidden; build() or start() runs the rest of
// start-up.
class MainWindow : public QMainWindow
{
    Q_OBJECT

  public:
    explicit MainWindow(AppContext &ctx);
    ~MainWindow() override;

    // Settles font and box style, builds menus, context menus and the sheet
    // with its grid, and installs the bindings; the window stays hidden, so
    // that a chart can be drawn before it first shows.
    void build();
    // Shows the window and builds it.
    void start();

    ModeMenuBar *modebar() const { return bar_; }
    const MainMenus &menus() const { return menus_; }
    const ContextMenus &context_menus() const { return context_menus_; }
    CanvasView *view() const { return view_; }
    QMenu *viewmenu() const { return viewmenu_; }
    SheetStatusBar *status() const { return status_; }
    SheetZoom &zoom() { return zoom_; }

    // Relabels and recolours the mode cascade (the cascade whose label is
    // `label_str`).
    void label_set(const QString &label_name, const QString &fcolor, const QString &bcolor);

    // Closes the window for good, without asking anything.
    void destroy_window();

    // Fits the window's width to the sheet: the canvas is as wide as the
    // sheet, at most as wide as at start-up (screen width − 100). A maximised
    // or full-screen window keeps its size.
    void fit_window_to_sheet();

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void build_sheet();
    void build_status_bar();
    void install_bindings();
    void on_mode_change();
    // Before any menu of the bar opens, the undo and redo entries follow the
    // history and a half-made step is cancelled.
    void before_menu();

    AppContext &ctx_;
    std::unique_ptr<Canvas> canvas_;
    CanvasView *view_ = nullptr;
    ModeMenuBar *bar_ = nullptr;
    MainMenus menus_;
    ContextMenus context_menus_;
    QMenu *viewmenu_ = nullptr;
    SheetStatusBar *status_ = nullptr;
    SheetZoom zoom_;
    bool destroying_ = false;
    // The window's width beside the canvas: frame and vertical scrollbar.
    int chrome_width_ = 0;
};

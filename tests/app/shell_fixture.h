#pragma once

#include "app/install_commands.h"
#include "app/main_window.h"
#include "app/menu_wiring.h"
#include "app/mode_menu_bar.h"
#include "canvas/canvas.h"
#include "canvas/canvas_event.h"
#include "canvas/canvas_view.h"
#include "state/app_context.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>

// The main window started as the program starts it, on an environment that
// the test chooses, with scripted dialogs.
struct Shell {
    // Without a settings file of the test's own, one in a folder of the
    // shell's: the settings file of the folder the tests run in is none of
    // theirs.
    explicit Shell(const Chkres &chkres, const QString &dicfile = {})
    {
        ctx.chkres = chkres;
        ctx.cursys = chkres.os;
        ctx.dialogs = &dialogs;
        ctx.dicfile =
            dicfile.isEmpty() ? settings_dir.filePath(QStringLiteral("kinbox_init.dic")) : dicfile;
        install_commands(ctx);
        window = std::make_unique<MainWindow>(ctx);
        window->start();
    }

    QTemporaryDir settings_dir;
    ScriptedDialogs dialogs;
    AppContext ctx;
    std::unique_ptr<MainWindow> window;
};

inline Chkres linux_env(bool inkscape = true, bool poster = true)
{
    Chkres chkres;
    chkres.os = QStringLiteral("Linux");
    chkres.inkscape = inkscape;
    chkres.xte = true;
    chkres.poster = poster;
    chkres.lpr = false;
    chkres.run = true;
    return chkres;
}

inline Chkres other_env(const QString &os, bool inkscape = true)
{
    Chkres chkres;
    chkres.os = os;
    chkres.inkscape = inkscape;
    chkres.run = true;
    return chkres;
}

// The Qt button that the canvas reports as toolkit button `number`.
inline Qt::MouseButton qt_button(int number)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        if (toolkit_button(button) == number)
            return button;
    }
    return Qt::NoButton;
}

// A real mouse click (press and release) on the view at a sheet point.
inline void click_sheet(CanvasView *view, QPointF sheet_point, Qt::MouseButton button)
{
    const QPointF pos = view->mapFromScene(sheet_point);
    const QPointF global = view->viewport()->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

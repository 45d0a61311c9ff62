#pragma once

#include "canvas/canvas_event.h"
#include "io/value.h"
#include "state/chart_document.h"
#include "state/chkres.h"
#include "state/commands.h"
#include "state/constants.h"
#include "state/grid.h"
#include "state/menu_poster.h"
#include "state/mode.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Canvas;
class ChartLock;
class DialogService;

// A font family with a point size, as dialog fields and labels use them; an
// empty family is the toolkit's default family.
struct FontSpec {
    QString family;
    int size = 0;
};

// The pointer event that opened the sheet context menu.
struct PointerPlace {
    double x = 0; // sheet coordinates
    double y = 0;
    QPoint screen; // screen coordinates
};

// The application-wide state: one object, created at start-up and handed to
// every part that needs it. Names follow the rest of the program.
struct AppContext {
    // Platform
    Chkres chkres;
    QString cursys;
    int screenwidth = 0;
    int screenheight = 0;

    // Mode; change it with set_mode() so that the mode handlers follow.
    Mode mode = Mode::Nor;
    QString label_str = QStringLiteral("M)標準モード");
    BindingHandle mode_func_id = 0; // canvas press binding of the mode, 0 when none
    std::function<void()> mode_trace;
    void set_mode(Mode value)
    {
        mode = value;
        if (mode_trace)
            mode_trace();
    }

    // The open chart
    ChartDocument doc;
    // The lock that tells other editors the chart's file is open here; null
    // while the chart has no file or another editor holds the lock.
    std::shared_ptr<ChartLock> filelock;
    // Where locks go when a file's folder cannot be written: the user's
    // runtime folder when empty; tests set it.
    QString lockruntimedir;

    // Fonts
    QString deffontname = QStringLiteral("IPA明朝");
    QString dispfontname = deffontname;
    QString tatefont = QStringLiteral("IPA明朝");
    FontSpec entryfont{QStringLiteral("IPA明朝"), 12};
    FontSpec labelfont{QString(), 12};
    FontSpec labelfontmini{QString(), 8};

    // Line picking: end records [kind, absid, coordinates] in pick order
    Value line_target = ValueList{};

    // Context menus and copy buffer
    std::shared_ptr<ChartObject> cur_insta;
    PointerPlace evobj;
    bool enable_paste = false;
    Value copy_buf = QString();

    // Settings file
    Value kinboxdic = ValueDict{};
    QString dicfile = QStringLiteral("./kinbox_init.dic");
    QString keyname = QStringLiteral("subfontname");
    // The per-user configuration folder, which holds the settings file where
    // the working directory cannot be written. Empty: none (tests).
    QString dicuserdir;

    // Row and column operations
    int rc_coord = 0;

    // Automatic backups
    int bkfmax = 10;
    bool bkf_over = false;
    QString bkfname = QStringLiteral("_kinbox_unsaved_");
    QString bkfdirname = QStringLiteral("kinbox_unsaved");
    QString bkfdir;
    // The places that hold the backup folder: beside the executable, else the
    // per-user data folder. Empty means the program's own; tests set them.
    QString bkfbase;
    QString bkfuserbase;

    // Memo link pending
    bool boxmemo_flg = false;
    std::function<void()> boxmemo_func;
    BindingHandle boxmemo_bind = 0; // canvas press binding, 0 when none

    // The sheet and the dialogs; the window and its menus are the window's own
    Canvas *canvas = nullptr;
    DialogService *dialogs = nullptr;

    // Handlers of menu entries and bindings, filled by the parts that own them
    Commands commands;

    // Context menus, posted for the chart objects by the window
    MenuPoster post_menu;

    // Runs after a fatal error was reported: the application rescues what
    // can be rescued and ends the program; it must not return. Tests replace
    // it with one that leaves the test.
    std::function<void()> fatal_end;
};

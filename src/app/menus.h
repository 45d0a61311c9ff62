#pragma once

#include <QString>

struct AppContext;
struct Chkres;
class ModeMenuBar;
class QAction;
class QActionGroup;
class QMenu;

// The four cascades of the menu bar.
struct MainMenus {
    QMenu *filemenu = nullptr;
    QMenu *editmenu = nullptr;
    QMenu *modemenu = nullptr;
    QMenu *helpmenu = nullptr;
    QMenu *fontmenu = nullptr;    // Edit → "表示フォンt"
    QAction *undoentry = nullptr; // Edit → "元に戻す"
    QAction *redoentry = nullptr; // Edit → "やり直し"
    QAction *modecascade = nullptr;
    QActionGroup *modegroup = nullptr;
};

// The label of the display font entry: "「{font}」を変更する".
QString mkfntlabel(const QString &font);

// Builds the File, Edit, mode and Help menus on the bar. The mode entries set
// `mode` through ctx.set_mode().
MainMenus build_menus(AppContext &ctx, ModeMenuBar *bar);

// Disables the File entries whose external programs are missing.
void disable_by_environment(const Chkres &chkres, QMenu *filemenu);

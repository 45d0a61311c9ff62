#pragma once

#include "io/value.h"

#include <QString>
#include <functional>

struct CanvasEvent;

// The handlers behind menu entries, context-menu entries and window-level
// bindings. The shell wires every entry to its slot; the part that owns a
// command fills the slot at start-up. An empty slot does nothing.
struct Commands {
    using Command = std::function<void()>;

    // File menu
    Command init_kinbox;
    Command loadfrom;
    Command saveover;
    Command saveas;
    Command svgout;
    Command pdfout;
    Command inkscape;
    Command psout;
    Command print;
    Command printpreview;
    Command ichiranzu;
    Command open_backups;   // "バックアップから開く..."
    Command to_destroy;     // also the window-close request
    Command destroy_window; // closes the main window for good, asking nothing
    // Starts another editor with the chart file at the path.
    std::function<void(const QString &path)> start_editor;

    // Edit menu
    Command undo;
    Command redo;
    Command mov_all;
    Command box_style_all;
    Command edit_box_default_style;
    Command scroll_region;
    Command changedispfont;
    Command set_title;
    // Turns a yes/no setting of the settings file on or off.
    std::function<void(const QString &key, bool on)> set_setting;

    // View menu: back to 100 % (a new chart starts there)
    Command actual_size;

    // Help menu
    Command verinfo;
    Command showenv;

    // Box context menu (acts on `cur_insta`)
    Command popedit;
    Command copytobuffer;
    std::function<void(int paste_option)> paste_on_box;
    Command popstyle;
    Command addboxmemo;
    Command popdelete;

    // Sheet context menu (acts on `evobj`)
    std::function<void(int paste_option)> pastefrombuf;

    // Memo context menu (acts on `cur_insta`)
    Command memoedit;
    Command memosize;
    Command chgboxmemo;
    Command memodelete;

    // Line context menu (acts on `cur_insta`)
    Command linestyle;
    Command linedelete;

    // Row and column menus (act on `rc_coord`); the argument is "row" or
    // "column".
    std::function<void(const QString &rc)> onercins;
    std::function<void(const QString &rc)> onercrmv;

    // Window-level bindings and the cancellations run before a menu opens
    Command key_ev;                                   // Escape
    std::function<void(const CanvasEvent &)> canbtn3; // context button on the sheet
    Command line_cancel;                              // drops a half-made line

    // Start-up: settling the display font, and the default box style
    Command setup_dispfont;
    Command setfntmenulabel; // the font entry's label follows `dispfontname`
    std::function<Value()> box_init_style;

    // Chart object creation by the mode press handlers: a box in the free
    // cell [x0, y0, x1, y1], a memo at a sheet point.
    std::function<void(double x0, double y0, double x1, double y1)> new_kinbox;
    std::function<void(double cx, double cy)> new_memotext;
};

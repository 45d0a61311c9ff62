#pragma once

struct AppContext;

// What the first button does on the sheet, decided from the mode (and the
// picks and links waiting) in this one place. The handlers bound to each
// canvas item ask here and carry out the answer; none tests the mode itself.

// What a press lands on.
enum class PressOn { box, line, memo, gridline, sheet };

// What a press does.
enum class PressDoes {
    nothing,
    grab,          // starts a drag of the item (Mode::Nor)
    link_memo,     // links the memo waiting for a box to the pressed box (Nor)
    remove,        // deletes the item with what hangs on it (Mode::Del)
    pick_line_end, // takes the item as an end of a new line (Mode::Lin)
    add_box,       // makes a box in the cell under the pointer (Mode::Box)
    add_memo,      // makes a memo at the pointer (Mode::Tex)
    insert_rowcol, // inserts a row or column at the grid line (Mode::RcIns)
    remove_rowcol, // removes the row or column at the grid line (Mode::RcRmv)
};

PressDoes press_action(const AppContext &ctx, PressOn target);

// Whether motion with the first button held, and its release, carry on a
// drag that a press grabbed.
bool drags(const AppContext &ctx);

// Whether a double click on a memo opens its dialog: not in Mode::Tex, where
// presses make memos.
bool double_click_edits_memo(const AppContext &ctx);

// Whether a line waits for its second end: a menu then would leave it
// half made.
bool line_waits_for_second_end(const AppContext &ctx);

// Whether the context menus offer linking a memo to a box, which then waits
// for a press on a box: only a press in Mode::Nor links it.
bool memo_links_offered(const AppContext &ctx);

// Whether an item's context menu may open: not while a line waits for its
// second end, nor while a memo waits to be linked.
bool item_menus_open(const AppContext &ctx);

// Whether the release on a grid line opens the row and column menu.
bool gridline_menu_opens(const AppContext &ctx);

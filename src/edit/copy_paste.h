#pragma once

#include "io/value.h"

struct AppContext;
struct CanvasEvent;

// The copy buffer: one box's texts and looks, pasted onto a box or into an
// empty cell with or without its looks.

// "コピー": fills `copy_buf` with the ten groups of the box `cur_insta` and
// enables pasting. No undo record; the chart stays as it is.
void copytobuffer(AppContext &ctx);
// "貼り付け" on a box: pushes [REPLACE, BOX, snapshot before] and pastes the
// buffer onto the box `cur_insta` as the option says.
void paste_on_box(AppContext &ctx, int paste_option);
// "貼り付け" on the sheet: a new box from the buffer in the free cell under
// `evobj`; registered, with [PASTE, BOX, snapshot]. Nothing when the cell has
// been taken meanwhile.
void pastefrombuf(AppContext &ctx, int paste_option);
// Empties the buffer and disables pasting (New and Open).
void clear_copybuf(AppContext &ctx);

// The sheet's context handler: over a free cell with no chart item within 5
// units it posts the sheet menu, remembering the place in `evobj`.
void canbtn3(AppContext &ctx, const CanvasEvent &event);

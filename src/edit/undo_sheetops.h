#pragma once

#include "io/value.h"

struct AppContext;

// Reversals of the whole-sheet operations: moving the whole chart, and
// inserting and removing rows and columns.

// Replays a row/column move list backwards: [absids, [dx, dy]] moves each
// listed object, [absid, [dx, dy]] one object, [absid, route] sets a line's
// route, [CHGSHEETSIZE, [width, height]] gives the sheet its size back.
void replay_moves(AppContext &ctx, const Value &movelist);

// Registers MOVALL, ROWINS, COLUMNINS, ROWRMV and COLUMNRMV of kind ALL.
void register_sheetops_undo(AppContext &ctx);

#pragma once

#include "io/value.h"

struct AppContext;

// Reversals of the undo records of connection lines.

// [ADD, LINE, snapshot]: the registered line with the snapshot's id is
// deleted with its child lines.
void undo_add_line(AppContext &ctx, const Value &snapshot);
// [CHG, LINE, snapshot before]: the registered line is replaced by one
// rebuilt from the snapshot and drawn anew.
void rebuild_line(AppContext &ctx, const Value &snapshot);
// [MOV, LINE, entries]: each [absid, route] puts that line's route back.
void undo_move_line(AppContext &ctx, const Value &entries);
// [DEL, LINE, snapshots]: restores the snapshots in reverse order, each line
// registered, drawn and hooked to both of its ends once.
void restore_line_list(AppContext &ctx, const Value &snapshots);

// Registers the four reversals above for their code–kind pairs.
void register_line_undo(AppContext &ctx);

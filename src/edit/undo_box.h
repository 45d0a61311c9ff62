#pragma once

#include "io/value.h"

struct AppContext;

// Reversals of the undo records of person boxes.

// [ADD, BOX, snapshot]: the registered box with the snapshot's id is deleted.
void undo_add_box(AppContext &ctx, const Value &snapshot);
// [CHG, BOX, snapshot before]: the registered box is replaced by one rebuilt
// from the snapshot and drawn anew; its linked memos stay as they are.
void rebuild_box(AppContext &ctx, const Value &snapshot);
// [MOV, BOX, entries]: [BOX, absid, [dx, dy]] moves the box with its linked
// memos; [LINE, absid, route] puts a line's route back.
void undo_move_box(AppContext &ctx, const Value &entries);
// [DEL, BOX, snapshots]: restores the snapshots in reverse order, the box
// first, then its lines and memos, each registered and drawn again.
void restore_box_list(AppContext &ctx, const Value &snapshots);

// Registers the four reversals above for their code–kind pairs.
void register_box_undo(AppContext &ctx);

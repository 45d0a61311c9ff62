#pragma once

#include "io/value.h"

struct AppContext;

// Reversals of the undo records of memos.

// [ADD, MEMO, snapshot]: the registered memo with the snapshot's id is deleted.
void undo_add_memo(AppContext &ctx, const Value &snapshot);
// [CHG, MEMO, snapshot before]: the registered memo is replaced by one rebuilt
// from the snapshot and drawn anew.
void rebuild_memo(AppContext &ctx, const Value &snapshot);
// [MOV, MEMO, snapshot at the press]: the memo moves back to the snapshot's
// anchor.
void undo_move_memo(AppContext &ctx, const Value &snapshot);
// [DEL, MEMO, snapshot]: the memo is rebuilt, drawn, registered and, when it
// names a box, entered once in that box's `memoids`.
void restore_memo(AppContext &ctx, const Value &snapshot);

// Registers the four reversals above for their code–kind pairs.
void register_memo_undo(AppContext &ctx);

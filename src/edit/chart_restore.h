#pragma once

#include "io/value.h"

struct AppContext;

// Bringing chart objects back from their snapshots, as undo and redo do. A
// rebuilt object takes the fields of its snapshot and nothing of the object
// it replaces; it is drawn anew and its handlers are bound.

// Registers and draws the object of a snapshot that is not on the chart: a
// line is entered again in the `lineids` of its two ends, a memo in the
// `memoids` of its box (once), each at the place of its id.
void restore_object(AppContext &ctx, const Value &snapshot);

// Replaces the registered object of the snapshot's absolute id by one rebuilt
// from the snapshot, in the same registry entry, and draws it anew. A box's
// linked memos stay as they are.
void rebuild_object(AppContext &ctx, const Value &snapshot);

// Deletes the registered object `aid` by its own deletion, which takes with
// it what it takes when the user deletes it (a box's memos and lines, a
// line's child lines).
void delete_object(AppContext &ctx, int aid);

// Every registered object takes its stored position from the canvas again,
// after its items moved.
void refresh_positions(AppContext &ctx);

// The absolute id a snapshot names.
int absid_of(const Value &snapshot);

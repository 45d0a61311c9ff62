#pragma once

#include <QString>

struct AppContext;

// Inserts a row ("row") at the grid line `rc_coord` or a column ("column"):
// everything at or beyond it moves one pitch on, lines crossing it are
// routed anew, and the sheet grows when the chart would reach past its lower
// or right edge. One undo step (ROWINS, COLUMNINS); nothing when there is
// nothing beyond the line.
void onercins(AppContext &ctx, const QString &rc);

// Removes the row or column at `rc_coord` with the gap after it: its boxes
// (with their lines and linked memos) and memos are deleted, everything
// beyond moves one pitch back. One undo step (ROWRMV, COLUMNRMV), pushed
// also when nothing changed.
void onercrmv(AppContext &ctx, const QString &rc);

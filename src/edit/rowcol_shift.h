#pragma once

#include "io/value.h"

#include <QString>

struct AppContext;
struct MoveObjects;

// Shifts what was found beyond the grid line `rc_coord` by one row ("row")
// or column ("column") pitch, forwards for "ins" and back for "del", and
// routes anew the lines crossing the grid line so that they stay attached to
// their ends (`onerowcolumninsdel`). Gives the move list that undoes it:
// [absids, [dx, dy]] for the moved boxes and memos, then for the lines moved
// whole, then [absid, [dx, dy]] or [absid, previous route] per line changed.
ValueList onerowcolumninsdel(AppContext &ctx, const QString &rc, const QString &op,
                             const MoveObjects &found);

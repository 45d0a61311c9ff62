#pragma once

#include "io/value.h"

// What a box asks of the chart objects attached to it. The connection line
// and memo classes implement these; the box finds them in the registry by the
// absolute ids it keeps in `lineids` and `memoids`.

// A connection line ending at a box.
class KinboxLine
{
  public:
    virtual ~KinboxLine() = default;

    // Deletes the line with the child lines hanging from it and unhooks them
    // from their ends. Gives their snapshots, the child lines' before the
    // line's own; none while an undo runs.
    virtual ValueList deleteme() = 0;

    // Re-routes the line (and, for a marriage line, its child lines) after
    // the box `boxid` moved one cell. Gives one entry [LINE, absid, previous
    // route] for every line whose route it set.
    virtual ValueList follow_box(int boxid) = 0;
};

// A memo linked to a box.
class KinboxMemo
{
  public:
    virtual ~KinboxMemo() = default;

    // Deletes the memo and takes its id out of its box's `memoids`. Gives its
    // snapshot; none while an undo runs.
    virtual Value deleteme() = 0;
};

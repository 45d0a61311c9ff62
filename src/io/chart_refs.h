#pragma once

#include "io/value.h"

#include <QString>

// The objects of a chart name each other by absolute id: a line its two ends
// (`frtoids`), a box its lines and linked memos (`lineids`, `memoids`), a
// marriage line the child lines hanging from it (`lineids`), a memo its box
// (`boxid`). Editing follows these names and ends the program on one that
// leads nowhere, so a chart read from a file has them checked first.
//
// Both functions take the registry list of a chart dictionary, entries
// [chart object, canvas item id, absolute id] whose ids are unique; an
// attribute of the wrong kind is left to the check of the object's state.

// Whether every line's ends are objects of the right kind: a marriage line
// joins two boxes, a parent–child line hangs from a box or a marriage line
// down to a box, and no line ends twice at one object. Such a line cannot be
// drawn or routed, and dropping it would lose part of the chart: the chart
// is refused. Empty when every line is sound; otherwise what is wrong.
QString check_line_ends(const Value &kinboxlist);

// Makes the lists that name lines and memos agree with the lines' ends and
// the memos' boxes, which decide: a box lists the lines ending at it and the
// memos linked to it, a marriage line the child lines hanging from it, each
// once, in their earlier order with the missing ones appended; a
// parent–child line lists none; a memo whose box is missing or not a box
// becomes a free memo. Nothing of the chart is lost. The lines' ends must
// have passed check_line_ends. Returns the number of ids added, removed or
// cleared.
int repair_chart_references(Value &kinboxlist);

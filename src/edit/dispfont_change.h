#pragma once

#include <QString>

struct AppContext;

// Makes `family` the display font: the fonts derived from it, the font menu's
// label, and every box and memo text drawn anew in it. Records [CHGDSPFONT,
// ALL, previous family], except while an undo or redo runs. An empty family
// changes nothing.
void changedispfont_sub(AppContext &ctx, const QString &family);

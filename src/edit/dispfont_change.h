#pragma once

#include <QString>

struct AppContext;

// Makes `family` the display font: the fonts derived from it, the font menu's
// label, and every box and memo text drawn anew in it. Pushes [CHGDSPFONT,
// ALL, previous family] and marks the chart modified, except while an undo
// runs. An empty family changes nothing.
void changedispfont_sub(AppContext &ctx, const QString &family);

// Registers the reversal of [CHGDSPFONT, ALL, previous family]: the previous
// family applied again.
void register_font_undo(AppContext &ctx);

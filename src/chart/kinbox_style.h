#pragma once

#include "io/value.h"

struct AppContext;

// The box style record: the looks of new boxes as eight groups
//   0 to 4: [point size, bold, italic] of the relationship, the name, the
//           date of birth, the date of death and the address;
//   5: [outline dash pattern, outline width];
//   6: colours [relationship, name, birth, death, address, outline, background];
//   7: diagonal lines [kind, width, dash pattern, colour].
// Builds the initial record; every call gives new lists.
Value box_init_style(const AppContext &ctx);

// Makes a looks result (seven groups, as the looks dialog gives it) the
// default style record and tells the user so; the caller records the step.
// Gives the previous record.
Value set_default_box_styles(AppContext &ctx, const Value &result);

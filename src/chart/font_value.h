#pragma once

#include "canvas/canvas_font.h"
#include "io/value.h"

// A font description as chart objects store it: the tuple (family, size),
// followed by "bold" and "italic" when set.
Value font_value(const CanvasFont &font);
CanvasFont font_from(const Value &description);

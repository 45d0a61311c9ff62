#pragma once

#include "font/display_font.h"

struct AppContext;

// The installed families and the font chooser of this system.
FontSource system_font_source(AppContext &ctx);

// The Edit menu's font command: the chooser, the registration question, then
// the chosen family applied to the sheet.
void changedispfont(AppContext &ctx, const FontSource &source);

// Fills the display font's slots (start-up step, menu command)
// and registers the undo of a display font change.
void install_font_commands(AppContext &ctx);

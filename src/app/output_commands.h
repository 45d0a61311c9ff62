#pragma once

struct AppContext;

// Fills the command slots of the File menu's output entries: SVG, PDF,
// Inkscape and split PostScript.
void install_output_commands(AppContext &ctx);

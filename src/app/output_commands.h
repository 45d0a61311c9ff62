#pragma once

struct AppContext;

// Fills the command slots of the File menu's output entries: SVG, PDF,
// Inkscape, split PostScript, printing, its preview and the 法定相続情報一覧図.
void install_output_commands(AppContext &ctx);

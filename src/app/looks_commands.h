#pragma once

struct AppContext;

// Fills the command slots of box looks, copy and paste and the sheet's
// context handler, and registers the reversals of their undo records.
void install_looks_commands(AppContext &ctx);

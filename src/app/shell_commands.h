#pragma once

struct AppContext;

// Fills the command slots that the shell itself serves (undo, sheet size,
// the two information dialogs, and quitting until chart files take it over)
// and adds the reversal of a sheet size change.
void install_shell_commands(AppContext &ctx);

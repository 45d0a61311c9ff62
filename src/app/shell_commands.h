#pragma once

struct AppContext;

// Fills the command slots that the shell itself serves (undo, sheet size and
// the two information dialogs) and adds the reversal of a sheet size change.
void install_shell_commands(AppContext &ctx);

#pragma once

struct AppContext;

// Fills every command slot and undo reversal that the built parts serve, as
// the program does at start-up.
void install_commands(AppContext &ctx);

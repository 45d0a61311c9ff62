#pragma once

struct AppContext;

// Fills the slots of the whole-sheet operations — "全体移動", row and column
// insertion and removal — and registers their undo reversals.
void install_sheetops_commands(AppContext &ctx);

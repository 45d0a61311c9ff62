#pragma once

struct AppContext;

// Fills the command slots that person boxes serve (the default box style,
// box creation in Mode::Box, the box menu's "編集" and "削除") and registers
// the reversals of the box undo records.
void install_box_commands(AppContext &ctx);

#pragma once

struct AppContext;

// Fills the command slots that connection lines serve (the line menu's
// "スタイル" and "削除", Escape, dropping a half-made line) and registers the
// reversals of the line undo records.
void install_line_commands(AppContext &ctx);

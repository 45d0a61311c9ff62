#pragma once

struct AppContext;

// Fills the command slots that memos serve (memo creation in Mode::Tex, the
// memo menu's "編集", "スタイル" and "削除") and registers the reversals of
// the memo undo records.
void install_memo_commands(AppContext &ctx);

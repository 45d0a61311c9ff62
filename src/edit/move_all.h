#pragma once

struct AppContext;

// The command "全体移動": asks for whole columns and rows and moves every box,
// line and memo by them, unless that would carry part of the chart past an
// edge of the sheet. One undo step (MOVALL).
void mov_all(AppContext &ctx);

// Moves every box, line and memo by (dx, dy) sheet units as one undo step
// (MOVALL), unless that would carry part of the chart past an edge of the
// sheet, which is reported ("入力エラー"). False when nothing moved.
bool move_all_by(AppContext &ctx, int dx, int dy);

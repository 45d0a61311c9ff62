#pragma once

struct AppContext;

// Looks of boxes: one box, all boxes, and the default style record.

// "スタイル" of the box menu: the looks dialog for the box `cur_insta`; on
// OK pushes [CHG, BOX, snapshot before].
void popstyle(AppContext &ctx);
// "スタイル一括変更": the looks dialog, starting from the initial style,
// applied to every box; pushes one [CHGSTYLEALL, ALL, snapshots of all boxes].
void box_style_all(AppContext &ctx);
// "既定値を変更する": the default-record dialog; on OK makes its result the
// default style record and pushes [CHGBOXDEF, ALL, previous record].
void edit_box_default_style(AppContext &ctx);

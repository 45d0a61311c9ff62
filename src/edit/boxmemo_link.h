#pragma once

struct AppContext;

// The box-link mode: a memo placed linked to a box, and a memo linked to a
// box later or unlinked.

// "連動メモ追加", a toggle. On: the next left press on the sheet places a memo
// linked to the box `cur_insta`, which waits highlighted. Off: the press
// handler goes and the box gets its background back.
void addboxmemo(AppContext &ctx);
// "連動メモに変更" / "通常メモに変更" on the memo `cur_insta`. While the mode
// is on, ends it; a free memo starts it and waits highlighted for a click on
// a box; a linked memo is unlinked at once with [BOXOUT, MEMO, [memo, box]].
void chgboxmemo(AppContext &ctx);

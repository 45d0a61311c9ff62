#pragma once

struct AppContext;

// Commands of the box context menu, acting on the box `cur_insta`.

// "編集": the attribute dialog; a changed text pushes [CHG, BOX, snapshot].
void popedit(AppContext &ctx);
// "削除": deletes the box with its memos and lines; pushes [DEL, BOX, list].
void popdelete(AppContext &ctx);

#pragma once

class Canvas;

// Draws a copy of every item of `from` on `to`, in stacking order and as the
// items are configured (looks, text, anchor, tags; no bindings and no
// pointer-over looks). The copies get ids of their own on `to`.
void copy_items(const Canvas &from, Canvas &to);

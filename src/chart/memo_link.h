#pragma once

struct AppContext;
class Kinbox;
class MemoText;

// Both sides of the link between a memo and a box, kept in step: the memo's
// `boxid` and its "{boxid}boxmemo" tag, the box's `memoids`. After each of
// these the memo's id is in the `memoids` of exactly the box it names, once.

// Links the memo to the box, taking it first from a box it was linked to.
void link_memo(AppContext &ctx, MemoText &memo, Kinbox &box);
// Makes the memo free; its box, when registered, no longer lists it.
void unlink_memo(AppContext &ctx, MemoText &memo);

#pragma once

struct AppContext;
struct CanvasEvent;

// Canvas press handlers of the modes that create objects. The mode change
// installs them; they hand the creation itself to the command slots
// `new_kinbox` and `new_memotext`.

// In mode Box: a press in a free grid cell creates a box there.
void add_kinbox(AppContext &ctx, const CanvasEvent &event);

// In mode Tex, or while a box-linked memo is being placed: a press that is
// not nearest to an existing memo creates a memo at the pointer.
void add_memotext(AppContext &ctx, const CanvasEvent &event);

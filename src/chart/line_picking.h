#pragma once

#include <memory>

struct AppContext;
struct CanvasEvent;
class Kinbox;
class Setsuzoku;

// Picking the two ends of a new connection line in Mode::Lin. The picks are
// end records [kind, absid, geometry] in `line_target`, in pick order.

// A press on a box: the first pick is highlighted, a second pick of the same
// box is dropped, a second pick of another object completes the line.
void idcoords(AppContext &ctx, Kinbox &box);

// A press on a line at `event`: a marriage line is picked at the snapped
// point unless the first pick is a line too. A press on a child line where it
// hangs from its marriage line picks that marriage line; elsewhere a child
// line takes no pick.
void pick_fuhuline(AppContext &ctx, Setsuzoku &line, const CanvasEvent &event);

// Completes a pick of two ends: asks the kind of a box-to-box line, routes
// and registers the line, hooks it to its ends and pushes [ADD, LINE, ...].
void draw_line(AppContext &ctx);

// Ends a pick: the picked objects get their own colour back and
// `line_target` empties.
void line_cancel(AppContext &ctx);

// Escape in the main window: drops a half-made line in Mode::Lin, and ends a
// pending memo link.
void key_ev(AppContext &ctx);

// Appends the new line's id `lid` to the `lineids` of both picked objects.
void setlineidtobox(AppContext &ctx, int lid);

// Appends the absolute ids of both picked objects, origin first, to the new
// line's `frtoids`.
void setboxidtoline(AppContext &ctx, Setsuzoku &line);

/*
 * Lets a user press, drag and release one segment of a drawn line. The press saves the route in
 * keep and picks a segment into movtarget, each drag event redraws the line from those two, and
 * the release hands keep to the undo list. The steps share their state through members of the
 * object, and touch notes which of them to_state has to store.
 */
#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "chart/press_dispatch.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/registry.h"

#include <algorithm>
#include <cmath>

namespace
{

// How far beside a segment a press still grabs it.
constexpr double grab_reach = 3;
// A dragged segment moves in steps of this many units.
constexpr double drag_step = 5;

bool between(double v, double a, double b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

} // namespace

void Setsuzoku::linepressed(const CanvasEvent &event)
{
    setcoords();
    x = event.x;
    y = event.y;
    touch(QStringLiteral("x"));
    touch(QStringLiteral("y"));
    keep = linecoords;
    touch(QStringLiteral("keep"));
    movtarget.reset();
    // A press on either line of a double line grabs the segment.
    const double reach = grab_reach + pair_offset();
    const qsizetype points = keep.size() / 2;
    for (int i = 0; i + 1 < points; ++i) {
        const double x0 = keep[2 * i], y0 = keep[2 * i + 1];
        const double x1 = keep[2 * i + 2], y1 = keep[2 * i + 3];
        // Equal x at both ends means an upright segment, which shifts in x; every other segment is
        // tested as level and shifts in y. The first hit wins, so a press near a corner takes the
        // earlier segment.
        if (x0 == x1) {
            if (std::abs(x - x0) <= reach && between(y, y0, y1)) {
                movtarget = Movtarget{QStringLiteral("x"), i};
                break;
            }
        } else if (std::abs(y - y0) <= reach && between(x, x0, x1)) {
            movtarget = Movtarget{QStringLiteral("y"), i};
            break;
        }
    }
    if (movtarget)
        touch(QStringLiteral("movtarget"));
}

void Setsuzoku::linedrag(const CanvasEvent &event)
{
    if (!drags(ctx_) || !movtarget)
        return;
    drag_flg = true;
    // Starting from the route at the press keeps successive drag events from adding up.
    Route route = keep;
    const int i = movtarget->index;
    if (movtarget->axis == QLatin1String("x")) {
        // Cuts towards zero: x 47 is 9.4 steps, cut to 9, giving 45. Both end points take the same
        // x, so the segment stays upright.
        const double nx = std::trunc(event.x / drag_step) * drag_step;
        route[2 * i] = nx;
        route[2 * i + 2] = nx;
    } else {
        const double ny = std::trunc(event.y / drag_step) * drag_step;
        route[2 * i + 1] = ny;
        route[2 * i + 3] = ny;
    }
    ctx_.canvas->coords(lineid, route);
    evx = event.x;
    evy = event.y;
    touch(QStringLiteral("evx"));
    touch(QStringLiteral("evy"));
}

void Setsuzoku::b1release(const CanvasEvent &)
{
    if (!drag_flg)
        return;
    // keep still holds the route from before the drag. withlines reads the dragged route from the
    // canvas, where linedrag has put it.
    ValueList entries{ValueList{absid, to_value(keep)}};
    if (is_fuhu()) {
        const ValueList more = withlines();
        entries.insert(entries.end(), more.begin(), more.end());
    }
    push_undo(ctx_, undocode::MOV, undocode::LINE, std::move(entries));
    drag_flg = false;
}

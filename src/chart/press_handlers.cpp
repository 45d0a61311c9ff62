/*
 * Creates objects from presses on the sheet: each handler asks press_action for the mode's answer,
 * checks the place, then calls a command slot if one is set.
 */
#include "chart/press_handlers.h"

#include "canvas/canvas.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/tags.h"

void add_kinbox(AppContext &ctx, const CanvasEvent &event)
{
    if (press_action(ctx, PressOn::sheet) != PressDoes::add_box)
        return;
    const std::vector<double> cell = kinbox_zahyo(ctx, event.x, event.y);
    // An empty list means no box here; the indexing below needs four values.
    if (cell.empty())
        return;
    if (ctx.commands.new_kinbox)
        ctx.commands.new_kinbox(cell[0], cell[1], cell[2], cell[3]);
}

void add_memotext(AppContext &ctx, const CanvasEvent &event)
{
    // Read before new_memotext runs, so the linking below follows the state at the press even if
    // that command changes the flag.
    const bool placing_boxmemo = ctx.boxmemo_flg;
    if (press_action(ctx, PressOn::sheet) != PressDoes::add_memo && !placing_boxmemo)
        return;
    // A press next to an existing memo belongs to that memo's own handlers.
    const int nearest = ctx.canvas->find_closest(event.x, event.y);
    if (nearest != 0 && ctx.canvas->gettags(nearest).contains(tags::memo))
        return;
    if (ctx.commands.new_memotext)
        ctx.commands.new_memotext(event.x, event.y);
    if (placing_boxmemo && ctx.commands.addboxmemo)
        ctx.commands.addboxmemo();
}

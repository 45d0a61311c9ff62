/*
 * Runs the edit and delete commands on the current box and pushes what the box reports back onto
 * the undo history.
 */
#include "edit/box_menu.h"

#include "chart/kinbox.h"
#include "state/app_context.h"

namespace
{

std::shared_ptr<Kinbox> current_box(AppContext &ctx)
{
    return std::dynamic_pointer_cast<Kinbox>(ctx.cur_insta);
}

} // namespace

void popedit(AppContext &ctx)
{
    const std::shared_ptr<Kinbox> box = current_box(ctx);
    if (!box)
        return;
    if (std::optional<UndoRecord> record = box->kinbox_edit())
        push_undo(ctx, record->did, record->target, std::move(record->instadmp));
}

void popdelete(AppContext &ctx)
{
    const std::shared_ptr<Kinbox> box = current_box(ctx);
    if (!box)
        return;
    // The returned list is the undo data; an empty one pushes nothing, so no blank step enters the
    // history.
    const ValueList result = box->deleteme();
    if (!result.empty())
        push_undo(ctx, undocode::DEL, undocode::BOX, result);
}

#include "chart/kinbox_add.h"

#include "chart/kinbox.h"
#include "state/app_context.h"

void new_kinbox(AppContext &ctx, double x0, double y0, double x1, double y1)
{
    const std::shared_ptr<Kinbox> box = Kinbox::create(ctx, {x0, y0, x1, y1});
    if (box->edit_cancel) {
        // Its diagonal lines go too, or a cancelled box would leave them behind.
        box->delete_items();
        return;
    }
    ctx.doc.kinboxlist.append(box, box->kuid);
    push_undo(ctx, undocode::ADD, undocode::BOX, box->snapshot());
}

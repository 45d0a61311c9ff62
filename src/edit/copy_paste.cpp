/*
 * Copies one box into `copy_buf` and pastes it onto another box or into a free cell.
 * `enable_paste` tells whether the buffer may be used; both paste functions test it before they
 * change anything. Each paste pushes one undo record, whereas copying pushes none.
 */
#include "edit/copy_paste.h"

#include "canvas/canvas.h"
#include "canvas/canvas_event.h"
#include "chart/kinbox.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

// How near a chart item the pointer may be for the item's own menu to serve.
constexpr double item_halo = 5;

} // namespace

void copytobuffer(AppContext &ctx)
{
    const auto box = std::dynamic_pointer_cast<Kinbox>(ctx.cur_insta);
    if (!box)
        return;
    const Kinbox &b = *box;
    // The two text groups come first and the style groups follow from index 2, so the order must
    // be kept.
    ValueList buffer{
        ValueList{b.zoku, b.name, b.birth, b.die, b.addr},
        ValueList{b.tate_zoku, b.tate_name, b.tate_birth, b.tate_die, b.tate_addr},
    };
    const Value record = b.style().record();
    for (const Value &group : record.items())
        buffer.push_back(group);
    ctx.copy_buf = Value(std::move(buffer));
    ctx.enable_paste = true;
}

void paste_on_box(AppContext &ctx, int paste_option)
{
    const auto box = std::dynamic_pointer_cast<Kinbox>(ctx.cur_insta);
    if (!box || !ctx.enable_paste)
        return;
    // Taken before the paste, since undo needs the box's former state.
    Value before = box->snapshot();
    box->replace_paste(paste_option);
    push_undo(ctx, undocode::REPLACE, undocode::BOX, std::move(before));
}

void pastefrombuf(AppContext &ctx, int paste_option)
{
    if (!ctx.enable_paste)
        return;
    const std::vector<double> cell = kinbox_zahyo(ctx, ctx.evobj.x, ctx.evobj.y);
    if (cell.empty())
        return;
    const std::shared_ptr<Kinbox> box =
        Kinbox::create(ctx, {cell[0], cell[1], cell[2], cell[3]}, paste_option);
    ctx.doc.kinboxlist.append(box, box->kuid);
    // Here the snapshot is of the new box, as there was nothing in the cell before.
    push_undo(ctx, undocode::PASTE, undocode::BOX, box->snapshot());
}

void clear_copybuf(AppContext &ctx)
{
    ctx.copy_buf = QString();
    ctx.enable_paste = false;
}

void canbtn3(AppContext &ctx, const CanvasEvent &event)
{
    if (line_waits_for_second_end(ctx))
        return;
    // 0 means that nothing lies within the halo. A nearest item without the box tag, such as a
    // grid line, does not stop the sheet menu; the cell test below still applies.
    const int nearest = ctx.canvas->find_closest(event.x, event.y, item_halo);
    if (nearest != 0 && ctx.canvas->gettags(nearest).contains(tags::kinbox))
        return;
    if (kinbox_zahyo(ctx, event.x, event.y).empty())
        return;
    if (ctx.post_menu.paste_menu)
        ctx.post_menu.paste_menu(
            PointerPlace{event.x, event.y, QPoint(event.x_root, event.y_root)});
}

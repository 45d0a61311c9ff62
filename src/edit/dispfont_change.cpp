/*
 * Switches the display font and redraws the boxes and memos in it. The derived fonts are renewed
 * before the objects redraw.
 */
#include "edit/dispfont_change.h"

#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "font/display_font.h"
#include "state/app_context.h"

void changedispfont_sub(AppContext &ctx, const QString &family)
{
    if (family.isEmpty())
        return;
    // Kept before the overwrite, for the undo record.
    const QString previous = ctx.dispfontname;
    ctx.dispfontname = family;
    set_font_name(ctx, family);
    if (ctx.commands.setfntmenulabel)
        ctx.commands.setfntmenulabel();
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        if (auto box = std::dynamic_pointer_cast<Kinbox>(entry.obj))
            box->show_chg_font();
        else if (auto memo = std::dynamic_pointer_cast<MemoText>(entry.obj))
            memo->show_chg_font();
    }
    // Undo and redo also come through here; a record pushed then would add a new step to the list
    // being replayed.
    if (ctx.doc.undo_flg)
        return;
    push_undo(ctx, undocode::CHGDSPFONT, undocode::ALL, previous);
}

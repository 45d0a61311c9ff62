/*
 * Binds the slots for box styles, copy and paste, context clicks and box memos to functions that
 * take the context. The lambdas hold ctx by reference, so it must outlive them; the paste and
 * click slots also pass on their argument.
 */
#include "app/looks_commands.h"

#include "edit/box_looks_commands.h"
#include "edit/boxmemo_link.h"
#include "edit/copy_paste.h"
#include "state/app_context.h"

void install_looks_commands(AppContext &ctx)
{
    Commands &c = ctx.commands;
    c.popstyle = [&ctx] { popstyle(ctx); };
    c.box_style_all = [&ctx] { box_style_all(ctx); };
    c.edit_box_default_style = [&ctx] { edit_box_default_style(ctx); };
    c.copytobuffer = [&ctx] { copytobuffer(ctx); };
    c.paste_on_box = [&ctx](int paste_option) { paste_on_box(ctx, paste_option); };
    c.pastefrombuf = [&ctx](int paste_option) { pastefrombuf(ctx, paste_option); };
    c.canbtn3 = [&ctx](const CanvasEvent &event) { canbtn3(ctx, event); };
    c.addboxmemo = [&ctx] { addboxmemo(ctx); };
    c.chgboxmemo = [&ctx] { chgboxmemo(ctx); };
}

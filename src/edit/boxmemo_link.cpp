/*
 * Switches the box-link mode on and off and unlinks memos. Both commands share boxmemo_flg and
 * store themselves in boxmemo_func, so calling that function while the mode is on leads to the
 * ending branch.
 */
#include "edit/boxmemo_link.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "chart/press_handlers.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

namespace
{

// Resets only the shared state; the caller must first remove the press binding and restore the
// highlighted colour.
void end_mode(AppContext &ctx)
{
    ctx.boxmemo_flg = false;
    ctx.boxmemo_func = nullptr;
}

} // namespace

void addboxmemo(AppContext &ctx)
{
    const auto box = std::dynamic_pointer_cast<Kinbox>(ctx.cur_insta);
    if (!ctx.boxmemo_flg) {
        if (!box)
            return;
        ctx.boxmemo_flg = true;
        ctx.boxmemo_func = [&ctx] { addboxmemo(ctx); };
        ctx.boxmemo_bind =
            ctx.canvas->bind_canvas(CanvasPattern::press(1),
                                    [&ctx](const CanvasEvent &event) { add_memotext(ctx, event); });
        ctx.canvas->itemconfigure(box->kuid, {.fill = constants::now_boxmemo_color});
        return;
    }
    // 0 means no press handler is bound, as when chgboxmemo started the mode.
    if (ctx.boxmemo_bind != 0) {
        ctx.canvas->unbind(ctx.boxmemo_bind);
        ctx.boxmemo_bind = 0;
    }
    if (box)
        ctx.canvas->itemconfigure(box->kuid, {.fill = box->bg_color});
    end_mode(ctx);
}

void chgboxmemo(AppContext &ctx)
{
    const auto memo = std::dynamic_pointer_cast<MemoText>(ctx.cur_insta);
    if (!memo)
        return;
    if (ctx.boxmemo_flg) {
        memo->fill(memo->memo_color);
        end_mode(ctx);
        return;
    }
    if (!memo->linked()) {
        ctx.boxmemo_flg = true;
        ctx.boxmemo_func = [&ctx] { chgboxmemo(ctx); };
        memo->fill(constants::now_boxmemo_color);
        return;
    }
    // The pair is read while the memo is still linked, since boxid is dereferenced: memo 12 on box
    // 5 gives [12, 5].
    const Value pair = ValueList{memo->absid, *memo->boxid};
    unlink_memo(ctx, *memo);
    push_undo(ctx, undocode::BOXOUT, undocode::MEMO, pair);
    ctx.dialogs->showinfo(QStringLiteral("メモ"), QStringLiteral("通常メモに変更しました。"));
}

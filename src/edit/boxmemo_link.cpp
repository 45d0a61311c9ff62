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

void end_mode(AppContext &ctx)
{
    ctx.boxmemo_flg = false;
    ctx.boxmemo_func = nullptr;
}

// The memo and the box a link pair names, or nulls.
std::pair<std::shared_ptr<MemoText>, std::shared_ptr<Kinbox>> pair_objects(AppContext &ctx,
                                                                           const Value &pair)
{
    return {std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, int(pair[0].to_int()))),
            std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, int(pair[1].to_int())))};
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
        ctx.canvas->itemconfigure(box->kuid, {.fill = ctx.now_boxmemo_color});
        return;
    }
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
        memo->fill(ctx.now_boxmemo_color);
        return;
    }
    const Value pair = ValueList{memo->absid, *memo->boxid};
    unlink_memo(ctx, *memo);
    push_undo(ctx, undocode::BOXOUT, undocode::MEMO, pair);
    ctx.dialogs->showinfo(QStringLiteral("メモ"), QStringLiteral("通常メモに変更しました。"));
    set_modified(ctx);
}

void undo_boxin(AppContext &ctx, const Value &pair)
{
    const auto memo = pair_objects(ctx, pair).first;
    unlink_memo(ctx, *memo);
    ctx.dialogs->showinfo(QStringLiteral("undo"),
                          QStringLiteral("連動メモへの変更を取り消しました。（→通常メモ）"));
}

void undo_boxout(AppContext &ctx, const Value &pair)
{
    const auto [memo, box] = pair_objects(ctx, pair);
    link_memo(ctx, *memo, *box);
    ctx.dialogs->showinfo(QStringLiteral("undo"),
                          QStringLiteral("通常メモへの変更を取り消しました。（→連動メモ）"));
}

void register_boxmemo_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(undocode::BOXIN, undocode::MEMO, undo_boxin);
    ctx.undo_reversals.add(undocode::BOXOUT, undocode::MEMO, undo_boxout);
}

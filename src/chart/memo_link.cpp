/*
 * Keeps the two sides of a memo's link to a box in step, and completes the linking when a box is
 * clicked while a memo waits for one.
 */
#include "chart/memo_link.h"

#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

void link_memo(AppContext &ctx, MemoText &memo, Kinbox &box)
{
    // The old box is released first, as set_boxid alone would leave the memo in its list. Linking
    // again to the same box skips this.
    if (memo.linked() && *memo.boxid != box.absid)
        unlink_memo(ctx, memo);
    box.addmemoid(memo.absid);
    memo.set_boxid(box.absid);
}

void unlink_memo(AppContext &ctx, MemoText &memo)
{
    if (!memo.linked())
        return;
    // A box no longer registered is passed over; the memo's side is still cleared, after `boxid`
    // has served for the search.
    if (const KinboxEntry *entry = ctx.doc.kinboxlist.find(*memo.boxid)) {
        if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
            box->delmemoid(memo.absid);
    }
    memo.clear_boxid();
}

void Kinbox::takeboxmemo(const CanvasEvent &)
{
    if (!ctx_.boxmemo_flg)
        return;
    const std::shared_ptr<MemoText> memo = std::dynamic_pointer_cast<MemoText>(ctx_.cur_insta);
    if (!memo)
        return;
    link_memo(ctx_, *memo, *this);
    // The record holds the memo's id first, then the box's.
    push_undo(ctx_, undocode::BOXIN, undocode::MEMO, ValueList{memo->absid, absid});
    // The memo menu's link command ends the waiting and restores its colour.
    if (ctx_.commands.chgboxmemo)
        ctx_.commands.chgboxmemo();
    ctx_.dialogs->showinfo(QStringLiteral("メモ"), QStringLiteral("連動メモに変更しました。"));
}

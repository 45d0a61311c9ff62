/*
 * Carries a memo through its life: creation, editing of text and style, linking and deletion.
 * Editing works on the fields first and then rebuilds the canvas items from them. Each undo
 * snapshot is taken before the fields change and pushed after the redraw. An `absid` of 0 marks a
 * memo still in its first edit, and `empty` tells callers that there is nothing to draw or
 * register.
 */
#include "chart/memo_text.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"
#include "chart/memo_dialog.h"
#include "chart/memo_font_size_dialog.h"
#include "chart/vertical_text.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"
#include "state/tags.h"

std::shared_ptr<MemoText> MemoText::create(AppContext &ctx, double x, double y)
{
    // Shared before its construction runs, so that its handlers can hold it
    // weakly from the moment they are bound.
    std::shared_ptr<MemoText> memo(new MemoText(ctx));
    memo->construct(x, y);
    return memo;
}

std::shared_ptr<MemoText> MemoText::create_title(AppContext &ctx, double x, double y,
                                                 const QString &text)
{
    std::shared_ptr<MemoText> memo(new MemoText(ctx));
    MemoText &m = *memo;
    m.coords = {x, y};
    m.memo_size = title_size;
    m.memo_color = constants::defcolor;
    m.is_tate = false;
    m.is_title = true;
    m.set_font_size_style();
    m.set_text(text);
    // The id comes before drawing and binding, because both use the tag made from it.
    m.absid = ctx.doc.getabsid();
    m.memo_show();
    m.set_tag_bind();
    return memo;
}

MemoText::MemoText(AppContext &ctx) : ChartObject(kinds::memo), ctx_(ctx) {}

void MemoText::construct(double cx, double cy)
{
    coords = {cx, cy};
    memo_size = constants::size_me;
    memo_color = constants::defcolor;
    set_font_size_style();
    std::shared_ptr<Kinbox> box;
    // While a memo is being placed into a box, the link is set before the edit, but the box learns
    // of it only once the memo has text and an id. A cancelled edit thus leaves the box unchanged.
    if (ctx_.boxmemo_flg) {
        box = std::dynamic_pointer_cast<Kinbox>(ctx_.cur_insta);
        if (box)
            boxid = box->absid;
    }
    memo_edit();
    if (empty)
        return;
    absid = ctx_.doc.getabsid();
    memo_show();
    set_tag_bind();
    if (box)
        box->addmemoid(absid);
}

void MemoText::set_font_size_style()
{
    memofont = CanvasFont{ctx_.tatefont, memo_size, memo_bold != 0, memo_italic != 0};
}

std::optional<UndoRecord> MemoText::memo_edit()
{
    Memo_dialog dialog(ctx_.dialogs->owner(), QStringLiteral("メモ入力"), ctx_, memo, is_tate);
    ctx_.dialogs->run(dialog);
    if (!dialog.result)
        return std::nullopt;
    const MemoDialogResult &result = *dialog.result;
    std::optional<UndoRecord> record;
    // An existing memo changed from "A" to "" gives DEL, from "A" to "B" or in direction alone
    // CHG. A new memo gives no record, as its old text is empty; its creation is recorded by the
    // caller.
    if (result.text != memo || result.is_tate != is_tate) {
        if (result.text.isEmpty() && absid != 0)
            record = UndoRecord{
                .did = undocode::DEL, .target = undocode::MEMO, .instadmp = snapshot(), .step = {}};
        else if (!result.text.isEmpty() && !memo.isEmpty())
            record = UndoRecord{
                .did = undocode::CHG, .target = undocode::MEMO, .instadmp = snapshot(), .step = {}};
    }
    is_tate = result.is_tate;
    set_text(result.text);
    // The snapshot deleteme returns is dropped: it would show the text already emptied, while the
    // record above holds the old one.
    if (empty && absid != 0)
        deleteme();
    return record;
}

void MemoText::set_text(const QString &text)
{
    memo = text;
    tatememo = to_value(memotatenaka(text));
    empty = memo.isEmpty();
}

void MemoText::memo_dblclk_sub()
{
    // A cancelled dialog leaves the text as it was, so the memo is simply drawn again and no
    // record is pushed.
    std::optional<UndoRecord> record = memo_edit();
    if (!empty)
        memo_show();
    if (record)
        push_undo(ctx_, record->did, record->target, std::move(record->instadmp));
}

void MemoText::fontsize()
{
    // The memo stands out in blue while the dialog is open; the fill after the dialog ends this on
    // Cancel as well.
    fill(QStringLiteral("blue"));
    const MemoStyle present{memo_size, memo_bold, memo_italic, memo_color};
    MemoFontSize_dialog dialog(ctx_.dialogs->owner(),
                               QStringLiteral("フォントサイズ・スタイル設定"), ctx_, present);
    ctx_.dialogs->run(dialog);
    std::optional<Value> before;
    if (dialog.result) {
        const MemoStyle &chosen = *dialog.result;
        // OK without a change leaves `before` unset, so no undo step is recorded.
        if (!(chosen == present))
            before = snapshot();
        memo_size = chosen.size;
        memo_bold = chosen.bold;
        memo_italic = chosen.italic;
        memo_color = chosen.color;
        set_font_size_style();
        if (displayed)
            memo_show();
    }
    fill(memo_color);
    if (before)
        push_undo(ctx_, undocode::CHG, undocode::MEMO, std::move(*before));
}

void MemoText::show_chg_font()
{
    set_font_size_style();
    memo_show();
}

// Callers need to hold the memo during this call, since removing the registry's entry may give up
// another owner's hold while members are still being set.
Value MemoText::deleteme()
{
    Value result;
    // While an undo runs the result stays none, which delete_recorded takes as the sign to push
    // nothing.
    if (!ctx_.doc.undo_flg)
        result = snapshot();
    if (linked()) {
        if (const KinboxEntry *entry = ctx_.doc.kinboxlist.find(*boxid)) {
            if (auto *box = dynamic_cast<Kinbox *>(entry->obj.get()))
                box->delmemoid(absid);
        }
    }
    ctx_.canvas->delete_(tags::memo_of(absid));
    unbind_handlers();
    ctx_.doc.kinboxlist.remove(absid);
    displayed = false;
    // With this flag set, memo_dblclk_sub does not draw a memo again that its own edit has just
    // deleted.
    empty = true;
    return result;
}

void MemoText::delete_recorded()
{
    const Value snapshot = deleteme();
    if (snapshot.is_none())
        return;
    push_undo(ctx_, undocode::DEL, undocode::MEMO, snapshot);
}

void MemoText::set_boxid(int box)
{
    // The old link goes first, because its tag can be removed only while `boxid` still names the
    // old box.
    clear_boxid();
    boxid = box;
    ctx_.canvas->addtag(tags::boxmemo(box), tags::memo_of(absid));
}

void MemoText::clear_boxid()
{
    // The tag is built from `boxid`, so it is taken off the items before the reset.
    if (linked())
        ctx_.canvas->dtag(tags::memo_of(absid), tags::boxmemo(*boxid));
    boxid.reset();
}

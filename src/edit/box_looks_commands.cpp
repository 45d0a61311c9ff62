/*
 * Runs the dialogs that change how boxes look and records each accepted change for undo. Every
 * command keeps the state from before the change and pushes it as one undo record; a cancelled
 * dialog leaves both the chart and the history as they were.
 */
#include "edit/box_looks_commands.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/kinbox_looks_dialog.h"
#include "chart/kinbox_style.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

void popstyle(AppContext &ctx)
{
    const auto box = std::dynamic_pointer_cast<Kinbox>(ctx.cur_insta);
    if (!box)
        return;
    // looks_conf hands back the box's earlier state; no value, or a none value, means there is
    // nothing to undo.
    if (std::optional<Value> before = box->looks_conf(); before && !before->is_none())
        push_undo(ctx, undocode::CHG, undocode::BOX, std::move(*before));
}

void box_style_all(AppContext &ctx)
{
    if (ctx.canvas->find_withtag(tags::box).isEmpty()) {
        ctx.dialogs->showinfo(QStringLiteral("Boxスタイル設定"),
                              QStringLiteral("Boxが登録されていません。"));
        return;
    }
    KinboxLooks_dialog dialog(ctx.dialogs->owner(), QStringLiteral("ボックス表示一括変更"), ctx,
                              BoxStyle::from_record(box_init_style()));
    ctx.dialogs->run(dialog);
    if (!dialog.result)
        return;
    const BoxStyle &style = *dialog.result;
    std::vector<std::shared_ptr<Kinbox>> boxes;
    ValueList snapshots;
    // All snapshots are taken before the first set_style, so the record holds only old looks.
    // Entries of other kinds are skipped by the cast, and each snapshot must precede the move,
    // which leaves box null.
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        if (auto box = std::dynamic_pointer_cast<Kinbox>(entry.obj)) {
            snapshots.push_back(box->snapshot());
            boxes.push_back(std::move(box));
        }
    }
    for (const std::shared_ptr<Kinbox> &box : boxes)
        box->set_style(style);
    push_undo(ctx, undocode::CHGSTYLEALL, undocode::ALL, std::move(snapshots));
}

void edit_box_default_style(AppContext &ctx)
{
    KinboxDefaultLooks_dialog dialog(ctx.dialogs->owner(),
                                     QStringLiteral("Boxスタイル既定値の編集"), ctx,
                                     BoxStyle::from_record(ctx.doc.default_box_styles));
    ctx.dialogs->run(dialog);
    if (!dialog.result)
        return;
    // set_default_box_styles returns the record it replaces, which is what undo needs.
    Value previous = set_default_box_styles(ctx, *dialog.result);
    push_undo(ctx, undocode::CHGBOXDEF, undocode::ALL, std::move(previous));
}

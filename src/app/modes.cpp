/*
 * Keeps the editing mode's handler and the menus in step with the context. A mode change looks up
 * the texts and colours in one table, hands them to the caller's label callback and binds the
 * handler that press_action names for the sheet. The id of that binding stays in ctx.mode_func_id,
 * 0 meaning none, so that the next change can remove it.
 */
#include "app/modes.h"

#include "app/menu_wiring.h"
#include "canvas/canvas.h"
#include "chart/press_dispatch.h"
#include "chart/press_handlers.h"
#include "state/app_context.h"

#include <QAction>
#include <QMenu>

void follow_history(const History &history, QMenu *editmenu)
{
    // Entries are found by their visible text, so a text changed only in the menu is no longer
    // followed; an entry not found is skipped.
    if (QAction *undo = find_entry(editmenu, QStringLiteral("元に戻す")))
        undo->setEnabled(history.can_undo());
    if (QAction *redo = find_entry(editmenu, QStringLiteral("やり直し")))
        redo->setEnabled(history.can_redo());
}

const std::vector<ModeLook> &mode_table()
{
    static const std::vector<ModeLook> table{
        {modes::Nor, QStringLiteral("標準モード"), QStringLiteral("M)標準モード"), QString(),
         QString()},
        {modes::Box, QStringLiteral("Box追加"), QStringLiteral("M)Box追加"),
         QStringLiteral("black"), QStringLiteral("yellow")},
        {modes::Lin, QStringLiteral("Line追加"), QStringLiteral("M)Line追加"),
         QStringLiteral("white"), QStringLiteral("blue")},
        {modes::Tex, QStringLiteral("Memo追加"), QStringLiteral("M)Memo追加"),
         QStringLiteral("white"), QStringLiteral("green")},
        {modes::Del, QStringLiteral("削除モード"), QStringLiteral("M)削除モード"),
         QStringLiteral("red"), QStringLiteral("white")},
        {modes::RcIns, QStringLiteral("挿入モード"), QStringLiteral("M)行列挿入モード"),
         QStringLiteral("blue"), QStringLiteral("yellow")},
        {modes::RcRmv, QStringLiteral("削除モード"), QStringLiteral("M)行列削除モード"),
         QStringLiteral("red"), QStringLiteral("yellow")},
    };
    return table;
}

const ModeLook &mode_look(Mode mode)
{
    for (const ModeLook &look : mode_table()) {
        if (look.mode == mode)
            return look;
    }
    // A mode without a row takes the first row's look, so the table must never be empty.
    return mode_table().front();
}

void mode_change(AppContext &ctx, const LabelSet &label_set)
{
    if (ctx.mode_func_id != 0) {
        ctx.canvas->unbind(ctx.mode_func_id);
        // Cleared because the new mode may bind nothing, and the next change would then unbind the
        // old id again.
        ctx.mode_func_id = 0;
    }
    const ModeLook &look = mode_look(ctx.mode);
    label_set(look.label, look.fcolor, look.bcolor);
    const PressDoes on_sheet = press_action(ctx, PressOn::sheet);
    if (on_sheet == PressDoes::add_box)
        ctx.mode_func_id = ctx.canvas->bind_canvas(
            CanvasPattern::press(1), [&ctx](const CanvasEvent &event) { add_kinbox(ctx, event); });
    else if (on_sheet == PressDoes::add_memo)
        ctx.mode_func_id =
            ctx.canvas->bind_canvas(CanvasPattern::press(1),
                                    [&ctx](const CanvasEvent &event) { add_memotext(ctx, event); });
}

void pre_menu_bar(AppContext &ctx)
{
    // Both checks run, since either state can be pending, and a hook that is not set is skipped.
    if (line_waits_for_second_end(ctx) && ctx.commands.line_cancel)
        ctx.commands.line_cancel();
    if (ctx.boxmemo_flg && ctx.boxmemo_func)
        ctx.boxmemo_func();
}

/*
 * Moves the appearance of a box between its own fields, a BoxStyle and the screen. looks_conf
 * hands style() to the dialog and, on OK, passes the result to set_style, which stores it through
 * take_style and repaints. replace_paste takes texts, style or both from the buffer and repaints
 * once. style and take_style mirror each other, so a field added to one must be added to the
 * other.
 */
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/kinbox_looks_dialog.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

BoxStyle Kinbox::style() const
{
    BoxStyle style;
    // The order must match the BoxStyle indices with which take_style reads the array.
    style.texts = {BoxTextStyle{size_zoku, zoku_bold, zoku_italic, zoku_color},
                   BoxTextStyle{size_name, name_bold, name_italic, name_color},
                   BoxTextStyle{size_birth, birth_bold, birth_italic, birth_color},
                   BoxTextStyle{size_die, die_bold, die_italic, die_color},
                   BoxTextStyle{size_addr, addr_bold, addr_italic, addr_color}};
    style.outline_dash = dashptn;
    style.outline_width = outlinewidth;
    style.outline_color = outline_color;
    style.bg_color = bg_color;
    style.diag_kind = diagline;
    style.diag_width = diagwidth;
    style.diag_dash = diagptrn;
    style.diag_color = diagcolor;
    return style;
}

void Kinbox::take_style(const BoxStyle &style)
{
    auto take = [](const BoxTextStyle &text, int &size, int &bold, int &italic, QString &color) {
        size = text.size;
        bold = text.bold;
        italic = text.italic;
        color = text.color;
    };
    take(style.texts[BoxStyle::zoku], size_zoku, zoku_bold, zoku_italic, zoku_color);
    take(style.texts[BoxStyle::name], size_name, name_bold, name_italic, name_color);
    take(style.texts[BoxStyle::birth], size_birth, birth_bold, birth_italic, birth_color);
    take(style.texts[BoxStyle::die], size_die, die_bold, die_italic, die_color);
    take(style.texts[BoxStyle::addr], size_addr, addr_bold, addr_italic, addr_color);
    dashptn = style.outline_dash;
    outlinewidth = style.outline_width;
    outline_color = style.outline_color;
    bg_color = style.bg_color;
    diagline = style.diag_kind;
    diagwidth = style.diag_width;
    diagptrn = style.diag_dash;
    diagcolor = style.diag_color;
}

// Gives nothing on cancel, an empty Value when confirmed during an undo, and otherwise the
// snapshot from before the change.
std::optional<Value> Kinbox::looks_conf()
{
    // Marks the box only on the canvas; bg_color is untouched, so the dialog starts from the real
    // colour and cancelling can restore it.
    ctx_.canvas->itemconfigure(kuid, {.fill = constants::now_style_color});
    KinboxLooks_dialog dialog(ctx_.dialogs->owner(), QStringLiteral("ボックス表示設定"), ctx_,
                              style());
    ctx_.dialogs->run(dialog);
    if (!dialog.result) {
        ctx_.canvas->itemconfigure(kuid, {.fill = bg_color});
        return std::nullopt;
    }
    // Must come before set_style, which overwrites the fields the snapshot records.
    Value before = ctx_.doc.undo_flg ? Value() : snapshot();
    set_style(*dialog.result);
    return before;
}

void Kinbox::set_style(const BoxStyle &style)
{
    take_style(style);
    show_chg_style();
}

void Kinbox::replace_paste(int opt)
{
    // with_style runs both steps, no_style only the first and only_style only the second.
    if (opt == constants::with_style || opt == constants::no_style)
        from_buf_without_style();
    if (opt == constants::with_style || opt == constants::only_style)
        from_buf_style();
    show_chg_style();
}

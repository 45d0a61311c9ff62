/*
 * Supplies the style record that new boxes start from and replaces the one the document holds.
 * Both functions build it with BoxStyle::record(), so the two records share one form.
 */
#include "chart/kinbox_style.h"

#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

Value box_init_style(const AppContext &ctx)
{
    BoxStyle style;
    // The second and fifth texts have sizes of their own; the other three share one.
    style.texts = {BoxTextStyle{AppContext::size_da, 0, 0, ctx.defcolor},
                   BoxTextStyle{AppContext::size_na, 0, 0, ctx.defcolor},
                   BoxTextStyle{AppContext::size_da, 0, 0, ctx.defcolor},
                   BoxTextStyle{AppContext::size_da, 0, 0, ctx.defcolor},
                   BoxTextStyle{AppContext::size_ad, 0, 0, ctx.defcolor}};
    style.outline_width = 1;
    style.outline_color = ctx.defcolor;
    style.bg_color = ctx.kucolor;
    style.diag_kind = AppContext::no_diag;
    style.diag_width = 1;
    style.diag_color = ctx.defcolor;
    return style.record();
}

Value set_default_box_styles(AppContext &ctx, const BoxStyle &style)
{
    // Taken before the overwrite, as the caller needs the old record for its undo step.
    Value previous = ctx.doc.default_box_styles;
    ctx.doc.default_box_styles = style.record();
    ctx.dialogs->showinfo(QStringLiteral("スタイルの既定値"),
                          QStringLiteral("Boxスタイルの既定値を変更しました。"));
    return previous;
}

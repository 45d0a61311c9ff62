#include "chart/kinbox_style.h"

#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

Value box_init_style()
{
    BoxStyle style;
    style.texts = {BoxTextStyle{constants::size_da, 0, 0, constants::defcolor},
                   BoxTextStyle{constants::size_na, 0, 0, constants::defcolor},
                   BoxTextStyle{constants::size_da, 0, 0, constants::defcolor},
                   BoxTextStyle{constants::size_da, 0, 0, constants::defcolor},
                   BoxTextStyle{constants::size_ad, 0, 0, constants::defcolor}};
    style.outline_width = 1;
    style.outline_color = constants::defcolor;
    style.bg_color = constants::kucolor;
    style.diag_kind = constants::no_diag;
    style.diag_width = 1;
    style.diag_color = constants::defcolor;
    return style.record();
}

Value set_default_box_styles(AppContext &ctx, const BoxStyle &style)
{
    Value previous = ctx.doc.default_box_styles;
    ctx.doc.default_box_styles = style.record();
    ctx.dialogs->showinfo(QStringLiteral("スタイルの既定値"),
                          QStringLiteral("Boxスタイルの既定値を変更しました。"));
    return previous;
}

#include "chart/kinbox_style.h"

#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

namespace
{

Value text_style(int size)
{
    return ValueList{size, 0, 0};
}

} // namespace

Value box_init_style(const AppContext &ctx)
{
    ValueList colours;
    for (int i = 0; i < 6; ++i)
        colours.push_back(ctx.defcolor);
    colours.push_back(ctx.kucolor);
    return ValueList{
        text_style(AppContext::size_da),
        text_style(AppContext::size_na),
        text_style(AppContext::size_da),
        text_style(AppContext::size_da),
        text_style(AppContext::size_ad),
        ValueList{ValueList{}, 1},
        Value(std::move(colours)),
        ValueList{AppContext::no_diag, 1, ValueList{}, ctx.defcolor},
    };
}

Value set_default_box_styles(AppContext &ctx, const Value &result)
{
    Value previous = ctx.doc.default_box_styles;
    ValueList styles;
    ValueList colours;
    for (std::size_t i = 0; i < 5; ++i) {
        const Value &text = result[i];
        styles.push_back(ValueList{text[0], text[1], text[2]});
        colours.push_back(text[3]);
    }
    const Value &outline = result[5];
    styles.push_back(ValueList{outline[0], outline[1]});
    colours.push_back(outline[2]);
    colours.push_back(outline[3]);
    styles.push_back(Value(std::move(colours)));
    styles.push_back(result[6]);
    ctx.doc.default_box_styles = Value(std::move(styles));
    ctx.dialogs->showinfo(QStringLiteral("スタイルの既定値"),
                          QStringLiteral("Boxスタイルの既定値を変更しました。"));
    return previous;
}

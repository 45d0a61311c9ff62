#include "chart/kinbox_style.h"

#include "state/app_context.h"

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

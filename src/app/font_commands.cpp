/*
 * Links the display font commands to a `FontSource`, a pair of functions that list the families
 * and let the user choose one. Passing the source in lets `changedispfont` run with another list
 * or chooser.
 */
#include "app/font_commands.h"

#include "app/font_select_dialog.h"
#include "edit/dispfont_change.h"
#include "font/setting_flags.h"
#include "state/app_context.h"

FontSource system_font_source(AppContext &ctx)
{
    return FontSource{[] { return get_font_list(); },
                      [&ctx](const FontList &families) { return select_font(ctx, families); }};
}

void changedispfont(AppContext &ctx, const FontSource &source)
{
    const QString family = menu_dispfontset(source);
    // An empty family means nothing was chosen, and the font stays as it is.
    if (family.isEmpty())
        return;
    regist_font(ctx, family);
    changedispfont_sub(ctx, family);
}

void install_font_commands(AppContext &ctx)
{
    ctx.commands.setup_dispfont = [&ctx] { setup_dispfont(ctx, system_font_source(ctx)); };
    ctx.commands.changedispfont = [&ctx] { changedispfont(ctx, system_font_source(ctx)); };
    ctx.commands.set_setting = [&ctx](const QString &key, bool on) {
        set_setting_flag(ctx, key, on);
    };
}

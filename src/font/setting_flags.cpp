/*
 * Changes one flag in the settings held in memory, then writes all of them to the file.
 */
#include "font/setting_flags.h"

#include "font/settings_file.h"
#include "state/app_context.h"

void set_setting_flag(AppContext &ctx, const QString &key, bool on)
{
    ctx.kinboxdic.mutable_dict().set(key, on);
    kinboxdic_save(*ctx.dialogs, ctx.kinboxdic, settings_write_path(ctx.dicfile, ctx.dicuserdir));
}

/*
 * The display font is settled at start-up and can be registered for later starts. setup_dispfont
 * reads the settings, lets startup_dispfontset pick a family, and stores both in ctx before it may
 * call regist_font, which changes and writes those same settings. The font list and the chooser
 * come in through FontSource, so the choice itself does not depend on where they come from.
 */
#include "font/display_font.h"

#include "font/settings_file.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

void set_font_name(AppContext &ctx, const QString &family)
{
    ctx.entryfont = FontSpec{family, 12};
    ctx.tatefont = family;
}

StartupFont startup_dispfontset(DialogService &dialogs, const FontSource &source,
                                const QString &path, const QString &deffamily, const QString &key)
{
    StartupFont result;
    result.settings = kinboxdic_load(dialogs, path);
    const FontList installed = source.font_list();
    const Value &registered = result.settings[key];
    // A missing key, a value that is not text and a family that is no longer installed all lead on
    // to the default family.
    if (registered.is_text() && is_font_insystem(registered.as_text(), installed)) {
        result.family = registered.as_text();
        result.how = dispfont_how::init;
    } else if (is_font_insystem(deffamily, installed)) {
        result.family = deffamily;
        result.how = dispfont_how::deflt;
    } else {
        // The chooser gets a newly taken list rather than the one tested above.
        result.family = source.select_font(source.font_list());
        result.how = dispfont_how::choice;
        // An empty answer means that nothing was chosen. The default is then used although it is
        // not installed, and `how` tells this case from a real choice.
        if (result.family.isEmpty()) {
            result.family = deffamily;
            result.how = dispfont_how::cancel;
        }
    }
    return result;
}

void regist_font(AppContext &ctx, const QString &family)
{
    if (!ctx.dialogs->askyesno(QStringLiteral("初期フォント"),
                               family + QStringLiteral("を初期フォントとして登録しますか？")))
        return;
    // The value is set before the write, so it stays in kinboxdic even when the file cannot be
    // written.
    ctx.kinboxdic.mutable_dict().set(ctx.keyname, family);
    // A failed write has been reported; it must not be announced as done.
    if (kinboxdic_save(*ctx.dialogs, ctx.kinboxdic,
                       settings_write_path(ctx.dicfile, ctx.dicuserdir)))
        ctx.dialogs->showinfo(QStringLiteral("初期フォント"),
                              family + QStringLiteral("を初期フォントとして登録しました"));
}

QString menu_dispfontset(const FontSource &source)
{
    return source.select_font(source.font_list());
}

void setup_dispfont(AppContext &ctx, const FontSource &source)
{
    // The file read here may lie in another place than the one regist_font writes to;
    // settings_read_path decides between the two.
    const StartupFont start =
        startup_dispfontset(*ctx.dialogs, source, settings_read_path(ctx.dicfile, ctx.dicuserdir),
                            ctx.deffontname, ctx.keyname);
    // The settings read are kept, so that writing one of them keeps the
    // others in the file.
    ctx.kinboxdic = start.settings;
    ctx.dispfontname = start.family;
    set_font_name(ctx, start.family);
    // Only a family picked just now is offered and announced. One from the settings, the default
    // and a cancelled choice pass without a question.
    if (start.how != dispfont_how::choice)
        return;
    regist_font(ctx, start.family);
    ctx.dialogs->showinfo(QStringLiteral("表示フォント"),
                          start.family + QStringLiteral("が表示フォントに選択されました"));
}

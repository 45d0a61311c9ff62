#include "font/display_font.h"

#include "state/app_context.h"

#include <QFontDatabase>

bool is_font_insystem(const QString &family)
{
    return QFontDatabase::families().contains(family);
}

void set_font_name(AppContext &ctx, const QString &family)
{
    ctx.entryfont = FontSpec{family, 12};
    ctx.tatefont = family;
}

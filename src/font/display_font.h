#pragma once

#include "font/font_list.h"
#include "io/value.h"

#include <QString>
#include <functional>

struct AppContext;
class DialogService;

// Makes `family` the font of the dialogs' entry fields (size 12) and of every
// box and memo text (`tatefont`).
void set_font_name(AppContext &ctx, const QString &family);

// Where the display font is chosen from: a fresh list of the installed
// families, and the font chooser over such a list, which gives the chosen
// family or an empty text.
struct FontSource {
    std::function<FontList()> font_list;
    std::function<QString(const FontList &families)> select_font;
};

// How the start-up family was settled.
namespace dispfont_how
{
inline const QString init = QStringLiteral("init");     // from the settings file
inline const QString deflt = QStringLiteral("default"); // the default family
inline const QString choice = QStringLiteral("choice"); // chosen in the chooser
inline const QString cancel = QStringLiteral("cancel"); // nothing chosen: the default
} // namespace dispfont_how

struct StartupFont {
    QString family;
    QString how;
    Value settings; // the settings as read
};

// The start-up choice: the registered family when it is installed, else the
// default family when it is, else the one chosen in the chooser, else the
// default family although it is missing.
StartupFont startup_dispfontset(DialogService &dialogs, const FontSource &source,
                                const QString &path, const QString &deffamily, const QString &key);

// Asks whether the family is to be used at the next start; on Yes it becomes
// "subfontname" of `kinboxdic`, which is written to the settings file.
void regist_font(AppContext &ctx, const QString &family);

// The family chosen from a fresh list, or an empty text.
QString menu_dispfontset(const FontSource &source);

// The start-up step: settles `dispfontname` and the fonts derived from it; a
// family chosen in the chooser is offered for registration and announced.
void setup_dispfont(AppContext &ctx, const FontSource &source);

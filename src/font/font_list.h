#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One installed family: the name it is shown under and every name the system
// holds for it, in all languages ("IPAMincho" and "IPA明朝" name one family).
struct FontFamily {
    QString shown;
    QStringList names;
};
using FontList = std::vector<FontFamily>;

// The user's language as family names are tagged with it: "ja-jp", "en-us".
QString user_font_language();

// Of a family's names, each tagged with its language ("ja", "en", "zh-tw" or
// empty), the one to show a user of `language`: `name` itself when it is in
// that language or no other name is, else the name in that language, the
// exact tag before the primary one.
QString shown_family_name(const QString &name, const QStringList &names, const QStringList &langs,
                          const QString &language);

// The installed families as the toolkit lists them, each once, in its order,
// each shown under its name in `language` where it has one.
FontList get_font_list(const QString &language = user_font_language());

// True when the family is one of the names of an installed family: of those
// in `list`, or of a freshly taken list.
bool is_font_insystem(const QString &family, const FontList &list);
bool is_font_insystem(const QString &family);

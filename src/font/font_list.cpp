/*
 * The list of installed font families is built here, each with all its known names and the one
 * that suits the user's language. QFontDatabase supplies the families and their order; with
 * fontconfig, system_family_names adds the other names and their language tags. get_font_list
 * joins the two and lets shown_family_name pick the name to show. is_font_insystem then accepts
 * any of the names, so a family stored under one language is still found under another.
 */
#include "font/font_list.h"

#include <QFontDatabase>
#include <QHash>
#include <QLocale>

#ifdef KINBOX_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <memory>
#endif

namespace
{

// The names of one font file's family with the language of each.
struct TaggedNames {
    // The two lists run in parallel: langs[i] is the language of names[i], or empty when the font
    // gives none.
    QStringList names;
    QStringList langs;
};

#ifdef KINBOX_FONTCONFIG

QString fc_text(FcPattern *pattern, const char *object, int index)
{
    // The string belongs to the pattern, so it is copied into a QString and not freed here.
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Every installed font's family names; the toolkit lists only the first.
std::vector<TaggedNames> system_family_names()
{
    std::vector<TaggedNames> families;
    // A pattern without any properties matches every font.
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    // Only these two properties are fetched; the null pointer ends the argument list.
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects)
        return families;
    // The null configuration stands for fontconfig's current one.
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        TaggedNames family;
        // The number of names is not known beforehand; the first index without a name ends the
        // loop.
        for (int n = 0;; ++n) {
            const QString name = fc_text(fonts->fonts[i], FC_FAMILY, n);
            if (name.isEmpty())
                break;
            family.names << name;
            // Lower case makes the tags comparable with user_font_language(): "zh-TW" becomes
            // "zh-tw".
            family.langs << fc_text(fonts->fonts[i], FC_FAMILYLANG, n).toLower();
        }
        // A family with a single name adds nothing to what the toolkit already lists.
        if (family.names.size() > 1)
            families.push_back(std::move(family));
    }
    return families;
}

#else

// Where the toolkit does not take its fonts from fontconfig, its list holds
// the names the system knows.
std::vector<TaggedNames> system_family_names()
{
    return {};
}

#endif

QString primary(const QString &tag)
{
    // "zh-tw" gives "zh", and a tag without a hyphen, such as "ja", is returned whole.
    return tag.section(QChar('-'), 0, 0);
}

} // namespace

QString user_font_language()
{
    // The locale name "ja_JP" becomes "ja-jp", the form used in font tags.
    return QLocale::system().name().toLower().replace(QChar('_'), QChar('-'));
}

QString shown_family_name(const QString &name, const QStringList &names, const QStringList &langs,
                          const QString &language)
{
    // A name already in the user's language is kept, even if another name carries the more exact
    // tag.
    const qsizetype own = names.indexOf(name);
    if (own >= 0 && own < langs.size() && primary(langs.at(own)) == primary(language))
        return name;
    // The first pass wants the full tag, the second only its primary part. For "ja-jp" and the
    // names IPAMincho (en) and IPA明朝 (ja), the first pass finds nothing and the second gives
    // IPA明朝.
    for (const bool exact : {true, false}) {
        for (qsizetype i = 0; i < names.size() && i < langs.size(); ++i) {
            const QString &lang = langs.at(i);
            if (lang.isEmpty())
                continue;
            if (exact ? lang == language : primary(lang) == primary(language))
                return names.at(i);
        }
    }
    return name;
}

FontList get_font_list(const QString &language)
{
    const std::vector<TaggedNames> tagged = system_family_names();
    FontList list;
    QHash<QString, std::size_t> by_shown;
    for (const QString &family : QFontDatabase::families()) {
        FontFamily entry{family, {family}};
        for (const TaggedNames &names : tagged) {
            if (!names.names.contains(family))
                continue;
            // Several font files can belong to one family. The first that yields a different name
            // settles it, while the loop below still collects the names of all.
            if (entry.shown == family)
                entry.shown = shown_family_name(family, names.names, names.langs, language);
            for (const QString &name : names.names) {
                if (!entry.names.contains(name))
                    entry.names << name;
            }
        }
        // Two listed families shown under one name are one entry with the
        // names of both.
        if (const auto found = by_shown.constFind(entry.shown); found != by_shown.cend()) {
            // The hash holds positions, not pointers, because the vector may move its elements as
            // it grows.
            QStringList &names = list[*found].names;
            for (const QString &name : entry.names) {
                if (!names.contains(name))
                    names << name;
            }
            continue;
        }
        // The size before push_back is the position the entry is about to get, and entry.shown has
        // to be read before the entry is moved away.
        by_shown.insert(entry.shown, list.size());
        list.push_back(std::move(entry));
    }
    return list;
}

bool is_font_insystem(const QString &family, const FontList &list)
{
    for (const FontFamily &entry : list) {
        // The comparison is exact, including upper and lower case.
        if (entry.shown == family || entry.names.contains(family))
            return true;
    }
    return false;
}

bool is_font_insystem(const QString &family)
{
    return is_font_insystem(family, get_font_list());
}

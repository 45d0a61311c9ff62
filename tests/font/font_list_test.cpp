/*
 * Checks how installed families are recognised and named: each name of a family counts as
 * installed, and a list made for a language shows the family under its name in that language. The
 * first two tests read the fonts of the running system, so they need both IPA families installed,
 * while the last hands its names and tags in directly.
 */
#include "font/font_list.h"

#include <gtest/gtest.h>

namespace
{

// Compares the shown name alone, so a family listed under another of its names gives nullptr,
// which the tests use to prove that a name is not shown. The result points into the list, which
// must outlive it.
const FontFamily *shown_as(const FontList &list, const QString &shown)
{
    for (const FontFamily &family : list) {
        if (family.shown == shown)
            return &family;
    }
    return nullptr;
}

} // namespace

// The IPA fonts of the set-up are known to the system under a Latin and a
// Japanese name; the toolkit lists only the first.
TEST(FontList, EveryNameOfAnInstalledFamilyCountsAsInstalled)
{
    for (const char *family : {"IPA明朝", "IPAMincho", "IPAゴシック", "IPAGothic"})
        EXPECT_TRUE(is_font_insystem(QString::fromUtf8(family))) << family;
    EXPECT_FALSE(is_font_insystem(QStringLiteral("存在しない書体 Nowhere")));
    EXPECT_FALSE(is_font_insystem(QString()));
}

TEST(FontList, FamiliesAreShownUnderTheNameInTheUsersLanguage)
{
    const FontList japanese = get_font_list(QStringLiteral("ja-jp"));
    const FontFamily *mincho = shown_as(japanese, QStringLiteral("IPA明朝"));
    ASSERT_NE(mincho, nullptr);
    EXPECT_TRUE(mincho->names.contains(QStringLiteral("IPAMincho")));
    EXPECT_EQ(shown_as(japanese, QStringLiteral("IPAMincho")), nullptr);

    const FontList english = get_font_list(QStringLiteral("en-us"));
    const FontFamily *gothic = shown_as(english, QStringLiteral("IPAGothic"));
    ASSERT_NE(gothic, nullptr);
    EXPECT_TRUE(gothic->names.contains(QStringLiteral("IPAゴシック")));
    EXPECT_EQ(shown_as(english, QStringLiteral("IPAゴシック")), nullptr);
    // The language changes which name is shown, not which families are listed.
    EXPECT_EQ(japanese.size(), english.size());

    // A list answers for every name of its families.
    EXPECT_TRUE(is_font_insystem(QStringLiteral("IPAMincho"), japanese));
    EXPECT_TRUE(is_font_insystem(QStringLiteral("IPA明朝"), english));
    // A list passed in is the only one asked: an empty one says no even to an installed family.
    EXPECT_FALSE(is_font_insystem(QStringLiteral("IPA明朝"), FontList{}));
}

TEST(FontList, ShownNameFollowsTheLanguageTags)
{
    // The two lists run in parallel: 繁體名 at index 2 carries the tag zh-tw at index 2.
    const QStringList names = {"Latin", "日本語名", "繁體名", "简体名"};
    const QStringList langs = {"en", "ja", "zh-tw", "zh-cn"};
    struct Case {
        QString name;
        QString language;
        QString shown;
    };
    // A tag matches by its language when the region has no name of its own: ja-jp finds ja, and
    // zh-hk takes the first zh name, 繁體名. With no match at all, as for fr-fr, the name passed in
    // stays.
    const Case cases[] = {
        {"Latin", "ja-jp", "日本語名"},    {"Latin", "ja", "日本語名"},
        {"Latin", "en-gb", "Latin"},       {"Latin", "c", "Latin"},
        {"Latin", "zh-cn", "简体名"},      {"Latin", "zh-tw", "繁體名"},
        {"Latin", "zh-hk", "繁體名"}, // first of the language's names
        {"日本語名", "ja-jp", "日本語名"}, {"日本語名", "fr-fr", "日本語名"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown_family_name(c.name, names, langs, c.language), c.shown)
            << c.name.toStdString() << " in " << c.language.toStdString();
}

#include "chart/width_convert.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    const char *input;
    WidthClasses classes;
    const char *expected;
};

std::string utf8(const QString &s)
{
    return s.toStdString();
}

TEST(WidthConvert, ToFullwidthConvertsOnlyTheNamedClasses)
{
    const WidthClasses all{};
    const Case cases[] = {
        {"Ab 1!~", all, "Ａｂ　１！～"},
        {"a1ｱ", WidthClass::letters, "ａ1ｱ"},
        {"a1ｱ", WidthClass::digits, "a１ｱ"},
        {"a1ｱ", WidthClass::kana, "a1ア"},
        {"a1ｱ", WidthClass::letters | WidthClass::digits, "ａ１ｱ"},
        // The backslash takes its standard counterpart, not the yen sign.
        {"\\", all, "＼"},
        {"｡｢｣､･ｦｧｯｰﾝ", all, "。「」、・ヲァッーン"},
        {"漢字ひらがなカタカナ￥–", all, "漢字ひらがなカタカナ￥–"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(utf8(to_fullwidth(QString::fromUtf8(c.input), c.classes)), c.expected);
    }
}

// A half-width kana and the sound mark after it are typed as one character
// and are meant as one: they become the composed full-width kana. A mark
// that cannot compose stays a separate full-width mark.
TEST(WidthConvert, HalfwidthKanaWithSoundMarksCompose)
{
    const Case cases[] = {
        {"ｶﾞｷﾞｸﾞ", {}, "ガギグ"},
        {"ﾊﾟﾋﾟﾌﾟ", {}, "パピプ"},
        {"ﾊﾞ", {}, "バ"},
        {"ｳﾞｧ", {}, "ヴァ"},
        {"ﾜﾞｦﾞ", {}, "ヷヺ"},
        {"ｱﾞｶﾟ", {}, "ア゛カ゜"},
        {"ｶﾞﾞ", {}, "ガ゛"},
        {"ﾞｶ", {}, "゛カ"},
        // Only a kana that was half-width itself takes the mark.
        {"カﾞ", {}, "カ゛"},
        {"ｶﾞ", WidthClass::letters, "ｶﾞ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(utf8(to_fullwidth(QString::fromUtf8(c.input), c.classes)), c.expected);
    }
}

TEST(WidthConvert, ToHalfwidthConvertsOnlyTheNamedClasses)
{
    const WidthClasses all{};
    const Case cases[] = {
        {"Ａｂ　１！～", all, "Ab 1!~"},
        {"１９８５．４年", WidthClass::digits, "1985．4年"},
        {"ａ１ア", WidthClass::letters, "a１ア"},
        {"ａ１ア", WidthClass::kana, "ａ１ｱ"},
        {"ガパヴ゛ーン。", WidthClass::kana, "ｶﾞﾊﾟｳﾞﾞｰﾝ｡"},
        // Hiragana and katakana without a half-width form pass unchanged.
        {"がぱヰヶ", all, "がぱヰヶ"},
        {"＼", all, "\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(utf8(to_halfwidth(QString::fromUtf8(c.input), c.classes)), c.expected);
    }
}

TEST(WidthConvert, ToHalfwidthLeavesTheKeptCharacters)
{
    EXPECT_EQ(utf8(to_halfwidth(QStringLiteral("＃＃山田　太郎１"),
                                WidthClass::letters | WidthClass::digits, QStringLiteral("　"))),
              "##山田　太郎1");
    EXPECT_EQ(utf8(to_halfwidth(QStringLiteral("ＡＢ"), {}, QStringLiteral("Ｂ"))), "AＢ");
}

TEST(WidthConvert, EveryConvertedCharacterConvertsBack)
{
    QString ascii;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        ascii += QChar(c);
    EXPECT_EQ(to_halfwidth(to_fullwidth(ascii)), ascii);
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        const QString kana(QChar{c});
        const QString wide = to_fullwidth(kana);
        EXPECT_NE(wide, kana);
        EXPECT_EQ(to_halfwidth(wide), kana) << std::hex << int(c);
    }
}

} // namespace

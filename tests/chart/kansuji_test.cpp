#include "chart/kansuji.h"
#include "chart/vertical_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

struct Case {
    const char *arabic;
    const char *kanji;
};

// Dates as they are typed and as documents write them; each converts to the
// other and back.
const Case both_ways[] = {
    {"昭和10年5月3日", "昭和十年五月三日"},
    {"平成1年1月8日", "平成元年一月八日"},
    {"令和6年12月31日", "令和六年十二月三十一日"},
    {"1935年", "千九百三十五年"},
    {"大正15年12月25日", "大正十五年十二月二十五日"},
    {"昭和55年11月20日", "昭和五十五年十一月二十日"},
    {"2000年10月1日", "二千年十月一日"},
    {"1900年", "千九百年"},
    {"昭和 1年", "昭和 元年"},
    {"平成11年", "平成十一年"},
    // An era holding a numeral keeps its name: 元治元年, 万延元年.
    {"元治1年", "元治元年"},
    {"万延1年3月18日", "万延元年三月十八日"},
    {"12345", "一万二千三百四十五"},
    {"不詳", "不詳"},
    {"", ""},
};

TEST(Kansuji, DatesToKanjiNumeralsAndBack)
{
    for (const Case &c : both_ways) {
        SCOPED_TRACE(c.arabic);
        EXPECT_EQ(to_kansuji(QString::fromUtf8(c.arabic)).toStdString(), c.kanji);
        EXPECT_EQ(to_sanyosuji(QString::fromUtf8(c.kanji)).toStdString(), c.arabic);
    }
}

TEST(Kansuji, OneWayCases)
{
    const Case to_kanji[] = {
        // Full-width digits as typed through an input method.
        {"昭和１０年１月２日", "昭和十年一月二日"},
        {"平成０１年", "平成元年"},
        // 1 is the first year only right after an era and before 年.
        {"平成1月", "平成一月"},
        {"1年", "一年"},
        {"0", "〇"},
        {"1985.4.12", "千九百八十五.四.十二"},
        {"123456789", "一二三四五六七八九"},
    };
    for (const Case &c : to_kanji) {
        SCOPED_TRACE(c.arabic);
        EXPECT_EQ(to_kansuji(QString::fromUtf8(c.arabic)).toStdString(), c.kanji);
    }
    const Case to_arabic[] = {
        {"2024年", "二〇二四年"},
        {"0", "零"},
        {"100年", "百年"},
        {"300000", "三十万"},
        {"令和1年", "令和元年"},
        // 元 is the first year only after an era name.
        {"元年", "元年"},
    };
    for (const Case &c : to_arabic) {
        SCOPED_TRACE(c.kanji);
        EXPECT_EQ(to_sanyosuji(QString::fromUtf8(c.kanji)).toStdString(), c.arabic);
    }
}

std::vector<std::string> rows_of(const QString &form)
{
    std::vector<std::string> rows;
    for (const QString &row : form.split(u'\n'))
        rows.push_back(row.toStdString());
    return rows;
}

// In a box a date in kanji numerals stands one character per row, where
// digits stand in pairs.
TEST(Kansuji, VerticalRowsOfKanjiDates)
{
    const struct {
        const char *date;
        std::vector<std::string> rows;
    } cases[] = {
        {"昭和十年五月三日", {"昭", "和", "十", "年", "五", "月", "三", "日"}},
        {"平成元年一月八日", {"平", "成", "元", "年", "一", "月", "八", "日"}},
        {"令和六年十二月三十一日",
         {"令", "和", "六", "年", "十", "二", "月", "三", "十", "一", "日"}},
        {"千九百三十五年", {"千", "九", "百", "三", "十", "五", "年"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(rows_of(tatedatestr(QString::fromUtf8(c.date))), c.rows);
    }
    EXPECT_EQ(rows_of(tatedatestr(to_sanyosuji(QStringLiteral("令和六年十二月三十一日")))),
              (std::vector<std::string>{"令", "和", "6", "年", "12", "月", "31", "日"}));
}

} // namespace

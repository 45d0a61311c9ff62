/*
 * Checks three functions that lay Japanese text out vertically by comparing their output, row by
 * row, with tables of expected rows. An input goes in as UTF-8, is converted, and is split at its
 * newlines by rows_of. zentategaki packs several input lines into one form whose columns read from
 * the right, while memotatenaka returns one form per input line. SCOPED_TRACE adds the input to a
 * failure message, since the loops go on after a mismatch.
 */
#include "chart/vertical_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

struct Case {
    const char *input;
    std::vector<std::string> rows;
};

// Rows of a vertical form, so that a failure shows which row differs.
std::vector<std::string> rows_of(const QString &form)
{
    // QString::split keeps empty parts, so an empty form gives one empty row rather than no rows;
    // the tables expect {""} for it.
    std::vector<std::string> rows;
    for (const QString &row : form.split(u'\n'))
        rows.push_back(row.toStdString());
    return rows;
}

TEST(Zentategaki, WritesEachLineAsAColumnFromRightToLeft)
{
    // The second entry shows the order: the first line 長男 becomes the right-hand column, so row
    // one is 養 then 長 and row two is 子 then 男.
    const Case cases[] = {
        {"長男", {"長", "男"}},
        {"長男\n養子", {"養長", "子男"}},
        // Shorter lines are padded at the bottom with ideographic spaces.
        {"長男\n子", {"子長", "　男"}},
        {"  長男\n", {"長", "男"}},
        {"", {""}},
        // A kanji outside the basic plane stays whole.
        {"𠮷\n田", {"田𠮷"}},
        {"ａb1", {"ａ", "ｂ", "１"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(rows_of(zentategaki(QString::fromUtf8(c.input))), c.rows);
    }
}

TEST(Zentategaki, TurnsDashesVerticalUnlessAYenSignAsksForOne)
{
    const Case cases[] = {
        {"ケーキ", {"ケ", "｜", "キ"}},
        {"一郎", {"｜", "郎"}},
        {"￥一郎", {"一", "郎"}},
        {"ケ￥ーキ", {"ケ", "一", "キ"}},
        {"2-1", {"２", "－", "１"}},
        {"a|b‐c｜", {"ａ", "｜", "ｂ", "｜", "ｃ", "｜"}},
        // Half-width kana are widened first, so their long-vowel mark turns too.
        {"ｹｰｷ", {"ケ", "｜", "キ"}},
        {"ｶﾞｰﾄﾞ", {"ガ", "｜", "ド"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(rows_of(zentategaki(QString::fromUtf8(c.input))), c.rows);
    }
}

TEST(Tatedatestr, KeepsDigitsHalfWidthInPairs)
{
    const Case cases[] = {
        {"昭和10年5月3日", {"昭", "和", "10", "年", "5", "月", "3", "日"}},
        {"1985.4.12", {"19", "85", "．", "4", "．", "12"}},
        {"123", {"12", "3"}},
        {"", {""}},
        {" 平成１２年 ", {"平", "成", "12", "年"}},
        {"令和元年ｶﾞ", {"令", "和", "元", "年", "ガ"}},
        {"𠮷12", {"𠮷", "12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(rows_of(tatedatestr(QString::fromUtf8(c.input))), c.rows);
    }
}

struct MemoCase {
    const char *input;
    std::vector<std::vector<std::string>> columns;
};

TEST(Memotatenaka, WritesOneColumnPerLineSwitchingAtMarkers)
{
    // Outside markers digits stay half-width and a pair shares one row, as 56 does; between
    // markers each digit is full-width in a row of its own, so ##12 gives １ and ２. The markers
    // themselves leave no row, and a line holding nothing else still yields a column with one
    // empty row.
    const MemoCase cases[] = {
        {"東京都\n千代田区1-2", {{"東", "京", "都"}, {"千", "代", "田", "区", "1", "－", "2"}}},
        {"1丁目##12##番地", {{"1", "丁", "目", "１", "２", "番", "地"}}},
        // Full-width markers count as markers.
        {"1丁目＃＃12＃＃番地", {{"1", "丁", "目", "１", "２", "番", "地"}}},
        {"山田　太郎", {{"山", "田", "　", "太", "郎"}}},
        // An open marker carries over to the following lines.
        {"A##\nBC", {{"Ａ"}, {"Ｂ", "Ｃ"}}},
        {"##\nBC", {{""}, {"Ｂ", "Ｃ"}}},
        {"##12\n34##56", {{"１", "２"}, {"３", "４", "56"}}},
        {"####12", {{"12"}}},
        {"", {{""}}},
    };
    for (const MemoCase &c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<std::vector<std::string>> columns;
        for (const QString &column : memotatenaka(QString::fromUtf8(c.input)))
            columns.push_back(rows_of(column));
        EXPECT_EQ(columns, c.columns);
    }
}

} // namespace

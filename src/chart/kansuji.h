#pragma once

#include <QString>

// Numbers in dates written with kanji numerals, as in documents handed to a
// registry office, and back.

// Writes every run of digits (half- or full-width) as a kanji numeral: 10 as
// 十, 23 as 二十三, 1935 as 千九百三十五, 0 as 〇. The year 1 right after an era
// name (平成1年) becomes 元 (平成元年). Everything else stays as it is.
QString to_kansuji(const QString &text);

// Writes every kanji numeral as half-width digits: 十二 as 12, 千九百三十五 as
// 1935, 二〇二四 (digit by digit) as 2024, and 元 of an era's first year as 1.
// Era names are left alone, also those holding a numeral (万延, 元治).
QString to_sanyosuji(const QString &text);

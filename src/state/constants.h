#pragma once

#include <QString>

// The program's fixed values: colours, text sizes and layout, the paste
// options and diagonal kinds, and the version texts.
namespace constants
{

// Colours: the background of a box in the default looks, the default
// colour of texts and lines, and the highlights of an item whose looks
// dialog is open, of a picked line end and of a memo waiting to be linked.
inline const QString kucolor = QStringLiteral("#E4E4E4");
inline const QString defcolor = QStringLiteral("black");
inline const QString now_style_color = QStringLiteral("lightblue");
inline const QString now_edit_color = QStringLiteral("orange");
inline const QString now_boxmemo_color = QStringLiteral("#66cccc");

// Text sizes and layout
inline constexpr int size_na = 12;
inline constexpr int size_da = 10;
inline constexpr int size_ad = 8;
inline constexpr int size_me = 8;
inline constexpr int fntsp = 3;
inline constexpr int dpi = 96;
inline constexpr int ppi = 72;

// Paste options and diagonal kinds
inline constexpr int with_style = 1;
inline constexpr int no_style = 2;
inline constexpr int only_style = 3;
inline constexpr int no_diag = 0;
inline constexpr int l_diag = 1;
inline constexpr int r_diag = 2;
inline constexpr int both_diag = 3;

// Version texts
inline const QString version = QStringLiteral("kinbox_svg  0.7.02.08");
inline const QString homepage =
    QStringLiteral("ｈｔｔｐｓ：／／ｗｗｗ．ｅｘａｍｐｌｅ．ｏｒｇ／ｋｉｎｂｏｘ／");
inline const QString mailaddr = QStringLiteral("ｋｉｎｂｏｘ＠ｅｘａｍｐｌｅ．ｏｒｇ");

} // namespace constants

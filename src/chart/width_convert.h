#pragma once

#include <QFlags>
#include <QString>

// Character classes of the full-width/half-width converter:
// - letters: printable ASCII other than the digits, and the space (U+0020 <-> U+3000);
// - digits: "0" to "9" (U+FF10 to U+FF19);
// - kana: half-width katakana and Japanese punctuation (U+FF61 to U+FF9F).
enum class WidthClass { letters = 0x1, digits = 0x2, kana = 0x4 };
Q_DECLARE_FLAGS(WidthClasses, WidthClass)
Q_DECLARE_OPERATORS_FOR_FLAGS(WidthClasses)

// Replaces every half-width character of the given classes (all three when
// the set is empty) by its full-width counterpart. A half-width kana followed
// by a half-width voiced or semi-voiced sound mark becomes one composed
// full-width kana (ｶﾞ -> ガ, ﾊﾟ -> パ, ｳﾞ -> ヴ).
QString to_fullwidth(const QString &text, WidthClasses classes = {});

// Replaces every full-width character of the given classes (all three when
// the set is empty) by its half-width counterpart, except the characters in
// `keep`. A voiced or semi-voiced full-width kana becomes two half-width
// characters (ガ -> ｶﾞ).
QString to_halfwidth(const QString &text, WidthClasses classes = {}, const QString &keep = {});

/*
 * Converts text between full-width and half-width forms, one UTF-16 unit at a time. ASCII forms
 * are shifted by a fixed offset, while kana go through a table that is indexed directly in one
 * direction and searched through a hash in the other. Voiced and semi-voiced kana need more, as
 * one full-width character stands for two half-width ones: Unicode normalization joins or splits
 * them. Characters outside the chosen classes pass through unchanged.
 */
#include "chart/width_convert.h"

#include <QHash>
#include <array>

namespace
{

constexpr char16_t halfwidth_kana_first = 0xFF61;
constexpr char16_t halfwidth_kana_last = 0xFF9F;
constexpr char16_t halfwidth_voiced_mark = 0xFF9E;
constexpr char16_t halfwidth_semivoiced_mark = 0xFF9F;
// Canonical normalization joins and splits kana with these combining marks, not with the
// half-width ones above, so the code translates between the two kinds.
constexpr char16_t combining_voiced_mark = 0x3099;
constexpr char16_t combining_semivoiced_mark = 0x309A;
constexpr char16_t ideographic_space = 0x3000;
// Full-width forms U+FF01..U+FF5E lie at a fixed distance from ASCII.
constexpr char16_t fullwidth_offset = 0xFEE0;

// Full-width counterparts of U+FF61..U+FF9F, in code order.
constexpr std::array<char16_t, halfwidth_kana_last - halfwidth_kana_first + 1> fullwidth_kana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

// Both converters call this first, so the class tests after it can take the set literally.
WidthClasses effective(WidthClasses classes)
{
    return classes ? classes
                   : WidthClasses(WidthClass::letters | WidthClass::digits | WidthClass::kana);
}

bool is_ascii_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool is_halfwidth_kana(char16_t c)
{
    return c >= halfwidth_kana_first && c <= halfwidth_kana_last;
}

// The reverse of fullwidth_kana, built on first use. ア has index 16, so it maps to U+FF61 + 16 =
// U+FF71.
const QHash<char16_t, char16_t> &halfwidth_kana_table()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> t;
        for (std::size_t i = 0; i < fullwidth_kana.size(); ++i)
            t.insert(fullwidth_kana[i], char16_t(halfwidth_kana_first + i));
        return t;
    }();
    return table;
}

// The composed kana of `base` with a combining sound mark, or 0 when the
// pair has no single character (such as ア with a voiced mark).
char16_t compose(QChar base, char16_t mark)
{
    const QString composed = (QString(base) + QChar(mark)).normalized(QString::NormalizationForm_C);
    // カ with the voiced mark composes to the single character ガ; a pair that stays two characters
    // long has no composed form.
    return composed.size() == 1 ? composed.at(0).unicode() : 0;
}

// The half-width form of a full-width kana or punctuation mark; a voiced or
// semi-voiced kana splits into its base and a half-width sound mark.
QString halfwidth_kana(QChar ch)
{
    const auto &table = halfwidth_kana_table();
    if (const auto it = table.constFind(ch.unicode()); it != table.constEnd())
        return QString(QChar(*it));
    const QString parts = QString(ch).normalized(QString::NormalizationForm_D);
    // ガ splits into カ and U+3099, giving U+FF76 and U+FF9E. Hiragana が splits as well, but its
    // base か is not in the table, so it is returned whole at the end.
    if (parts.size() == 2 && table.contains(parts.at(0).unicode())) {
        const char16_t mark = parts.at(1).unicode();
        if (mark == combining_voiced_mark || mark == combining_semivoiced_mark) {
            return QString(QChar(table.value(parts.at(0).unicode()))) +
                   QChar(mark == combining_voiced_mark ? halfwidth_voiced_mark
                                                       : halfwidth_semivoiced_mark);
        }
    }
    return QString(ch);
}

} // namespace

QString to_fullwidth(const QString &text, WidthClasses classes)
{
    classes = effective(classes);
    QString out;
    out.reserve(text.size());
    // Only a kana that was itself half-width takes the following sound mark,
    // so that a full-width kana typed before a stray mark is left as it is.
    bool composable = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // The flag is cleared for each character and set again only by a half-width kana, so a
        // mark joins only the character directly before it.
        const bool was_composable = composable;
        composable = false;
        // The space needs a branch of its own: the fixed offset would turn U+0020 into U+FF00
        // instead of U+3000.
        if (c == u' ' && classes.testFlag(WidthClass::letters)) {
            out += QChar(ideographic_space);
        } else if (c > u' ' && c <= u'~' && !is_ascii_digit(c) &&
                   classes.testFlag(WidthClass::letters)) {
            out += QChar(char16_t(c + fullwidth_offset));
        } else if (is_ascii_digit(c) && classes.testFlag(WidthClass::digits)) {
            out += QChar(char16_t(c + fullwidth_offset));
        } else if (is_halfwidth_kana(c) && classes.testFlag(WidthClass::kana)) {
            const bool mark = c == halfwidth_voiced_mark || c == halfwidth_semivoiced_mark;
            // was_composable implies that a kana has just been appended, so out.back() exists. In
            // ｱﾞ the pair does not compose, the result is 0 and the mark is appended as ゛.
            const char16_t composed =
                mark && was_composable
                    ? compose(out.back(), c == halfwidth_voiced_mark ? combining_voiced_mark
                                                                     : combining_semivoiced_mark)
                    : 0;
            if (composed) {
                out.back() = QChar(composed);
            } else {
                out += QChar(fullwidth_kana[c - halfwidth_kana_first]);
                // A mark never takes another mark: in ｶﾞﾞ the first makes ガ and the second stays a
                // separate ゛.
                composable = !mark;
            }
        } else {
            out += ch;
        }
    }
    return out;
}

QString to_halfwidth(const QString &text, WidthClasses classes, const QString &keep)
{
    classes = effective(classes);
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Tested before all conversions, so a kept character wins over its class.
        if (keep.contains(ch)) {
            out += ch;
        } else if (c == ideographic_space && classes.testFlag(WidthClass::letters)) {
            out += QChar(u' ');
        } else if (c >= u'！' && c <= u'～') {
            // Ａ is U+FF21, and less 0xFEE0 that is 0x41, A. The class is decided on the narrow
            // form, and the original character stays if that class was not asked for.
            const char16_t narrow = c - fullwidth_offset;
            const WidthClass cls =
                is_ascii_digit(narrow) ? WidthClass::digits : WidthClass::letters;
            out += classes.testFlag(cls) ? QChar(narrow) : ch;
        } else if (classes.testFlag(WidthClass::kana)) {
            // Sees every character not handled above, including plain ASCII and kana already
            // half-width; those have no table entry and come back as they are.
            out += halfwidth_kana(ch);
        } else {
            out += ch;
        }
    }
    return out;
}

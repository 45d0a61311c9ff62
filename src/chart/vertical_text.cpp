#include "chart/vertical_text.h"

#include "chart/width_convert.h"

#include <QList>
#include <algorithm>

namespace
{

constexpr char32_t vertical_bar = U'｜';
constexpr char32_t ideographic_space = U'\u3000';
const QString marker = QStringLiteral("##");

// Rows are built from code points, not UTF-16 units, so that a kanji outside
// the basic plane (such as 𠮷 in a name) stays one whole character per row.
QString from_code_point(char32_t cp)
{
    return QString::fromUcs4(&cp, 1);
}

bool is_ascii_digit(char32_t cp)
{
    return cp >= U'0' && cp <= U'9';
}

} // namespace

QString zentategaki(const QString &basestr)
{
    QString text = to_fullwidth(basestr.trimmed());
    // Long-vowel marks, hyphens and the kanji for one look like dashes, which
    // stand vertical in vertical writing.
    for (const char16_t dash : {u'ー', u'一', u'‐'})
        text.replace(QChar(dash), QChar(char16_t(vertical_bar)));
    // A yen sign written before one of them asks for a horizontal 一.
    text.replace(QStringLiteral("￥｜"), QStringLiteral("一"));

    QList<QList<uint>> lines;
    qsizetype longest = 0;
    for (const QString &line : text.split(u'\n')) {
        lines.prepend(line.toUcs4());
        longest = std::max(longest, lines.front().size());
    }
    QStringList rows;
    for (qsizetype i = 0; i < longest; ++i) {
        QString row;
        for (const QList<uint> &line : lines)
            row += from_code_point(i < line.size() ? line.at(i) : ideographic_space);
        rows << row;
    }
    return rows.join(u'\n');
}

QString tatedatestr(const QString &datestr)
{
    const QString text = to_halfwidth(to_fullwidth(datestr.trimmed()), WidthClass::digits);
    QString result;
    QString group;
    const auto flush = [&] {
        if (!group.isEmpty()) {
            result += u'\n' + group;
            group.clear();
        }
    };
    for (const uint cp : text.toUcs4()) {
        if (is_ascii_digit(cp)) {
            group += from_code_point(cp);
            if (group.size() == 2)
                flush();
        } else {
            flush();
            result += u'\n' + from_code_point(cp);
        }
    }
    flush();
    return result.trimmed();
}

QStringList memotatenaka(const QString &memostr)
{
    const QString text = to_halfwidth(memostr, WidthClass::letters | WidthClass::digits,
                                      QString(QChar(char16_t(ideographic_space))));
    // The switch runs through the whole text, so a marker left open at the
    // end of a line keeps the following lines in full width.
    bool full_width = false;
    const auto convert = [&](const QString &part) {
        return full_width ? zentategaki(part) : tatedatestr(part);
    };
    QStringList columns;
    for (const QString &line : text.split(u'\n')) {
        if (!line.contains(marker)) {
            columns << convert(line);
            continue;
        }
        QString column;
        qsizetype p = 0;
        while (p < line.size()) {
            const qsizetype found = line.indexOf(marker, p);
            if (found < 0) {
                column += u'\n' + convert(line.mid(p));
                break;
            }
            if (found > p)
                column += u'\n' + convert(line.mid(p, found - p));
            full_width = !full_width;
            p = found + marker.size();
        }
        columns << column.trimmed();
    }
    return columns;
}

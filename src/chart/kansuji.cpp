#include "chart/kansuji.h"

#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <optional>

namespace
{

const QString kanji_digits = QStringLiteral("〇一二三四五六七八九");
const QChar gan = u'元';
const QChar nen = u'年';

// Eras in which people on a chart may have been born or have died; their
// names are never read as numerals.
const QStringList &era_names()
{
    static const QStringList eras{
        QStringLiteral("嘉永"), QStringLiteral("安政"), QStringLiteral("万延"),
        QStringLiteral("文久"), QStringLiteral("元治"), QStringLiteral("慶応"),
        QStringLiteral("明治"), QStringLiteral("大正"), QStringLiteral("昭和"),
        QStringLiteral("平成"), QStringLiteral("令和")};
    return eras;
}

// The era name starting at `pos`, or an empty view.
QStringView era_at(const QString &text, qsizetype pos)
{
    for (const QString &era : era_names())
        if (QStringView(text).sliced(pos).startsWith(era))
            return QStringView(text).sliced(pos, era.size());
    return {};
}

// The value of a half- or full-width digit, or nothing.
std::optional<int> digit_value(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return std::nullopt;
}

// 1 to 9999 with the units 千, 百 and 十; a unit of one is written alone.
QString below_man(int value)
{
    static const QString units = QStringLiteral("千百十");
    static const int scales[] = {1000, 100, 10};
    QString out;
    for (int i = 0; i < 3; ++i) {
        const int d = value / scales[i] % 10;
        if (d > 1)
            out += kanji_digits[d];
        if (d > 0)
            out += units[i];
    }
    if (value % 10 > 0)
        out += kanji_digits[value % 10];
    return out;
}

// A run of digits as a kanji numeral. Numbers of more than eight digits are
// no dates: they are written digit by digit.
QString kanji_number(const QString &digits)
{
    QString significant = digits;
    while (significant.size() > 1 && significant.front() == u'0')
        significant.remove(0, 1);
    if (significant.size() > 8) {
        QString out;
        for (const QChar c : significant)
            out += kanji_digits[c.unicode() - u'0'];
        return out;
    }
    const int value = significant.toInt();
    if (value == 0)
        return QString(kanji_digits[0]);
    const int man = value / 10000, rest = value % 10000;
    return (man > 0 ? below_man(man) + QChar(u'万') : QString()) +
           (rest > 0 ? below_man(rest) : QString());
}

bool is_kanji_numeral(QChar c)
{
    return kanji_digits.contains(c) || c == u'零' || c == u'十' || c == u'百' || c == u'千' ||
           c == u'万';
}

int kanji_digit(QChar c)
{
    return c == u'零' ? 0 : int(kanji_digits.indexOf(c));
}

// A run of kanji numerals as a number in half-width digits: with units as a
// sum of tens, hundreds, thousands and ten thousands; without them digit by
// digit.
QString arabic_number(QStringView run)
{
    const bool has_units = std::any_of(run.begin(), run.end(), [](QChar c) {
        return c == u'十' || c == u'百' || c == u'千' || c == u'万';
    });
    if (!has_units) {
        QString out;
        for (const QChar c : run)
            out += QChar(u'0' + kanji_digit(c));
        return out;
    }
    long long total = 0, section = 0, pending = -1;
    for (const QChar c : run) {
        const int scale = c == u'十' ? 10 : c == u'百' ? 100 : c == u'千' ? 1000 : 0;
        if (c == u'万') {
            section += std::max(pending, 0LL);
            total += (section == 0 ? 1 : section) * 10000;
            section = 0;
            pending = -1;
        } else if (scale > 0) {
            section += (pending < 0 ? 1 : pending) * scale;
            pending = -1;
        } else {
            pending = std::max(pending, 0LL) * 10 + kanji_digit(c);
        }
    }
    return QString::number(total + section + std::max(pending, 0LL));
}

// Copies an era name at `pos` and the blanks after it; gives the position
// after them, or `pos` when no era starts there.
qsizetype copy_era(const QString &text, qsizetype pos, QString &out)
{
    const QStringView era = era_at(text, pos);
    if (era.isEmpty())
        return pos;
    out += era;
    pos += era.size();
    while (pos < text.size() && text[pos].isSpace())
        out += text[pos++];
    return pos;
}

} // namespace

QString to_kansuji(const QString &text)
{
    QString out;
    bool after_era = false;
    for (qsizetype pos = 0; pos < text.size();) {
        if (const qsizetype next = copy_era(text, pos, out); next != pos) {
            pos = next;
            after_era = true;
            continue;
        }
        if (!digit_value(text[pos])) {
            out += text[pos++];
            after_era = false;
            continue;
        }
        QString digits;
        while (pos < text.size() && digit_value(text[pos]))
            digits += QChar(u'0' + *digit_value(text[pos++]));
        const bool first_year =
            after_era && digits.toInt() == 1 && pos < text.size() && text[pos] == nen;
        out += first_year ? QString(gan) : kanji_number(digits);
        after_era = false;
    }
    return out;
}

QString to_sanyosuji(const QString &text)
{
    QString out;
    for (qsizetype pos = 0; pos < text.size();) {
        if (const qsizetype next = copy_era(text, pos, out); next != pos) {
            pos = next;
            if (pos + 1 < text.size() && text[pos] == gan && text[pos + 1] == nen) {
                out += u'1';
                ++pos;
            }
            continue;
        }
        if (!is_kanji_numeral(text[pos])) {
            out += text[pos++];
            continue;
        }
        const qsizetype start = pos;
        while (pos < text.size() && is_kanji_numeral(text[pos]) && era_at(text, pos).isEmpty())
            ++pos;
        out += arabic_number(QStringView(text).sliced(start, pos - start));
    }
    return out;
}

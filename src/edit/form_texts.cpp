/*
 * Builds default texts for the form: a title from the chart's boxes and a date in Japanese era
 * style.
 */
#include "edit/form_texts.h"

#include "chart/kinbox.h"

QString proposed_title(const Registry &kinboxlist)
{
    for (const KinboxEntry &entry : kinboxlist) {
        const auto *box = dynamic_cast<const Kinbox *>(entry.obj.get());
        if (!box || !box->zoku.contains(QStringLiteral("被相続人")))
            continue;
        QStringList lines = box->name.split(u'\n', Qt::SkipEmptyParts);
        for (QString &line : lines)
            line = line.trimmed();
        // Lines that held only blanks are empty after trimming and would leave double blanks in
        // the joined name.
        lines.removeAll(QString());
        // The first matching box decides: if it has no name, later boxes are not tried and the
        // plain title is used.
        if (lines.isEmpty())
            break;
        return QStringLiteral("被相続人 %1 法定相続情報").arg(lines.join(u' '));
    }
    return QStringLiteral("法定相続情報");
}

QString era_date(const QDate &date)
{
    struct Era {
        QDate start;
        const char16_t *name;
    };
    // Newest first, so the first era that began on or before the date is the right one.
    static const Era eras[] = {
        {QDate(2019, 5, 1), u"令和"},
        {QDate(1989, 1, 8), u"平成"},
        {QDate(1926, 12, 25), u"昭和"},
    };
    for (const Era &era : eras) {
        if (date < era.start)
            continue;
        // The starting year counts as 1: 2024 gives 2024 - 2019 + 1 = 6.
        const int year = date.year() - era.start.year() + 1;
        return QStringLiteral("%1%2年%3月%4日")
            .arg(QString::fromUtf16(era.name),
                 year == 1 ? QStringLiteral("元") : QString::number(year))
            .arg(date.month())
            .arg(date.day());
    }
    // Dates before the oldest era listed are written with the Western year.
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

#pragma once

#include <QString>
#include <QStringList>

// Tags that the chart gives to its canvas items. Every query by tag uses these
// names, so that the items drawn by one part are found by the others.
namespace tags
{

inline const QString kinbox = QStringLiteral("kinbox"); // every chart item
inline const QString box = QStringLiteral("box");       // box rectangle, texts, diagonals
inline const QString zoku = QStringLiteral("zoku");     // box text fields
inline const QString name = QStringLiteral("name");
inline const QString birth = QStringLiteral("birth");
inline const QString die = QStringLiteral("die");
inline const QString addr = QStringLiteral("addr");
inline const QString diag = QStringLiteral("diag");
inline const QString line = QStringLiteral("line");
inline const QString memo = QStringLiteral("memo");
inline const QString gridline = QStringLiteral("gridline");
inline const QString upleft = QStringLiteral("upleft"); // grid lines that take clicks
inline const QString upper = QStringLiteral("upper");   // a row's upper edge
inline const QString left = QStringLiteral("left");     // a column's left edge
inline const QString move = QStringLiteral("move");     // items of one row/column shift
inline const QString del = QStringLiteral("delete");    // every item before the sheet is cleared

// Tags naming the items of one object by its absolute id.
inline QString atrb(int absid)
{
    return QString::number(absid) + QStringLiteral("atrb");
}
inline QString diag_of(int absid)
{
    return QString::number(absid) + QStringLiteral("diag");
}
inline QString memo_of(int absid)
{
    return QString::number(absid) + QStringLiteral("memo");
}
inline QString boxmemo(int absid)
{
    return QString::number(absid) + QStringLiteral("boxmemo");
}

// The absolute id in an owner tag such as "12atrb" with that suffix, 0 when
// the tag is of another kind.
inline int id_in_tag(const QString &tag, QLatin1StringView suffix)
{
    if (!tag.endsWith(suffix))
        return 0;
    bool ok = false;
    const int id = tag.first(tag.size() - suffix.size()).toInt(&ok);
    return ok && id > 0 ? id : 0;
}

// The memo whose text carries these tags: the number of its third tag
// "{absid}memo"; 0 for any other item.
inline int memo_owner(const QStringList &itemtags)
{
    if (itemtags.size() < 3 || itemtags.at(1) != memo)
        return 0;
    return id_in_tag(itemtags.at(2), QLatin1StringView("memo"));
}

// The object that drew a text or diagonal with these tags: a box by the
// fourth tag "{absid}atrb" or "{absid}diag" of its texts and diagonals, a memo
// by its texts' third tag; 0 for any other item.
inline int owner_in_tags(const QStringList &itemtags)
{
    if (itemtags.size() >= 4 && itemtags.at(1) == box) {
        const QString &owner = itemtags.at(3);
        if (const int id = id_in_tag(owner, QLatin1StringView("atrb")))
            return id;
        return id_in_tag(owner, QLatin1StringView("diag"));
    }
    return memo_owner(itemtags);
}

} // namespace tags

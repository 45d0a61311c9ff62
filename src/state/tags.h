#pragma once

#include <QString>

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

} // namespace tags

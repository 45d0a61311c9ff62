/*
 * Converts between Qt lists and Value lists item by item, keeping order and length, so an empty
 * list stays empty. Only to_text_list() also takes something other than a list.
 */
#include "chart/kinbox_values.h"

QList<int> to_int_list(const Value &list)
{
    QList<int> numbers;
    numbers.reserve(qsizetype(list.items().size()));
    for (const Value &item : list.items())
        numbers.append(int(item.to_int()));
    return numbers;
}

QList<double> to_double_list(const Value &list)
{
    QList<double> numbers;
    numbers.reserve(qsizetype(list.items().size()));
    for (const Value &item : list.items())
        numbers.append(item.to_double());
    return numbers;
}

QStringList to_text_list(const Value &list)
{
    // A bare text is handled before items() is asked for: "abc" gives ["abc"] and "" gives []. A
    // list holding one empty text is different, and keeps it as [""].
    if (list.is_text())
        return list.as_text().isEmpty() ? QStringList() : QStringList{list.as_text()};
    QStringList texts;
    texts.reserve(qsizetype(list.items().size()));
    for (const Value &item : list.items())
        texts.append(item.as_text());
    return texts;
}

Value to_value(const QList<int> &numbers)
{
    ValueList items;
    for (const int n : numbers)
        items.emplace_back(n);
    return items;
}

Value to_value(const QList<double> &numbers)
{
    ValueList items;
    for (const double n : numbers)
        items.emplace_back(n);
    return items;
}

Value to_value(const QStringList &texts)
{
    ValueList items;
    for (const QString &text : texts)
        items.emplace_back(text);
    return items;
}

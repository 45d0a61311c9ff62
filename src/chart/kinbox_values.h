#pragma once

#include "io/value.h"

#include <QList>
#include <QStringList>

// Conversions between the box's fields and the values that its state,
// undo records and the style record hold.

QList<int> to_int_list(const Value &list);
QList<double> to_double_list(const Value &list);
// The texts of a list; a text counts as one column unless it is empty.
QStringList to_text_list(const Value &list);

Value to_value(const QList<int> &numbers);
Value to_value(const QList<double> &numbers);
Value to_value(const QStringList &texts);

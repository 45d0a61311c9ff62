#pragma once

#include <QString>
#include <QStringList>

// A vertical form is a text whose rows are separated by line feeds; each row
// is drawn as one horizontal text item, the rows stacked downwards. A column
// list holds one vertical form per input line, the rightmost column first.

// Writes a text of one or more lines in full width, one character of each
// line per row (the first line becomes the rightmost character of each row),
// with long-vowel marks, dashes and bars turned into vertical bars.
QString zentategaki(const QString &basestr);

// Writes a one-line text one full-width character per row, except that runs
// of digits stay half-width and are cut into pairs from the left.
QString tatedatestr(const QString &datestr);

// Writes each line of a text as one column by tatedatestr, switching to
// zentategaki between "##" markers; the switch carries across lines.
QStringList memotatenaka(const QString &memostr);

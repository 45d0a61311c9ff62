#pragma once

#include "io/value.h"

#include <QByteArray>
#include <QString>
#include <ostream>

// Bytes from hex pairs, with 'quoted' runs taken as they stand, so that a
// stream reads like its listing: h("63 '__main__\nKinbox\n' 71 00").
QByteArray h(const char *listing);

// A stream around the given body: header, body, end byte.
QByteArray stream(const QByteArray &body);

// Complete states as the chart code writes them, one per class.
ValueDict kinbox_state(int absid);
ValueDict setsuzoku_state(int absid);
ValueDict memotext_state(int absid);

// Readable failure messages: bytes in hex, texts as UTF-8.
void PrintTo(const QByteArray &bytes, std::ostream *os);
void PrintTo(const QString &text, std::ostream *os);

#pragma once

#include <QColor>
#include <QString>

// Turns a colour text as chart code writes it ("black", "#E4E4E4", "dark
// gray", "lightblue") into a Qt colour. Names may contain blanks and
// capitals, which are matched without them ("dark gray" is "darkgray"). The
// empty text is the invalid colour, meaning "nothing drawn"; an unknown name
// gives black.
QColor canvas_color(const QString &text);
// The same without the memory of the colours read before, which belongs to
// the event thread: for converters running on other threads, which keep
// what they read themselves.
QColor parse_canvas_color(const QString &text);

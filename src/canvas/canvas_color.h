#pragma once

#include <QColor>
#include <QString>

// Turns a colour text as chart code writes it ("black", "#E4E4E4", "dark
// gray", "lightblue") into a Qt colour. Names may contain blanks and
// capitals, which are matched without them ("dark gray" is "darkgray"). The
// empty text is the invalid colour, meaning "nothing drawn"; an unknown name
// gives black.
QColor canvas_color(const QString &text);

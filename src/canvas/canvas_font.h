#pragma once

#include <QFont>
#include <QString>

// A text item's font as chart code names it: family, size in points, weight
// and slant.
struct CanvasFont {
    QString family;
    int size = 12;
    bool bold = false;
    bool italic = false;

    bool operator==(const CanvasFont &) const = default;
};

// Sheet units (pixels) of the row height of a text of the given point size.
// The sheet is laid out for 96 dots per inch whatever the screen says.
int points_to_pixels(int points);

// The Qt font drawing a canvas text: its pixel size is points_to_pixels(size),
// so that a text is equally high on every screen.
QFont to_qfont(const CanvasFont &font);

#pragma once

#include "canvas/canvas.h"
#include "canvas/drawn_shape.h"

#include <cstdint>

class QGraphicsItem;

// One canvas item: its Tk-style state and the scene item drawing it.
struct Canvas::Item {
    enum class Kind { rectangle, line, text };

    Kind kind = Kind::rectangle;
    int id = 0;
    QList<double> coords;
    QString fill;
    QString outline;
    double width = 1;
    double activewidth = 0;
    QString activefill;
    QList<int> dash;
    CanvasFont font;
    QString text;
    QString anchor = QStringLiteral("center");
    QStringList tags;
    std::int64_t order = 0;            // stacking key, lowest first; also the scene's z value
    QGraphicsItem *graphics = nullptr; // owned by the scene

    QString type_name() const;
    // Whether the list has the length coordinates of this kind need.
    bool accepts_coords(const QList<double> &values) const;
    // Width and fill as drawn now: the active ones while under the pointer.
    double drawn_width(bool active) const;
    QString drawn_fill(bool active) const;
    DrawnShape shape(bool active) const;
    ItemOptions options() const;
    // Sets the fields that apply to the kind; the others are ignored.
    void configure(const ItemOptions &options);
    // Brings the scene item in line with the fields.
    void update_graphics(bool active);
};

#pragma once

#include "canvas/canvas.h"
#include "canvas/drawn_shape.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QVarLengthArray>
#include <cstdint>
#include <optional>

class QPainter;
class TextFont;
class TextFonts;

// One canvas item: its options, tags and coordinates, and how it is drawn now.
struct Canvas::Item {
    enum class Kind : std::uint8_t { rectangle, line, text };
    // Room for a rectangle's corners or a text's position without an
    // allocation of their own.
    using Coords = QVarLengthArray<double, 4>;

    Kind kind = Kind::rectangle;
    bool looks_active = false; // whether the look is the active one
    int id = 0;
    std::size_t order = 0; // place in the stacking order, lowest first
    Coords coords;
    QString fill;
    QString outline;
    double width = 1;
    double activewidth = 0;
    QString activefill;
    QList<int> dash;
    double double_gap = 0; // of a line drawn as two strokes, else 0
    int slashes = 0;
    TextFont *text_font = nullptr; // with the text's font
    QString text;
    QString anchor = QStringLiteral("center");
    QStringList tags;

    // The look, as update_look last made it: pen and brush of a rectangle
    // or line; colour and layout box of a text.
    QPen pen;
    QBrush brush;
    QColor text_color;
    QRectF text_box;

    TagIndex<Item>::Slots tag_slots;
    GridPlace grid_place;

    QString type_name() const;
    // Whether the list has the length coordinates of this kind need.
    bool accepts_coords(const QList<double> &values) const;
    void set_coords(const QList<double> &values);
    // Width and fill as drawn now: the active ones while under the pointer.
    double drawn_width() const;
    QString drawn_fill() const;
    // Whether a line is drawn as two strokes or with slashes across it.
    bool decorated() const { return double_gap > 0 || slashes > 0; }
    // The area drawn now.
    DrawnShape shape() const;
    // The closed box holding the drawn area; nothing when the item covers
    // none (a line of no length).
    std::optional<QRectF> bounds() const;
    // Where painting the item as last filed in the grid may leave pixels:
    // its bounds then, widened by what antialiasing and glyphs reaching out
    // of their boxes may add. Empty when it is filed nowhere.
    QRectF painted_area() const;
    ItemOptions options() const;
    // Sets the fields that apply to the kind; the others are ignored.
    void configure(const ItemOptions &options, TextFonts &fonts);
    // Brings the look in line with the fields.
    void update_look(bool active);
    // Paints the item as its look says; the painter is in sheet units.
    void paint(QPainter &painter) const;
};

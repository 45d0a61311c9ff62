#pragma once

#include "canvas/canvas.h"
#include "canvas/drawn_shape.h"
#include "canvas/shared_values.h"
#include "canvas/small_array.h"

#include <QColor>
#include <QPen>
#include <cstdint>
#include <optional>

class QPainter;
class TextFont;
class TextFonts;

// One canvas item: its options, tags and coordinates, and how it is drawn now.
// A large chart has hundreds of thousands of items, so an item is kept small:
// colour names, anchor and dash pattern are numbers of shared values, and the
// pens and colours drawing it are made when it is painted.
struct Canvas::Item {
    enum class Kind : std::uint8_t { rectangle, line, text };
    // Room for a rectangle's corners or a text's position without an
    // allocation of their own.
    using Coords = SmallArray<double, 4>;
    using Names = SharedValues<QString>;
    using Dashes = SharedValues<QList<int>>;

    // How a rectangle's outline or a line is stroked.
    struct Stroke {
        double width = 1;
        double activewidth = 0;
        double double_gap = 0; // of a line drawn as two strokes, else 0
        int slashes = 0;
    };
    // A text's font and its layout box, as update_look last made it; plain
    // fields, so that it can share its room with the stroke.
    struct TextLayout {
        TextFont *font;
        double left, top, width, height;
        QRectF box() const { return QRectF(left, top, width, height); }
        void set_box(const QRectF &box)
        {
            left = box.left();
            top = box.top();
            width = box.width();
            height = box.height();
        }
    };

    Kind kind = Kind::rectangle;
    bool looks_active = false; // whether the look is the active one
    // Whether the look draws an interior and an outline (of a rectangle).
    bool filled = false;
    bool outlined = false;
    int id = 0;
    std::uint32_t order = 0; // place in the stacking order, lowest first
    std::uint32_t fill_name = 0;
    std::uint32_t outline_name = 0;
    std::uint32_t activefill_name = 0;
    std::uint32_t anchor_name = 0;
    std::uint32_t dash_number = 0;
    GridPlace grid_place;
    Coords coords;
    // A text has no stroke and a rectangle or line no text layout: the kind
    // says which of the two the item holds (a text sets `layout` when made).
    union {
        Stroke stroke{};
        TextLayout layout;
    };
    QString text;
    // Where the item stands in the list of each of its tags, in the order it
    // was given them: the index names the tags.
    TagIndex<Item>::Slots tag_slots;

    const QString &fill() const { return Names::value(fill_name); }
    const QString &outline() const { return Names::value(outline_name); }
    const QString &activefill() const { return Names::value(activefill_name); }
    const QString &anchor() const { return Names::value(anchor_name); }
    const QList<int> &dash() const { return Dashes::value(dash_number); }
    void set_fill(const QString &name) { fill_name = Names::number_of(name); }
    void set_outline(const QString &name) { outline_name = Names::number_of(name); }

    QString type_name() const;
    // Whether the list has the length coordinates of this kind need.
    bool accepts_coords(const QList<double> &values) const;
    void set_coords(const QList<double> &values);
    // Width and fill as drawn now: the active ones while under the pointer.
    double drawn_width() const;
    const QString &drawn_fill() const;
    // The pen of a rectangle's outline or of a line, and the brush of a
    // rectangle's interior, as drawn now; the colour of a text.
    QPen pen() const;
    QBrush brush() const;
    QColor text_color() const;
    // Whether a line is drawn as two strokes or with slashes across it.
    bool decorated() const { return stroke.double_gap > 0 || stroke.slashes > 0; }
    // The area drawn now.
    DrawnShape shape() const;
    // The closed box holding the drawn area; nothing when the item covers
    // none (a line of no length).
    std::optional<QRectF> bounds() const;
    // Where painting the item as last filed in the grid may leave pixels:
    // its bounds then, widened by what antialiasing and glyphs reaching out
    // of their boxes may add. Empty when it is filed nowhere.
    QRectF painted_area() const;
    // The options but the tags, which the canvas's tag index holds.
    ItemOptions options() const;
    // Sets the fields that apply to the kind but the tags; the others are
    // ignored.
    void configure(const ItemOptions &options, TextFonts &fonts);
    // Brings the look in line with the fields.
    void update_look(bool active);
    // Paints the item as its look says; the painter is in sheet units.
    void paint(QPainter &painter) const;
};

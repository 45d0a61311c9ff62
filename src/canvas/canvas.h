#pragma once

#include "canvas/binding_table.h"
#include "canvas/canvas_event.h"
#include "canvas/id_table.h"
#include "canvas/item_options.h"
#include "canvas/object_pool.h"
#include "canvas/spatial_grid.h"
#include "canvas/tag_index.h"
#include "canvas/tag_or_id.h"
#include "canvas/text_metrics.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QGraphicsScene;
class QPainter;

// How an item is drawn now: the pen and brush of a rectangle or line, the
// font and colour of a text, and the box of its drawn area (of a text, its
// layout box).
struct DrawnLook {
    QPen pen;
    QBrush brush;
    QFont font;
    QColor color;
    QRectF box;
};

// A structured-graphics canvas over a QGraphicsScene: rectangle, line and
// text items with ids from 1 upwards that are never reused, ordered tag
// lists, queries on the drawn area, and bindings per item, per tag and for the whole canvas. Scene
// coordinates are sheet units. Every call naming items takes an id or a tag;
// calls reading one item use the lowest matching item in stacking order.
//
// The items are not scene items: a chart has hundreds of thousands of them
// (a text item per character), more than the scene's own item index can take
// in reasonable time. The scene paints them from the canvas's own index.
class Canvas
{
  public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QGraphicsScene *scene() const { return scene_.get(); }
    // Paints the items that may reach into the area, in stacking order.
    void paint(QPainter &painter, const QRectF &area) const;

    // Creation; each returns the new item's id. A line takes a flat list of
    // at least two points x0, y0, x1, y1, ...; fewer points create nothing
    // and give 0.
    int create_rectangle(double x1, double y1, double x2, double y2,
                         const ItemOptions &options = {});
    int create_line(const QList<double> &points, const ItemOptions &options = {});
    int create_text(double x, double y, const ItemOptions &options = {});

    void itemconfigure(const TagOrId &target, const ItemOptions &options);
    ItemOptions itemcget(const TagOrId &target) const;
    // The look of the (lowest matching) item; empty when none matches.
    DrawnLook drawn_look(const TagOrId &target) const;

    // "rectangle", "line", "text", or "" when no item matches.
    QString type(const TagOrId &target) const;
    bool exists(const TagOrId &target) const;

    // Queries; results are ids in stacking order, lowest first.
    QList<int> find_all() const;
    QList<int> find_withtag(const TagOrId &target) const;
    QList<int> find_overlapping(double x1, double y1, double x2, double y2) const;
    QList<int> find_enclosed(double x1, double y1, double x2, double y2) const;
    // The topmost item whose drawn area lies within halo of the point, 0 when
    // none does. A negative halo sets no limit: the nearest item, the topmost
    // of equally near ones, 0 only on an empty canvas.
    int find_closest(double x, double y, double halo = -1) const;

    // Union of the drawn areas (outline and line width included) rounded
    // outwards to whole units: {x1, y1, x2, y2}, or empty when nothing matches.
    QList<double> bbox(const TagOrId &target) const;

    QList<double> coords(const TagOrId &target) const;
    // Replaces the coordinates of every matching item; a list of the wrong
    // length for an item's kind leaves it unchanged.
    void coords(const TagOrId &target, const QList<double> &values);
    void move(const TagOrId &target, double dx, double dy);
    void delete_(const TagOrId &target);

    void addtag(const QString &tag, const TagOrId &target);
    void dtag(const TagOrId &target, const QString &tag);
    QStringList gettags(const TagOrId &target) const;

    // Moves every matching item just below the lowest item of below_this (to
    // the bottom without it), keeping their relative order.
    void tag_lower(const TagOrId &target);
    void tag_lower(const TagOrId &target, const TagOrId &below_this);
    // Moves every matching item just above the topmost item of above_this (to
    // the top without it), keeping their relative order.
    void tag_raise(const TagOrId &target);
    void tag_raise(const TagOrId &target, const TagOrId &above_this);

    void set_scrollregion(double x1, double y1, double x2, double y2);
    QRectF scrollregion() const;

    // Bindings. Handlers of one item run before the canvas-wide handlers; of
    // an item, those bound to "all" first, then those of each of its tags in
    // tag order, then those bound to its id; each group in binding order. A
    // binding to a tag holds for the items carrying the tag at event time.
    BindingHandle bind(const TagOrId &target, CanvasPattern pattern, CanvasHandler handler);
    BindingHandle bind_canvas(CanvasPattern pattern, CanvasHandler handler);
    // Removes exactly that binding; unknown handles are ignored.
    void unbind(BindingHandle handle);
    // Removes every binding of the target to the pattern, so that the next
    // binding replaces the previous one.
    void unbind(const TagOrId &target, CanvasPattern pattern);
    // A canvas drawn only to be written out is never shown and takes no
    // events: from now on it keeps no bindings, of which a large chart makes
    // tens of thousands. Binding then gives the handle 0, which names none.
    void keep_no_bindings() { keeps_bindings_ = false; }
    // Nor is it asked where items lie but perhaps once at the end (painting
    // its pages): from now on items are filed in the area index only when
    // something first asks, all at once, instead of as each is drawn.
    void defer_area_index() { area_indexed_ = false; }

    // The item under the pointer, 0 when none.
    int current_item() const { return current_; }
    // An item whose drawn area lies within 1 unit of the pointer is under
    // it; a view showing the sheet scaled down widens that to `units` when
    // they are more.
    void set_pointer_reach(double units) { pointer_reach_ = units; }

    // Pointer input in sheet coordinates, fed by CanvasView (and usable
    // directly). A press picks the item under the pointer and grabs it until
    // the last button is released. A press with no other button held always
    // picks anew: a modal dialog opened by a handler swallows the release, and
    // the next press must not go to the item grabbed before it.
    void pointer_press(QPointF pos, QPoint global, int button, Qt::KeyboardModifiers modifiers,
                       bool double_click, bool other_buttons_held = false);
    void pointer_motion(QPointF pos, QPoint global, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers);
    void pointer_release(QPointF pos, QPoint global, int button, Qt::MouseButtons buttons_left,
                         Qt::KeyboardModifiers modifiers);
    void pointer_left();

    // One item as the canvas holds it (canvas_item.h), for the converters
    // of the canvas folder that read every item.
    struct Item;
    // Calls `visit` with every item in stacking order, lowest first.
    template <class Visit> void for_each_item(Visit &&visit) const
    {
        for_each_item(0, stack_.size(), visit);
    }
    // The places in the stacking order, those of deleted items included,
    // so that the order can be taken in parts.
    std::size_t stacking_places() const { return stack_.size(); }
    // Calls `visit` with the items at the places from `first` up to `last`
    // in stacking order.
    template <class Visit>
    void for_each_item(std::size_t first, std::size_t last, Visit &&visit) const
    {
        for (std::size_t place = first; place < last; ++place)
            if (const Item *it = stack_[place])
                visit(*it);
    }

  private:
    Item *new_item(int kind);
    int add_item(Item *item, const ItemOptions &options);
    Item *item(int id) const;
    // Every item in stacking order.
    std::vector<Item *> stacking() const;
    std::vector<Item *> matching(const TagOrId &target) const;
    bool active(const Item &item) const;
    void refresh(Item &item);
    // Has the area painted anew once control is back in the event loop.
    void repaint(const QRectF &area);
    std::vector<Item *> near(const QRectF &area) const;
    // Files the item in the area index and keeps how far its paint may
    // reach beyond its bounds; gives the area it paints.
    QRectF index_area(Item &item) const;
    void clear();
    void renumber(std::vector<Item *> order);
    Item *below(std::size_t place) const;
    void relink(const std::vector<Item *> &moved, Item *after);
    int topmost_within(QPointF pos, double halo) const;

    void pick(const CanvasEvent &event);
    void change_current(int id, const CanvasEvent &event);
    void enter_canvas(const CanvasEvent &event);
    void deliver(int id, CanvasPattern pattern, bool double_click, CanvasEvent event);
    void run_item_handlers(int id, CanvasPattern pattern, bool double_click,
                           const CanvasEvent &event);
    void run_canvas_handlers(CanvasPattern pattern, bool double_click, const CanvasEvent &event);
    CanvasEvent make_event(QPointF pos, QPoint global, int button, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<QGraphicsScene> scene_;
    ObjectPool<Item> pool_;
    IdTable<Item> items_;
    std::vector<Item *> stack_; // stacking order, lowest first; null where deleted
    std::size_t holes_ = 0;     // nulls in stack_
    TagIndex<Item> tag_index_;
    // Filled as items are drawn, or at the first question where a canvas
    // defers it, which may be a question asked of a constant canvas.
    mutable SpatialGrid<Item> grid_;
    mutable bool area_indexed_ = true;
    TextFonts fonts_;
    mutable double paint_margin_ = 0; // how far any item's paint reaches beyond its bounds
    QRectF to_repaint_;
    bool repaint_posted_ = false;
    int next_id_ = 1;
    BindingTable bindings_;
    bool keeps_bindings_ = true;
    int current_ = 0;
    double pointer_reach_ = 0;
    int grabbed_ = 0;
    bool grabbing_ = false;
    bool pointer_inside_ = false;
    QPointF last_pos_; // where the pointer was last seen, for leave events
    QPoint last_global_;
};

#include "canvas/canvas.h"

#include "canvas/canvas_item.h"
#include "canvas/canvas_text_item.h"

#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

Canvas::Canvas() : scene_(std::make_unique<QGraphicsScene>()) {}

Canvas::~Canvas() = default;

int Canvas::add_item(std::unique_ptr<Item> item, const ItemOptions &options)
{
    Item &it = *item;
    it.id = next_id_++;
    it.configure(options);
    scene_->addItem(it.graphics);
    it.graphics->setZValue(order_.empty() ? 0.0 : order_.back()->graphics->zValue() + 1);
    order_.push_back(&it);
    items_[it.id] = std::move(item);
    refresh(it);
    return it.id;
}

int Canvas::create_rectangle(double x1, double y1, double x2, double y2, const ItemOptions &options)
{
    auto item = std::make_unique<Item>();
    item->kind = Item::Kind::rectangle;
    item->coords = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    item->outline = QStringLiteral("black");
    item->graphics = new QGraphicsRectItem;
    return add_item(std::move(item), options);
}

int Canvas::create_line(const QList<double> &points, const ItemOptions &options)
{
    if (points.size() < 4 || points.size() % 2 != 0)
        return 0;
    auto item = std::make_unique<Item>();
    item->kind = Item::Kind::line;
    item->coords = points;
    item->fill = QStringLiteral("black");
    item->graphics = new QGraphicsPathItem;
    return add_item(std::move(item), options);
}

int Canvas::create_text(double x, double y, const ItemOptions &options)
{
    auto item = std::make_unique<Item>();
    item->kind = Item::Kind::text;
    item->coords = {x, y};
    item->fill = QStringLiteral("black");
    item->graphics = new CanvasTextItem;
    return add_item(std::move(item), options);
}

Canvas::Item *Canvas::item(int id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

bool Canvas::matches(const Item &item, const TagOrId &target) const
{
    if (target.is_id())
        return item.id == target.id();
    if (target.tag() == u"all")
        return true;
    if (target.tag() == u"current")
        return item.id == current_;
    return item.tags.contains(target.tag());
}

std::vector<Canvas::Item *> Canvas::matching(const TagOrId &target) const
{
    if (target.is_id()) {
        Item *it = item(target.id());
        return it ? std::vector<Item *>{it} : std::vector<Item *>{};
    }
    std::vector<Item *> result;
    for (Item *it : order_)
        if (matches(*it, target))
            result.push_back(it);
    return result;
}

QGraphicsItem *Canvas::graphics(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? nullptr : found.front()->graphics;
}

void Canvas::refresh(Item &item)
{
    item.update_graphics(active(item));
}

void Canvas::itemconfigure(const TagOrId &target, const ItemOptions &options)
{
    for (Item *it : matching(target)) {
        it->configure(options);
        refresh(*it);
    }
}

ItemOptions Canvas::itemcget(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? ItemOptions{} : found.front()->options();
}

QString Canvas::type(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? QString() : found.front()->type_name();
}

bool Canvas::exists(const TagOrId &target) const
{
    return !matching(target).empty();
}

QList<int> Canvas::find_all() const
{
    QList<int> ids;
    for (const Item *it : order_)
        ids.append(it->id);
    return ids;
}

QList<int> Canvas::find_withtag(const TagOrId &target) const
{
    QList<int> ids;
    for (const Item *it : matching(target))
        ids.append(it->id);
    return ids;
}

QList<int> Canvas::find_overlapping(double x1, double y1, double x2, double y2) const
{
    QRectF area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QList<int> ids;
    for (const Item *it : order_)
        if (it->shape(active(*it)).overlaps(area))
            ids.append(it->id);
    return ids;
}

QList<int> Canvas::find_enclosed(double x1, double y1, double x2, double y2) const
{
    QRectF area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QList<int> ids;
    for (const Item *it : order_)
        if (it->shape(active(*it)).enclosed_by(area))
            ids.append(it->id);
    return ids;
}

int Canvas::topmost_within(QPointF pos, double halo) const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->shape(active(**it)).distance_to(pos) <= halo)
            return (*it)->id;
    return 0;
}

int Canvas::find_closest(double x, double y, double halo) const
{
    if (halo >= 0)
        return topmost_within(QPointF(x, y), halo);
    int best = 0;
    double best_distance = std::numeric_limits<double>::infinity();
    for (const Item *it : order_) {
        double d = it->shape(active(*it)).distance_to(QPointF(x, y));
        if (d <= best_distance && std::isfinite(d)) {
            best = it->id;
            best_distance = d;
        }
    }
    return best;
}

QList<double> Canvas::bbox(const TagOrId &target) const
{
    QRectF extent;
    for (const Item *it : matching(target)) {
        DrawnShape shape = it->shape(active(*it));
        if (shape.empty())
            continue;
        QRectF r = shape.extent();
        extent = extent.isNull() ? r : extent.united(r);
    }
    if (extent.isNull())
        return {};
    return {std::floor(extent.left()), std::floor(extent.top()), std::ceil(extent.right()),
            std::ceil(extent.bottom())};
}

QList<double> Canvas::coords(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? QList<double>() : found.front()->coords;
}

void Canvas::coords(const TagOrId &target, const QList<double> &values)
{
    for (Item *it : matching(target)) {
        if (!it->accepts_coords(values))
            continue;
        it->coords = values;
        if (it->kind == Item::Kind::rectangle)
            it->coords = {std::min(values[0], values[2]), std::min(values[1], values[3]),
                          std::max(values[0], values[2]), std::max(values[1], values[3])};
        refresh(*it);
    }
}

void Canvas::move(const TagOrId &target, double dx, double dy)
{
    for (Item *it : matching(target)) {
        for (qsizetype i = 0; i + 1 < it->coords.size(); i += 2) {
            it->coords[i] += dx;
            it->coords[i + 1] += dy;
        }
        refresh(*it);
    }
}

void Canvas::delete_(const TagOrId &target)
{
    for (Item *it : matching(target)) {
        int id = it->id;
        std::erase_if(bindings_, [id](const Binding &b) {
            return !b.canvas_wide && b.target.is_id() && b.target.id() == id;
        });
        if (current_ == id)
            current_ = 0;
        std::erase(order_, it);
        scene_->removeItem(it->graphics);
        delete it->graphics;
        items_.erase(id);
    }
}

void Canvas::addtag(const QString &tag, const TagOrId &target)
{
    for (Item *it : matching(target))
        if (!it->tags.contains(tag))
            it->tags.append(tag);
}

void Canvas::dtag(const TagOrId &target, const QString &tag)
{
    for (Item *it : matching(target))
        it->tags.removeAll(tag);
}

QStringList Canvas::gettags(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? QStringList() : found.front()->tags;
}

void Canvas::restack()
{
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i]->graphics->setZValue(double(i));
}

// Puts the moved items, in their present order, right after `after` (at the
// bottom when null). When `after` is itself moved, the nearest unmoved item
// below it takes its place, as Tk does.
void Canvas::relink(const std::vector<Item *> &moved, Item *after)
{
    if (moved.empty())
        return;
    const std::unordered_set<Item *> moving(moved.begin(), moved.end());
    auto is_moved = [&](Item *it) { return moving.contains(it); };
    if (after && is_moved(after)) {
        auto pos = std::find(order_.begin(), order_.end(), after);
        after = nullptr;
        while (pos != order_.begin()) {
            --pos;
            if (!is_moved(*pos)) {
                after = *pos;
                break;
            }
        }
    }
    std::erase_if(order_, is_moved);
    auto insert_at = after ? std::find(order_.begin(), order_.end(), after) + 1 : order_.begin();
    order_.insert(insert_at, moved.begin(), moved.end());
    restack();
}

void Canvas::tag_lower(const TagOrId &target)
{
    relink(matching(target), nullptr);
}

void Canvas::tag_lower(const TagOrId &target, const TagOrId &below_this)
{
    auto reference = matching(below_this);
    if (reference.empty())
        return;
    auto pos = std::find(order_.begin(), order_.end(), reference.front());
    relink(matching(target), pos == order_.begin() ? nullptr : *(pos - 1));
}

void Canvas::tag_raise(const TagOrId &target)
{
    relink(matching(target), order_.empty() ? nullptr : order_.back());
}

void Canvas::tag_raise(const TagOrId &target, const TagOrId &above_this)
{
    auto reference = matching(above_this);
    if (reference.empty())
        return;
    relink(matching(target), reference.back());
}

void Canvas::set_scrollregion(double x1, double y1, double x2, double y2)
{
    scene_->setSceneRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

QRectF Canvas::scrollregion() const
{
    return scene_->sceneRect();
}

bool Canvas::active(const Item &item) const
{
    return item.id == current_;
}

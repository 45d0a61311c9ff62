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

namespace
{

// Gap between the stacking keys of items created one after the other, room
// for items lowered or raised in between before the keys must be renumbered.
// Keys stay far below 2^53, so the scene's z values hold them exactly.
constexpr std::int64_t order_step = std::int64_t(1) << 16;
constexpr std::int64_t max_order = std::int64_t(1) << 52;

// Slack added to the area a nearness query looks in, so that rounding in the
// exact distance test cannot find an item the prefilter left out.
constexpr double near_slack = 1e-6;

} // namespace

Canvas::Canvas() : scene_(std::make_unique<QGraphicsScene>()) {}

Canvas::~Canvas() = default;

int Canvas::add_item(std::unique_ptr<Item> item, const ItemOptions &options)
{
    Item &it = *item;
    it.id = next_id_++;
    it.configure(options);
    if (it.graphics->scene())
        it.graphics->setVisible(true);
    else
        scene_->addItem(it.graphics);
    if (!order_.empty() && order_.rbegin()->first >= max_order)
        renumber(matching(QStringLiteral("all")));
    it.order = order_.empty() ? 0 : order_.rbegin()->first + order_step;
    it.graphics->setZValue(double(it.order));
    order_.emplace(it.order, &it);
    tag_index_.add(&it, it.tags);
    items_[it.id] = std::move(item);
    refresh(it);
    return it.id;
}

// A deleted item's scene item is hidden and kept for the next item of its
// kind: QGraphicsScene renumbers all its items on the first insertion after
// a removal, which made redrawing a chart box by box quadratic.
template <class Graphics> QGraphicsItem *Canvas::reuse(int kind)
{
    auto &spare = spare_[kind];
    if (spare.empty())
        return new Graphics;
    QGraphicsItem *graphics = spare.back();
    spare.pop_back();
    return graphics;
}

int Canvas::create_rectangle(double x1, double y1, double x2, double y2, const ItemOptions &options)
{
    auto item = std::make_unique<Item>();
    item->kind = Item::Kind::rectangle;
    item->coords = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    item->outline = QStringLiteral("black");
    item->graphics = reuse<QGraphicsRectItem>(int(item->kind));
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
    item->graphics = reuse<QGraphicsPathItem>(int(item->kind));
    return add_item(std::move(item), options);
}

int Canvas::create_text(double x, double y, const ItemOptions &options)
{
    auto item = std::make_unique<Item>();
    item->kind = Item::Kind::text;
    item->coords = {x, y};
    item->fill = QStringLiteral("black");
    item->graphics = reuse<CanvasTextItem>(int(item->kind));
    return add_item(std::move(item), options);
}

Canvas::Item *Canvas::item(int id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

namespace
{

template <class Item> void sort_by_stacking(std::vector<Item *> &items)
{
    std::sort(items.begin(), items.end(),
              [](const Item *a, const Item *b) { return a->order < b->order; });
}

} // namespace

std::vector<Canvas::Item *> Canvas::matching(const TagOrId &target) const
{
    auto single = [](Item *it) { return it ? std::vector<Item *>{it} : std::vector<Item *>{}; };
    if (target.is_id())
        return single(item(target.id()));
    if (target.tag() == u"all") {
        std::vector<Item *> result;
        result.reserve(order_.size());
        for (const auto &[key, it] : order_)
            result.push_back(it);
        return result;
    }
    if (target.tag() == u"current")
        return single(item(current_));
    const auto *carrying = tag_index_.carrying(target.tag());
    if (!carrying)
        return {};
    std::vector<Item *> result(carrying->begin(), carrying->end());
    sort_by_stacking(result);
    return result;
}

// The items whose drawn area may meet the area, in stacking order: those the
// grid offers, or every item when the area is too large for it to help.
std::vector<Canvas::Item *> Canvas::near(const QRectF &area) const
{
    auto found = grid_.candidates(area);
    if (!found)
        return matching(QStringLiteral("all"));
    sort_by_stacking(*found);
    return std::move(*found);
}

QGraphicsItem *Canvas::graphics(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? nullptr : found.front()->graphics;
}

void Canvas::refresh(Item &item)
{
    item.update_graphics(active(item));
    grid_.place(&item, item.shape(active(item)).bounds());
}

void Canvas::itemconfigure(const TagOrId &target, const ItemOptions &options)
{
    for (Item *it : matching(target)) {
        if (options.tags)
            tag_index_.remove(it, it->tags);
        it->configure(options);
        if (options.tags)
            tag_index_.add(it, it->tags);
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
    ids.reserve(qsizetype(order_.size()));
    for (const auto &[key, it] : order_)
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
    for (const Item *it : near(area))
        if (it->shape(active(*it)).overlaps(area))
            ids.append(it->id);
    return ids;
}

QList<int> Canvas::find_enclosed(double x1, double y1, double x2, double y2) const
{
    QRectF area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QList<int> ids;
    for (const Item *it : near(area))
        if (it->shape(active(*it)).enclosed_by(area))
            ids.append(it->id);
    return ids;
}

int Canvas::topmost_within(QPointF pos, double halo) const
{
    const double reach = halo + near_slack;
    const auto candidates = near(QRectF(QPointF(pos.x() - reach, pos.y() - reach),
                                        QPointF(pos.x() + reach, pos.y() + reach)));
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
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
    for (const auto &[key, it] : order_) {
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
        bindings_.unbind_id(id);
        if (current_ == id)
            current_ = 0;
        order_.erase(it->order);
        tag_index_.remove(it, it->tags);
        grid_.remove(it);
        it->graphics->setVisible(false);
        spare_[size_t(it->kind)].push_back(it->graphics);
        items_.erase(id);
    }
}

void Canvas::addtag(const QString &tag, const TagOrId &target)
{
    for (Item *it : matching(target))
        if (!it->tags.contains(tag)) {
            it->tags.append(tag);
            tag_index_.add(it, {tag});
        }
}

void Canvas::dtag(const TagOrId &target, const QString &tag)
{
    for (Item *it : matching(target))
        if (it->tags.removeAll(tag) > 0)
            tag_index_.remove(it, {tag});
}

QStringList Canvas::gettags(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? QStringList() : found.front()->tags;
}

// Gives every item, in the given order, evenly spaced stacking keys.
void Canvas::renumber(const std::vector<Item *> &stacking)
{
    order_.clear();
    std::int64_t key = 0;
    for (Item *it : stacking) {
        it->order = key;
        it->graphics->setZValue(double(key));
        order_.emplace(key, it);
        key += order_step;
    }
}

// Puts the moved items, in their present order, right after `after` (at the
// bottom when null). When `after` is itself moved, the nearest unmoved item
// below it takes its place, as Tk does. The moved items take keys in the gap
// above `after`; only when the gap is too narrow is every key renumbered.
void Canvas::relink(const std::vector<Item *> &moved, Item *after)
{
    if (moved.empty())
        return;
    const std::unordered_set<Item *> moving(moved.begin(), moved.end());
    auto is_moved = [&](Item *it) { return moving.contains(it); };
    if (after && is_moved(after)) {
        auto pos = order_.find(after->order);
        after = nullptr;
        while (pos != order_.begin()) {
            --pos;
            if (!is_moved(pos->second)) {
                after = pos->second;
                break;
            }
        }
    }
    for (Item *it : moved)
        order_.erase(it->order);
    auto next = after ? order_.upper_bound(after->order) : order_.begin();
    const auto count = std::int64_t(moved.size());
    const std::int64_t low =
        after ? after->order : (next == order_.end() ? 0 : next->first - (count + 1) * order_step);
    const std::int64_t high = next == order_.end() ? low + (count + 1) * order_step : next->first;
    if (high - low > count && low > -max_order && high < max_order) {
        const std::int64_t gap = (high - low) / (count + 1);
        for (std::int64_t i = 0; i < count; ++i) {
            Item *it = moved[size_t(i)];
            it->order = low + gap * (i + 1);
            it->graphics->setZValue(double(it->order));
            order_.emplace(it->order, it);
        }
        return;
    }
    std::vector<Item *> stacking;
    stacking.reserve(order_.size() + moved.size());
    for (auto it = order_.begin(); it != next; ++it)
        stacking.push_back(it->second);
    stacking.insert(stacking.end(), moved.begin(), moved.end());
    for (auto it = next; it != order_.end(); ++it)
        stacking.push_back(it->second);
    renumber(stacking);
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
    auto pos = order_.find(reference.front()->order);
    relink(matching(target), pos == order_.begin() ? nullptr : std::prev(pos)->second);
}

void Canvas::tag_raise(const TagOrId &target)
{
    relink(matching(target), order_.empty() ? nullptr : order_.rbegin()->second);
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

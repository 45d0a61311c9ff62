/*
 * Keeps the items of a drawing, changes and queries them, and paints them through a scene. Items
 * come from a pool and are filed by id, tag, place in the stack and area in a grid, which must be
 * kept in step. Creators set a kind's defaults, then add_item applies the options and files the
 * item. Calls that alter coordinates or looks find their items through matching and hand each to
 * refresh, which files the new area and asks for a repaint. Area queries narrow the items with
 * near, then test exact shapes.
 */
#include "canvas/canvas.h"

#include "canvas/canvas_item.h"
#include "canvas/canvas_scene.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Slack added to the area a nearness query looks in, so that rounding in the
// exact distance test cannot find an item the prefilter left out.
constexpr double near_slack = 1e-6;

// The stacking order is compacted once this many places, and at least half
// of them, stand empty.
constexpr std::size_t min_holes_to_compact = 1024;

// The names items take unless told otherwise.
std::uint32_t black()
{
    // The number is looked up on the first call only; every later item takes it without building a
    // string.
    static const std::uint32_t number = SharedValues<QString>::number_of(QStringLiteral("black"));
    return number;
}

std::uint32_t center()
{
    static const std::uint32_t number = SharedValues<QString>::number_of(QStringLiteral("center"));
    return number;
}

} // namespace

// scene_ is the first member, so the scene receives a canvas whose other members are not built
// yet: its constructor may keep the reference but not use the canvas.
Canvas::Canvas() : scene_(std::make_unique<CanvasScene>(*this))
{
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
}

Canvas::~Canvas()
{
    // The pool made the items, so they go back to it; places of deleted items are null and
    // skipped.
    for (Item *it : stack_)
        if (it)
            pool_.release(it);
}

Canvas::Item *Canvas::new_item(int kind)
{
    // The item is in no index yet: the caller fills in its coordinates and defaults and must pass
    // it to add_item.
    Item *it = pool_.make();
    it->kind = Item::Kind(kind);
    return it;
}

int Canvas::add_item(Item *item, const ItemOptions &options)
{
    Item &it = *item;
    it.id = next_id_++;
    // Configured after the creator has set its defaults, so that a given option replaces the
    // default.
    it.configure(options, fonts_);
    // Taken before the push, so that stack_[order] is the item itself: with 5 places, holes
    // included, the new item gets place 5.
    it.order = stack_.size();
    stack_.push_back(&it);
    if (options.tags)
        tag_index_.add(&it, *options.tags);
    items_.insert(it.id, &it);
    // Comes last, as the look and the area depend on the coordinates and options set above.
    refresh(it);
    return it.id;
}

int Canvas::create_rectangle(double x1, double y1, double x2, double y2, const ItemOptions &options)
{
    Item *item = new_item(int(Item::Kind::rectangle));
    // Corners are kept ordered, left and top first: (10, 20, 4, 5) is stored as {4, 5, 10, 20}.
    item->coords = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    item->outline_name = black();
    return add_item(item, options);
}

int Canvas::create_line(const QList<double> &points, const ItemOptions &options)
{
    // An odd count leaves a coordinate without its partner, so 5 numbers are refused just as 2
    // are. No id is used up by a refusal.
    if (points.size() < 4 || points.size() % 2 != 0)
        return 0;
    Item *item = new_item(int(Item::Kind::line));
    item->set_coords(points);
    item->fill_name = black();
    return add_item(item, options);
}

int Canvas::create_text(double x, double y, const ItemOptions &options)
{
    Item *item = new_item(int(Item::Kind::text));
    item->coords = {x, y};
    item->fill_name = black();
    item->anchor_name = center();
    // Gives the layout a font to point at before configure runs, whether or not the options name
    // one.
    item->layout = {&fonts_.of(CanvasFont{}), 0, 0, 0, 0};
    return add_item(item, options);
}

Canvas::Item *Canvas::item(int id) const
{
    return items_.find(id);
}

namespace
{

template <class Item> void sort_by_stacking(std::vector<Item *> &items)
{
    // Each item has a place of its own, so there are no ties and the result does not depend on the
    // order coming in.
    std::sort(items.begin(), items.end(),
              [](const Item *a, const Item *b) { return a->order < b->order; });
}

} // namespace

std::vector<Canvas::Item *> Canvas::stacking() const
{
    std::vector<Item *> result;
    result.reserve(stack_.size() - holes_);
    for (Item *it : stack_)
        if (it)
            result.push_back(it);
    return result;
}

// The result is a list of its own, so callers may retag or delete items while they go through it.
// The words "all" and "current" are taken before the tag index is asked, so a tag of either name
// is never looked up there.
std::vector<Canvas::Item *> Canvas::matching(const TagOrId &target) const
{
    auto single = [](Item *it) { return it ? std::vector<Item *>{it} : std::vector<Item *>{}; };
    if (target.is_id())
        return single(item(target.id()));
    if (target.tag() == u"all")
        return stacking();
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
    // With filing deferred, the first question files every item in one pass; from then on refresh
    // files each change as it happens.
    if (!area_indexed_) {
        area_indexed_ = true;
        for (Item *it : stack_)
            if (it)
                index_area(*it);
    }
    auto found = grid_.candidates(area);
    if (!found)
        return stacking();
    sort_by_stacking(*found);
    // Moved by hand, since returning the contents of an optional would otherwise copy the list.
    return std::move(*found);
}

void Canvas::paint(QPainter &painter, const QRectF &area) const
{
    const QRectF reach =
        area.adjusted(-paint_margin_, -paint_margin_, paint_margin_, paint_margin_);
    // The grid may offer items whose paint misses the area, so each is tested again. Going from
    // the lowest up lets higher items cover lower ones.
    for (const Item *it : near(reach))
        if (it->painted_area().intersects(area))
            it->paint(painter);
}

void Canvas::repaint(const QRectF &area)
{
    if (area.isEmpty())
        return;
    // Areas grow into one rectangle around them all: changes at x 0 to 10 and 50 to 60 repaint 0
    // to 60.
    to_repaint_ = to_repaint_.isEmpty() ? area : to_repaint_.united(area);
    if (repaint_posted_)
        return;
    repaint_posted_ = true;
    // One update for all the changes of a handler: a chart opened draws
    // hundreds of thousands of items.
    QMetaObject::invokeMethod(
        scene_.get(),
        [this] {
            // Cleared here so that the next change posts a new update.
            repaint_posted_ = false;
            scene_->update(to_repaint_);
            to_repaint_ = QRectF();
        },
        Qt::QueuedConnection);
}

// The coordinates may have changed already: the old area to paint anew is
// the one the grid still holds.
void Canvas::refresh(Item &item)
{
    // While filing is deferred only the look is brought up to date; near files the item later.
    if (!area_indexed_) {
        item.update_look(active(item));
        return;
    }
    repaint(item.painted_area());
    item.update_look(active(item));
    repaint(index_area(item));
}

QRectF Canvas::index_area(Item &item) const
{
    grid_.place(&item, item.bounds());
    const QRectF painted = item.painted_area();
    // The margin only grows, and clear does not reset it: an item filed from x 10 that paints from
    // x 7 raises it to at least 3.
    if (!painted.isEmpty())
        paint_margin_ = std::max({paint_margin_, item.grid_place.left - painted.left(),
                                  item.grid_place.top - painted.top()});
    return painted;
}

void Canvas::itemconfigure(const TagOrId &target, const ItemOptions &options)
{
    for (Item *it : matching(target)) {
        it->configure(options, fonts_);
        // Given tags replace the whole list; options without tags leave it alone.
        if (options.tags) {
            tag_index_.remove_all(it);
            tag_index_.add(it, *options.tags);
        }
        refresh(*it);
    }
}

ItemOptions Canvas::itemcget(const TagOrId &target) const
{
    auto found = matching(target);
    if (found.empty())
        return {};
    ItemOptions options = found.front()->options();
    // Tags live in the index and not in the item, so they are added to its options here.
    options.tags = tag_index_.tags_of(found.front());
    return options;
}

DrawnLook Canvas::drawn_look(const TagOrId &target) const
{
    auto found = matching(target);
    if (found.empty())
        return {};
    const Item &it = *found.front();
    // A text fills in font, colour and layout box and leaves pen and brush at their defaults;
    // other kinds do the reverse.
    if (it.kind == Item::Kind::text)
        return {{}, {}, it.layout.font->font(), it.text_color(), it.layout.box()};
    return {it.pen(), it.brush(), {}, {}, it.shape().extent()};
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
    ids.reserve(qsizetype(stack_.size() - holes_));
    for (const Item *it : stack_)
        if (it)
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
        if (it->shape().overlaps(area))
            ids.append(it->id);
    return ids;
}

QList<int> Canvas::find_enclosed(double x1, double y1, double x2, double y2) const
{
    QRectF area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    QList<int> ids;
    for (const Item *it : near(area))
        if (it->shape().enclosed_by(area))
            ids.append(it->id);
    return ids;
}

int Canvas::topmost_within(QPointF pos, double halo) const
{
    // With halo 1 at (5, 5) the search covers slightly more than 4 to 6 each way; the exact test
    // below still uses the halo alone.
    const double reach = halo + near_slack;
    const auto candidates = near(QRectF(QPointF(pos.x() - reach, pos.y() - reach),
                                        QPointF(pos.x() + reach, pos.y() + reach)));
    // Runs from the top down, so the first item near enough is the answer.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if ((*it)->shape().distance_to(pos) <= halo)
            return (*it)->id;
    return 0;
}

int Canvas::find_closest(double x, double y, double halo) const
{
    if (halo >= 0)
        return topmost_within(QPointF(x, y), halo);
    int best = 0;
    double best_distance = std::numeric_limits<double>::infinity();
    // Without a limit the grid cannot narrow the search, so every item is measured.
    for (const Item *it : stack_) {
        if (!it)
            continue;
        double d = it->shape().distance_to(QPointF(x, y));
        // Equal distances pass, so the higher item wins a tie. The finite test is needed because
        // an infinite distance would equal the starting value.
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
        QRectF r;
        if (it->kind == Item::Kind::text) {
            // A text's drawn area is its layout box, taken by its corners as
            // for any other shape: most of a chart's items are texts, and
            // making their shapes took a fifth of writing a drawing.
            const QRectF box = it->layout.box();
            r = QRectF(QPointF(box.left(), box.top()), QPointF(box.right(), box.bottom()));
        } else {
            const DrawnShape shape = it->shape();
            if (shape.empty())
                continue;
            r = shape.extent();
        }
        extent = extent.isNull() ? r : extent.united(r);
    }
    if (extent.isNull())
        return {};
    // Rounding goes outwards: an extent from 1.2 to 8.5 becomes 1 to 9.
    return {std::floor(extent.left()), std::floor(extent.top()), std::ceil(extent.right()),
            std::ceil(extent.bottom())};
}

QList<double> Canvas::coords(const TagOrId &target) const
{
    auto found = matching(target);
    if (found.empty())
        return {};
    const Item::Coords &c = found.front()->coords;
    return QList<double>(c.begin(), c.end());
}

void Canvas::coords(const TagOrId &target, const QList<double> &values)
{
    for (Item *it : matching(target)) {
        if (!it->accepts_coords(values))
            continue;
        it->set_coords(values);
        // set_coords takes the numbers as given, so the corners of a rectangle are put in order
        // again, as at creation.
        if (it->kind == Item::Kind::rectangle)
            it->coords = {std::min(values[0], values[2]), std::min(values[1], values[3]),
                          std::max(values[0], values[2]), std::max(values[1], values[3])};
        refresh(*it);
    }
}

void Canvas::move(const TagOrId &target, double dx, double dy)
{
    for (Item *it : matching(target)) {
        for (std::size_t i = 0; i + 1 < it->coords.size(); i += 2) {
            it->coords[i] += dx;
            it->coords[i + 1] += dy;
        }
        refresh(*it);
    }
}

void Canvas::delete_(const TagOrId &target)
{
    if (!target.is_id() && target.tag() == u"all") {
        clear();
        return;
    }
    std::vector<Item *> doomed = matching(target);
    // A tag or id that happens to match every item takes the quick way too.
    if (!doomed.empty() && doomed.size() == std::size_t(items_.size())) {
        clear();
        return;
    }
    for (Item *it : doomed) {
        const int id = it->id;
        bindings_.unbind_id(id);
        if (current_ == id)
            current_ = 0;
        // The place is left empty instead of closed up, so the other items keep valid places.
        stack_[it->order] = nullptr;
        ++holes_;
        tag_index_.remove_all(it);
        // The old area is asked for before the grid lets go of the item, and the item is released
        // last because the steps above still read it.
        repaint(it->painted_area());
        grid_.remove(it);
        items_.remove(id);
        pool_.release(it);
    }
    // Done after the loop, as it changes places. With 1024 holes, 2048 places are compacted but
    // 5000 are not; those wait for 2500 holes.
    if (holes_ >= min_holes_to_compact && holes_ * 2 >= stack_.size())
        renumber(stacking());
}

// Deleting every item at once: emptying the indexes whole is far quicker
// than taking a whole chart out of them item by item.
void Canvas::clear()
{
    QRectF painted;
    for (Item *it : stack_) {
        if (!it)
            continue;
        // Each area is read before its item is released; the union is repainted once at the end.
        painted = painted.united(it->painted_area());
        pool_.release(it);
    }
    // Only bindings on ids go. Those on tags and on the whole canvas stay for items drawn later,
    // and next_id_ runs on so that no id returns.
    bindings_.unbind_all_ids();
    stack_.clear();
    holes_ = 0;
    items_.clear();
    tag_index_.clear();
    grid_.clear();
    pool_.give_back_if_empty();
    current_ = 0;
    repaint(painted);
}

void Canvas::addtag(const QString &tag, const TagOrId &target)
{
    for (Item *it : matching(target))
        if (!tag_index_.carries(it, tag))
            tag_index_.add(it, tag);
}

void Canvas::dtag(const TagOrId &target, const QString &tag)
{
    for (Item *it : matching(target))
        tag_index_.remove(it, tag);
}

QStringList Canvas::gettags(const TagOrId &target) const
{
    auto found = matching(target);
    return found.empty() ? QStringList() : tag_index_.tags_of(found.front());
}

// Makes the list, which holds every item, the stacking order.
void Canvas::renumber(std::vector<Item *> order)
{
    stack_ = std::move(order);
    holes_ = 0;
    // Restores the rule that stack_[order] is the item, on which delete_ and relink rely.
    for (std::size_t i = 0; i < stack_.size(); ++i)
        stack_[i]->order = i;
}

// The nearest item below the place, null when there is none.
Canvas::Item *Canvas::below(std::size_t place) const
{
    // The given place itself is not looked at: from 3 the search tries 2, 1 and 0, and from 0 it
    // ends at once.
    while (place-- > 0)
        if (stack_[place])
            return stack_[place];
    return nullptr;
}

// Puts the moved items, in their present order, right after `after` (at the
// bottom when null). When `after` is itself moved, the nearest unmoved item
// below it takes its place.
void Canvas::relink(const std::vector<Item *> &moved, Item *after)
{
    if (moved.empty())
        return;
    std::vector<bool> moving(stack_.size());
    for (const Item *it : moved)
        moving[it->order] = true;
    // With A B C D and B and C moved after C, `after` steps from C over B to A, and the order
    // stays A B C D.
    while (after && moving[after->order])
        after = below(after->order);
    std::vector<Item *> order;
    order.reserve(stack_.size() - holes_);
    if (!after)
        order.insert(order.end(), moved.begin(), moved.end());
    // Unmoved items keep their order and holes drop out: moving A after C in A B C D gives B C A
    // D.
    for (Item *it : stack_) {
        if (!it || moving[it->order])
            continue;
        order.push_back(it);
        if (it == after)
            order.insert(order.end(), moved.begin(), moved.end());
    }
    // Only the moved items change their overlap with others, so their areas are enough to repaint.
    for (const Item *it : moved)
        repaint(it->painted_area());
    renumber(std::move(order));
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
    // The first reference is the lowest. If nothing lies below it, below gives null and relink
    // puts the items at the bottom.
    relink(matching(target), below(reference.front()->order));
}

void Canvas::tag_raise(const TagOrId &target)
{
    // Starting one past the last place finds the topmost item, or null on an empty canvas.
    relink(matching(target), below(stack_.size()));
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
    // Ids start at 1, so with current_ at 0 no item is active.
    return item.id == current_;
}

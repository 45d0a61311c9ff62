#include "edit/rowcol_shift.h"

#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "chart/routing.h"
#include "edit/rowcol_collect.h"
#include "state/app_context.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_set>

namespace
{

// What the shift reads of a connection line: its kind, its two ends (origin
// first) and the child lines hanging from it, as its state holds them.
struct LineFacts {
    int absid = 0;
    int cid = 0;
    QString twoof;
    int from = 0;
    int to = 0;
    QList<int> lineids;
};

std::optional<LineFacts> line_facts(const KinboxEntry &entry)
{
    if (entry.obj->type != kinds::line)
        return std::nullopt;
    const Value state = entry.obj->snapshot();
    const Value &frtoids = state["frtoids"];
    if (frtoids.size() != 2)
        return std::nullopt;
    return LineFacts{entry.aid,
                     entry.cid,
                     state["twoof"].as_text(),
                     int(frtoids[0].to_int()),
                     int(frtoids[1].to_int()),
                     to_int_list(state["lineids"])};
}

Value id_list(const std::set<int> &ids)
{
    ValueList list;
    for (const int id : ids)
        list.push_back(id);
    return list;
}

// One shift: its direction, the registry lookups and the move list made.
class Shift
{
  public:
    Shift(AppContext &ctx, const QString &rc, const QString &op)
        : canvas_(*ctx.canvas), registry_(ctx.doc.kinboxlist), row_(rc == QStringLiteral("row")),
          ins_(op == QStringLiteral("ins")), coord_(ctx.rc_coord)
    {
        const int step = ins_ ? 1 : -1;
        dx_ = row_ ? 0 : step * xttl;
        dy_ = row_ ? step * yttl : 0;
    }

    ValueList run(const MoveObjects &found)
    {
        move_boxes_and_memos(found.boxmemo);
        move_whole_lines(found.enclline);
        reroute_partial_lines(found.partline);
        return std::move(movelist_);
    }

  private:
    Value back() const { return ValueList{-dx_, -dy_}; }

    // Whether a point lies at or beyond the grid line.
    bool beyond(QPointF p) const { return (row_ ? p.y() : p.x()) >= coord_; }

    QList<double> rect(int aid) const
    {
        const KinboxEntry *entry = registry_.find(aid);
        return entry ? canvas_.coords(entry->cid) : QList<double>{};
    }

    void move_boxes_and_memos(const std::vector<int> &items)
    {
        // Whole objects move, even when only a part of one reached the region;
        // a box's linked memos only when they were found themselves.
        std::set<int> objects;
        for (const int item : items) {
            if (const int aid = registry_.owner(canvas_, item))
                objects.insert(aid);
        }
        for (const int aid : objects)
            registry_.find(aid)->obj->move_by(dx_, dy_);
        movelist_.push_back(ValueList{id_list(objects), back()});
    }

    void move_whole_lines(const std::vector<int> &items)
    {
        std::set<int> lines;
        for (const int item : items) {
            if (const KinboxEntry *entry = registry_.find_cid(item)) {
                canvas_.move(item, dx_, dy_);
                lines.insert(entry->aid);
            }
        }
        movelist_.push_back(ValueList{id_list(lines), back()});
    }

    void reroute_partial_lines(const std::vector<int> &items)
    {
        std::vector<LineFacts> lines;
        std::unordered_set<int> seen;
        for (const int item : items) {
            const KinboxEntry *entry = registry_.find_cid(item);
            if (!entry || !seen.insert(entry->aid).second)
                continue;
            if (std::optional<LineFacts> facts = line_facts(*entry))
                lines.push_back(std::move(*facts));
        }
        // Marriage lines first: their child lines hang from the new routes.
        std::stable_partition(lines.begin(), lines.end(), [](const LineFacts &line) {
            return line.twoof == QStringLiteral("fuhu");
        });
        for (const LineFacts &line : lines) {
            if (!done_.count(line.absid))
                reroute(line);
        }
    }

    void reroute(const LineFacts &line)
    {
        const KinboxEntry *origin = registry_.find(line.from);
        if (!origin || !registry_.find(line.to))
            return;
        const Route route = canvas_.coords(line.cid);
        LineEnd first{KukeiOBJ, line.from, rect(line.from)};
        if (origin->obj->type == kinds::line)
            first = LineEnd{LineOBJ, line.from, hanging_start(line, route)};
        const LineEnd second{KukeiOBJ, line.to, rect(line.to)};
        const Route next = calclinecoords(line.twoof, first, second);
        if (line.twoof == QStringLiteral("fuhu")) {
            if (row_)
                carry_child_lines(line, route, next);
            else
                rehang_child_lines(line, route, next);
        }
        canvas_.coords(line.cid, next);
        movelist_.push_back(ValueList{line.absid, to_value(route)});
    }

    // The point on the marriage line from which a child line starts, in its
    // place after the shift.
    QList<double> hanging_start(const LineFacts &line, const Route &route) const
    {
        const auto ends = get_linecoords_both_ends(route);
        const QList<double> child = rect(line.to);
        // The child's top edge before the shift: it has moved already when
        // it lay beyond the grid line.
        double top = child.value(1);
        if (row_ && top >= coord_)
            top += ins_ ? -yttl : yttl;
        QPointF start = ends[1].y() == top ? ends[0] : ends[1];
        if (beyond(start))
            start += QPointF(dx_, dy_);
        return {start.x(), start.y()};
    }

    // A row insertion through a stepped or crossing marriage line moves the
    // child lines starting above it along with its new route.
    void carry_child_lines(const LineFacts &line, const Route &route, const Route &next)
    {
        if (route.size() <= 4 || !ins_)
            return;
        const double amount = next.value(1) - route.value(1);
        for (const int cid : child_ids(line)) {
            const KinboxEntry *child = registry_.find(cid);
            const auto ends = get_linecoords_both_ends(canvas_.coords(child->cid));
            if (ends[0].y() > coord_ && ends[1].y() > coord_)
                continue;
            canvas_.move(child->cid, 0, amount);
            movelist_.push_back(ValueList{cid, ValueList{0, -amount}});
            done_.insert(cid);
        }
    }

    // In a column operation the points of child lines that lay on the
    // marriage line follow its new route up or down.
    void rehang_child_lines(const LineFacts &line, const Route &route, const Route &next)
    {
        // Only a straight line on an insertion and a stepped or crossing one
        // on a removal change their height where child lines start.
        const bool straight = route.size() == 4;
        const double lo = std::min(route.value(0), route.value(2));
        const double hi = std::max(route.value(0), route.value(2));
        for (const int cid : child_ids(line)) {
            const KinboxEntry *child = registry_.find(cid);
            const Route before = canvas_.coords(child->cid);
            Route points = before;
            bool lost = false;
            for (qsizetype i = 0; i + 1 < points.size(); i += 2) {
                const QPointF p(points[i], points[i + 1]);
                std::optional<double> y;
                if (ins_ && straight && p.x() >= lo && p.x() <= hi && p.y() == route.value(1))
                    y = get_ycoord_online(p.x(), next);
                else if (!ins_ && !straight && is_on_line(p, route))
                    y = get_ycoord_online(p.x() >= coord_ ? p.x() - xttl : p.x(), next);
                else
                    continue;
                if (y)
                    points[i + 1] = *y;
                else
                    lost = true;
            }
            if (lost) {
                // The new route passes nowhere above or below the point: the
                // child line hangs from the hanging point, as after a box move,
                // and needs no further handling.
                points = rehung_at_cpoint(line.absid, cid, next);
                done_.insert(cid);
            }
            canvas_.coords(child->cid, points);
            movelist_.push_back(ValueList{cid, to_value(before)});
        }
    }

    Route rehung_at_cpoint(int marriage, int childline, const Route &next) const
    {
        const KinboxEntry *entry = registry_.find(childline);
        const std::optional<LineFacts> facts = line_facts(*entry);
        if (!facts)
            return canvas_.coords(entry->cid);
        const QPointF h = get_fuhuline_cpoint(next);
        return calclinecoords(QStringLiteral("oyako"), LineEnd{LineOBJ, marriage, {h.x(), h.y()}},
                              LineEnd{KukeiOBJ, facts->to, rect(facts->to)});
    }

    // The registered child lines of a marriage line.
    QList<int> child_ids(const LineFacts &line) const
    {
        QList<int> ids;
        for (const int cid : line.lineids) {
            if (registry_.find(cid))
                ids.push_back(cid);
        }
        return ids;
    }

    Canvas &canvas_;
    const Registry &registry_;
    const bool row_;
    const bool ins_;
    const int coord_;
    int dx_ = 0;
    int dy_ = 0;
    ValueList movelist_;
    std::unordered_set<int> done_; // child lines already in their place
};

} // namespace

ValueList onerowcolumninsdel(AppContext &ctx, const QString &rc, const QString &op,
                             const MoveObjects &found)
{
    return Shift(ctx, rc, op).run(found);
}

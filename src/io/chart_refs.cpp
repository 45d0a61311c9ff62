/*
 * Sorts the registry's objects into kinds, indexes them by absolute id, and uses that index to
 * judge or mend the ids by which they name each other. The check looks only at marriage and
 * parent–child lines, changes nothing and returns at the first bad end. The repair takes the ends
 * as given: a first pass over the entries gathers the ids of lines and memos under the objects
 * they name, and a second rewrites the stored lists that differ. The first pass has to finish
 * before the second, since an object may be named by entries further down the registry.
 */
#include "io/chart_refs.h"

#include "io/id_map.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_set>
#include <vector>

namespace
{

// Marriage and ParentChild are told apart because their ends follow different rules; any remaining
// line is OtherLine, whose ends the check does not judge.
enum class Kind { Box, Marriage, ParentChild, OtherLine, Memo };

struct Place {
    Kind kind;
    std::size_t index; // position in the registry list
};

using Places = IdMap<Place>;

// The ids each object is named by, in the order they were added: gathered
// in one list and sorted once, rather than a list of its own for each of
// tens of thousands of objects.
class IdLists
{
  public:
    void add(std::int64_t owner, std::int64_t id) { pairs_.emplace_back(owner, id); }

    // Has to run after the last add and before the first `of`, which reads only the two arrays
    // filled here. Pairs (4,9), (2,7), (4,5) become owners 2, 4, 4 and ids 7, 9, 5, so `of(4)`
    // yields 9, 5.
    void settle()
    {
        // Stable, so that the ids of one owner stay in the order they were added; missing ids are
        // later appended in that order.
        std::stable_sort(pairs_.begin(), pairs_.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        owners_.reserve(pairs_.size());
        ids_.reserve(pairs_.size());
        for (const auto &[owner, id] : pairs_) {
            owners_.push_back(owner);
            ids_.push_back(id);
        }
        pairs_ = {};
    }

    // An owner without ids gets an empty span. The span points into `ids_` and holds only while
    // this object lives unchanged.
    std::span<const std::int64_t> of(std::int64_t owner) const
    {
        const auto [first, last] = std::equal_range(owners_.begin(), owners_.end(), owner);
        return {ids_.data() + (first - owners_.begin()), std::size_t(last - first)};
    }

  private:
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs_;
    std::vector<std::int64_t> owners_;
    std::vector<std::int64_t> ids_;
};

bool is_id(const Value &v)
{
    return v.is_int() || v.is_bool();
}

// An empty list passes, so a box whose list lost all its ids can still be filled.
bool is_id_list(const Value &v)
{
    if (!v.is_list() && !v.is_tuple())
        return false;
    for (const Value &item : v.items()) {
        if (!is_id(item))
            return false;
    }
    return true;
}

// Whatever is neither a box nor a memo counts as a line, and its `twoof` text decides which; an
// unknown text gives OtherLine rather than an error.
Kind kind_of(const Value &object)
{
    if (object.is_object_of("Kinbox"))
        return Kind::Box;
    if (object.is_object_of("MemoText"))
        return Kind::Memo;
    const Value &twoof = object.get("twoof");
    if (twoof.text_equals(u"fuhu"))
        return Kind::Marriage;
    if (twoof.text_equals(u"oyako"))
        return Kind::ParentChild;
    return Kind::OtherLine;
}

// Zero for an empty registry. The result only sizes the array part of the index, so it limits no
// lookup.
std::int64_t largest_id(const Value &kinboxlist)
{
    std::int64_t largest = 0;
    for (const Value &entry : kinboxlist.items())
        largest = std::max(largest, entry[2].to_int());
    return largest;
}

Places places_of(const Value &kinboxlist, std::int64_t largest)
{
    Places places(largest, kinboxlist.size());
    for (std::size_t i = 0; i < kinboxlist.size(); ++i)
        places[kinboxlist[i][2].to_int()] = Place{kind_of(kinboxlist[i][0]), i};
    return places;
}

// False also for an id that no object has. It uses `find`, as indexing with `[]` would add an
// entry for the unknown id.
bool is_kind(const Places &places, std::int64_t id, Kind kind)
{
    const Place *found = places.find(id);
    return found && found->kind == kind;
}

bool is_line(Kind kind)
{
    return kind == Kind::Marriage || kind == Kind::ParentChild || kind == Kind::OtherLine;
}

// The ends of a line whose `frtoids` are two ids, else none.
bool line_ends(const Value &line, std::int64_t &from, std::int64_t &to)
{
    const Value &ends = line.get("frtoids");
    if (!is_id_list(ends) || ends.size() != 2)
        return false;
    from = ends[0].to_int();
    to = ends[1].to_int();
    return true;
}

// Whether `listed` holds exactly the ids of `expected`, each once. Lists are
// short (a box's lines and memos): compared pairwise, without building sets,
// as nearly every list of a chart agrees.
bool agrees(const Value &listed, std::span<const std::int64_t> expected)
{
    constexpr std::size_t most_compared = 16;
    const ValueList &items = listed.items();
    // The size limit also keeps the writes to `seen` within its array. A longer list is reported
    // as not agreeing even when it does; `agreed` then finds nothing to change.
    if (items.size() != expected.size() || items.size() > most_compared)
        return false;
    auto in = [](std::span<const std::int64_t> ids, std::int64_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::array<std::int64_t, most_compared> seen{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::int64_t id = items[i].to_int();
        // Order does not matter, so 7, 3 agrees with 3, 7, but a repeated id does not.
        if (!in(expected, id) || in(std::span(seen).first(i), id))
            return false;
        seen[i] = id;
    }
    return std::all_of(expected.begin(), expected.end(),
                       [&](std::int64_t id) { return in(std::span(seen).first(items.size()), id); });
}

// `listed` made to hold exactly the ids of `expected`, each once, keeping the
// order of those already listed; `changes` counts the ids added or removed.
ValueList agreed(const Value &listed, std::span<const std::int64_t> expected, int &changes)
{
    // With 7, 3, 7, 9 listed and 3, 7, 8 expected, the second 7 and the 9 are dropped and 8 is
    // appended: the result is 7, 3, 8 with three changes.
    const std::unordered_set<std::int64_t> wanted(expected.begin(), expected.end());
    std::unordered_set<std::int64_t> kept;
    ValueList result;
    for (const Value &item : listed.items()) {
        const std::int64_t id = item.to_int();
        if (wanted.count(id) && kept.insert(id).second)
            result.push_back(Value(id));
        else
            ++changes;
    }
    for (const std::int64_t id : expected) {
        // `kept` still holds the ids taken over above, so only the missing ones are appended.
        if (kept.insert(id).second) {
            result.push_back(Value(id));
            ++changes;
        }
    }
    return result;
}

} // namespace

QString check_line_ends(const Value &kinboxlist)
{
    const Places places = places_of(kinboxlist, largest_id(kinboxlist));
    for (std::size_t i = 0; i < kinboxlist.size(); ++i) {
        const Value &object = kinboxlist[i][0];
        const Kind kind = kind_of(object);
        // Lines of other kinds pass unexamined, whatever their ends name.
        if (!is_line(kind) || kind == Kind::OtherLine)
            continue;
        std::int64_t from = 0;
        std::int64_t to = 0;
        const QString where =
            QStringLiteral("\"kinboxlist\" entry %1 (line %2)").arg(i).arg(kinboxlist[i][2].to_int());
        if (!line_ends(object, from, to))
            return where + QStringLiteral(": \"frtoids\" is not two absolute ids");
        if (from == to)
            return where + QStringLiteral(": both ends are %1").arg(from);
        if (!is_kind(places, to, Kind::Box))
            return where + QStringLiteral(": end %1 is not a box of the chart").arg(to);
        // Only the upper end of a parent–child line may be a marriage line; the lower end has
        // already been required to be a box.
        const bool from_ok = is_kind(places, from, Kind::Box) ||
                             (kind == Kind::ParentChild && is_kind(places, from, Kind::Marriage));
        if (!from_ok)
            return where + QStringLiteral(": end %1 is not a %2 of the chart")
                               .arg(from)
                               .arg(kind == Kind::Marriage ? QStringLiteral("box")
                                                           : QStringLiteral("box or marriage line"));
    }
    return QString();
}

int repair_chart_references(Value &kinboxlist)
{
    // Stays valid throughout the repair, which alters id lists and `boxid` but no object's kind,
    // id or position.
    const Places places = places_of(kinboxlist, largest_id(kinboxlist));
    ValueList &entries = kinboxlist.mutable_items();
    int changes = 0;

    // What the lines' ends and the memos' boxes say, in registry order.
    IdLists lines_of;
    IdLists memos_of;
    for (Value &entry : entries) {
        const std::int64_t aid = entry[2].to_int();
        const Value &object = entry[0];
        const Kind kind = kind_of(object);
        std::int64_t from = 0;
        std::int64_t to = 0;
        if (is_line(kind) && line_ends(object, from, to)) {
            lines_of.add(from, aid);
            // Lines of other kinds may reach this point with both ends the same; without this test
            // their id would stand twice under one owner.
            if (from != to)
                lines_of.add(to, aid);
        } else if (kind == Kind::Memo) {
            const Value &boxid = object.get("boxid");
            // A memo with no id or with 0 here is already free, so it is neither changed nor
            // counted.
            if (!is_id(boxid) || boxid.to_int() == 0)
                continue;
            if (is_kind(places, boxid.to_int(), Kind::Box)) {
                memos_of.add(boxid.to_int(), aid);
            } else {
                entry.mutable_items()[0].mutable_state().set(Value("boxid"), Value());
                ++changes;
            }
        }
    }

    lines_of.settle();
    memos_of.settle();
    const auto agree = [&changes](Value &entry, const char *key,
                                  std::span<const std::int64_t> ids) {
        const Value &listed = entry[0].get(key);
        if (!is_id_list(listed) || agrees(listed, ids))
            return;
        const int before = changes;
        ValueList list = agreed(listed, ids, changes);
        // Written only when an id was added or removed: a list too long for `agrees` comes here
        // even when it is right, and is then left untouched.
        if (changes != before)
            entry.mutable_items()[0].mutable_state().set(Value(key), Value(std::move(list)));
    };
    for (Value &entry : entries) {
        const std::int64_t aid = entry[2].to_int();
        switch (kind_of(entry[0])) {
        case Kind::Box:
            agree(entry, "lineids", lines_of.of(aid));
            agree(entry, "memoids", memos_of.of(aid));
            break;
        case Kind::Marriage:
            // A line listed here hangs from this line: it names it as its
            // origin, and only parent–child lines do that.
            agree(entry, "lineids", lines_of.of(aid));
            break;
        case Kind::ParentChild:
            // Nothing is expected, so each id still listed is removed and counted: 4, 6 becomes an
            // empty list with two changes.
            agree(entry, "lineids", {});
            break;
        case Kind::OtherLine:
        case Kind::Memo:
            break;
        }
    }
    return changes;
}

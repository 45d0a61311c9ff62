#include "io/chart_refs.h"

#include "io/id_map.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace
{

enum class Kind { Box, Marriage, ParentChild, OtherLine, Memo };

struct Place {
    Kind kind;
    std::size_t index; // position in the registry list
};

using Places = IdMap<Place>;
using IdLists = IdMap<std::vector<std::int64_t>>;

bool is_id(const Value &v)
{
    return v.is_int() || v.is_bool();
}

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

// `listed` made to hold exactly the ids of `expected`, each once, keeping the
// order of those already listed; `changes` counts the ids added or removed.
ValueList agreed(const Value &listed, const std::vector<std::int64_t> &expected, int &changes)
{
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
    const std::int64_t largest = largest_id(kinboxlist);
    const Places places = places_of(kinboxlist, largest);
    ValueList &entries = kinboxlist.mutable_items();
    int changes = 0;

    // What the lines' ends and the memos' boxes say, in registry order.
    IdLists lines_of(largest, entries.size());
    IdLists memos_of(largest, entries.size());
    for (Value &entry : entries) {
        const std::int64_t aid = entry[2].to_int();
        const Value &object = entry[0];
        const Kind kind = kind_of(object);
        std::int64_t from = 0;
        std::int64_t to = 0;
        if (is_line(kind) && line_ends(object, from, to)) {
            lines_of[from].push_back(aid);
            if (from != to)
                lines_of[to].push_back(aid);
        } else if (kind == Kind::Memo) {
            const Value &boxid = object.get("boxid");
            if (!is_id(boxid) || boxid.to_int() == 0)
                continue;
            if (is_kind(places, boxid.to_int(), Kind::Box)) {
                memos_of[boxid.to_int()].push_back(aid);
            } else {
                entry.mutable_items()[0].mutable_state().set(Value("boxid"), Value());
                ++changes;
            }
        }
    }

    static const std::vector<std::int64_t> none;
    const auto expected = [](const IdLists &map,
                             std::int64_t aid) -> const std::vector<std::int64_t> & {
        const std::vector<std::int64_t> *found = map.find(aid);
        return found ? *found : none;
    };
    const auto agree = [&changes](Value &entry, const char *key,
                                  const std::vector<std::int64_t> &ids) {
        const Value &listed = entry[0].get(key);
        if (!is_id_list(listed))
            return;
        const int before = changes;
        ValueList list = agreed(listed, ids, changes);
        if (changes != before)
            entry.mutable_items()[0].mutable_state().set(Value(key), Value(std::move(list)));
    };
    for (Value &entry : entries) {
        const std::int64_t aid = entry[2].to_int();
        switch (kind_of(entry[0])) {
        case Kind::Box:
            agree(entry, "lineids", expected(lines_of, aid));
            agree(entry, "memoids", expected(memos_of, aid));
            break;
        case Kind::Marriage:
            // A line listed here hangs from this line: it names it as its
            // origin, and only parent–child lines do that.
            agree(entry, "lineids", expected(lines_of, aid));
            break;
        case Kind::ParentChild:
            agree(entry, "lineids", none);
            break;
        case Kind::OtherLine:
        case Kind::Memo:
            break;
        }
    }
    return changes;
}

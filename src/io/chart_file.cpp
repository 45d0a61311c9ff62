#include "io/chart_file.h"

#include "io/chart_attributes.h"
#include "io/chart_refs.h"
#include "io/file_write.h"
#include "io/id_map.h"
#include "io/node_pool.h"

#include <QFile>
#include <limits>
#include <memory>
#include <utility>

namespace
{

// Sheets beyond this are no drawing anyone made: a damaged number.
constexpr std::int64_t max_sheet_size = 1'000'000;

// Files up to this size are read into the values' pool; larger ones, which
// no chart reaches, the ordinary way.
constexpr qint64 max_buffered_file = qint64(1) << 30;

// The place of "absid" in the class's table.
std::size_t absid_place(const ChartClass &cls)
{
    std::size_t place = 0;
    while (place < cls.attributes.size() && QByteArrayView(cls.attributes[place].name) != "absid")
        ++place;
    return place;
}

// The absolute id an object holds. A state read from a stream keeps its
// attributes in the order of its class's table, so the id is looked for at
// its place there first: looking it up by name would index every state.
std::int64_t object_absid(const Value &object)
{
    static const ChartClass *const classes[] = {&kinbox_class(), &setsuzoku_class(),
                                                &memotext_class()};
    static const std::size_t places[] = {absid_place(*classes[0]), absid_place(*classes[1]),
                                         absid_place(*classes[2])};
    const ValueDict &state = object.state();
    for (std::size_t i = 0; i < 3; ++i) {
        if (places[i] < state.size() && object.is_object_of(QLatin1StringView(classes[i]->name)) &&
            state.at(places[i]).key.text_equals(QLatin1StringView("absid")))
            return state.at(places[i]).value.to_int();
    }
    return object.get("absid").to_int();
}

} // namespace

ReadResult read_chart_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result;
        result.failed = true;
        result.error =
            LoadError{0, QStringLiteral("the file cannot be opened: %1").arg(file.errorString())};
        return result;
    }
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0 || size > max_buffered_file)
        return read_object_stream(file);
    // A large chart is read into memory of the values' own pool, which the
    // system hands out in large pages rather than in thousands of small ones.
    // A file cut short meanwhile is a stream cut short: a load error.
    const auto release = [size](char *memory) { release_node(memory, std::size_t(size)); };
    const std::unique_ptr<char, decltype(release)> bytes(
        static_cast<char *>(allocate_node(std::size_t(size))), release);
    qint64 filled = 0;
    while (filled < size) {
        const qint64 read = file.read(bytes.get() + filled, size - filled);
        if (read <= 0)
            break;
        filled += read;
    }
    return read_object_stream(QByteArrayView(bytes.get(), filled));
}

QString check_chart_ids(const ChartDict &chart)
{
    constexpr std::int64_t max_id = std::numeric_limits<int>::max();
    if (chart.absidnow < 1 || chart.absidnow > max_id)
        return QStringLiteral("\"absidnow\" %1 is out of range").arg(chart.absidnow);
    IdMap<bool> seen(chart.absidnow - 1, chart.kinboxlist.size());
    for (std::size_t i = 0; i < chart.kinboxlist.size(); ++i) {
        const Value &entry = chart.kinboxlist[i];
        const std::int64_t aid = entry[2].to_int();
        if (aid < 1 || aid >= chart.absidnow)
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2 is not below "
                                  "\"absidnow\" %3")
                .arg(i)
                .arg(aid)
                .arg(chart.absidnow);
        if (const std::int64_t own = object_absid(entry[0]); own != aid)
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2, but its object has %3")
                .arg(i)
                .arg(aid)
                .arg(own);
        if (std::exchange(seen[aid], true))
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2 is used twice")
                .arg(i)
                .arg(aid);
    }
    for (const std::optional<std::int64_t> &size : {chart.xmax, chart.ymax}) {
        if (size && *size > max_sheet_size)
            return QStringLiteral("sheet size %1 is out of range").arg(*size);
    }
    return check_line_ends(chart.kinboxlist);
}

bool write_chart_file(const QString &path, const Value &value, QString &error)
{
    return write_whole_file(
        path, [&value](QIODevice &file) { return write_object_stream(value, file); }, error);
}

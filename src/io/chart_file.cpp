#include "io/chart_file.h"

#include "io/file_write.h"

#include <QFile>
#include <limits>
#include <unordered_set>

namespace
{

// Sheets beyond this are no drawing anyone made: a damaged number.
constexpr std::int64_t max_sheet_size = 1'000'000;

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
    return read_object_stream(file);
}

QString check_chart_ids(const ChartDict &chart)
{
    constexpr std::int64_t max_id = std::numeric_limits<int>::max();
    if (chart.absidnow < 1 || chart.absidnow > max_id)
        return QStringLiteral("\"absidnow\" %1 is out of range").arg(chart.absidnow);
    std::unordered_set<std::int64_t> seen;
    seen.reserve(chart.kinboxlist.size());
    for (std::size_t i = 0; i < chart.kinboxlist.size(); ++i) {
        const Value &entry = chart.kinboxlist[i];
        const std::int64_t aid = entry[2].to_int();
        if (aid < 1 || aid >= chart.absidnow)
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2 is not below "
                                  "\"absidnow\" %3")
                .arg(i)
                .arg(aid)
                .arg(chart.absidnow);
        if (entry[0].get("absid").to_int() != aid)
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2, but its object has %3")
                .arg(i)
                .arg(aid)
                .arg(entry[0].get("absid").to_int());
        if (!seen.insert(aid).second)
            return QStringLiteral("\"kinboxlist\" entry %1: absolute id %2 is used twice")
                .arg(i)
                .arg(aid);
    }
    for (const std::optional<std::int64_t> &size : {chart.xmax, chart.ymax}) {
        if (size && *size > max_sheet_size)
            return QStringLiteral("sheet size %1 is out of range").arg(*size);
    }
    return QString();
}

bool write_chart_file(const QString &path, const Value &value, QString &error)
{
    return write_whole_file(
        path, [&value](QIODevice &file) { return write_object_stream(value, file); }, error);
}

/*
 * Turns a sheet position into the status bar's text. The sheet bounds are checked first, then the
 * canvas's current item is tried as a grid line, and only then are column and row worked out from
 * the position. An empty text means that there is nothing to name.
 */
#include "app/pointer_place.h"

#include "canvas/canvas.h"
#include "state/grid.h"
#include "state/tags.h"

#include <cmath>
#include <optional>

namespace
{

// The index of the cell along one axis whose closed span holds the
// coordinate, or nothing in a gap or before the first cell.
std::optional<int> cell_index(double v, int margin, int size, int pitch)
{
    if (v < margin)
        return std::nullopt;
    const double offset = v - margin;
    const int index = int(std::floor(offset / pitch));
    // With margin 10, size 30 and pitch 50, 75 lies 15 into cell 1, while 95 lies 35 into it and
    // so falls in the gap.
    if (offset - double(index) * pitch > size)
        return std::nullopt;
    return index;
}

// The grid line item under the pointer described, or an empty text.
QString gridline_text(const Canvas &canvas)
{
    const int id = canvas.current_item();
    if (id == 0)
        return {};
    const QStringList tags = canvas.gettags(id);
    if (!tags.contains(tags::gridline))
        return {};
    const QList<double> c = canvas.coords(id);
    if (c.size() != 4)
        return {};
    const bool clickable = tags.contains(tags::upleft);
    if (c[1] == c[3]) {
        const double y = c[1];
        // An upper line lies whole pitches from the margin and a lower one a cell height further;
        // taking that off leaves a multiple of the pitch, and rounding absorbs small errors.
        const int row = int(std::lround((y - ymargin - (clickable ? 0 : ysize)) / yttl));
        return QStringLiteral("行 %1 の%2")
            .arg(row + 1)
            .arg(clickable ? QStringLiteral("上端線") : QStringLiteral("下端線"));
    }
    const double x = c[0];
    const int column = int(std::lround((x - xmargin - (clickable ? 0 : xsize)) / xttl));
    return QStringLiteral("列 %1 の%2")
        .arg(column + 1)
        .arg(clickable ? QStringLiteral("左端線") : QStringLiteral("右端線"));
}

} // namespace

QString pointer_place_text(const Canvas &canvas, QPointF sheet, int xmax, int ymax)
{
    if (sheet.x() < 0 || sheet.y() < 0 || sheet.x() >= xmax || sheet.y() >= ymax)
        return {};
    // Lines go first because a cell's closed span includes its own edges.
    const QString line = gridline_text(canvas);
    if (!line.isEmpty())
        return line;
    const auto column = cell_index(sheet.x(), xmargin, xsize, xttl);
    const auto row = cell_index(sheet.y(), ymargin, ysize, yttl);
    if (!column || !row)
        return {};
    return QStringLiteral("列 %1・行 %2").arg(*column + 1).arg(*row + 1);
}

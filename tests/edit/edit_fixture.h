/*
 * Wires a context to a canvas and scripted dialogs held in the same object, then draws the grid,
 * so that a test can act on a sheet at once. The functions below read the drawn lines back as
 * sorted positions and build evenly spaced lists to compare them with.
 */
#pragma once

#include "canvas/canvas.h"
#include "edit/gridlines.h"
#include "edit/records/record_kinds.h"
#include "state/app_context.h"
#include "state/tags.h"
#include "support/scripted_dialogs.h"

// A sheet without a window: the context, its canvas and scripted dialogs.
struct Sheet {
    Sheet()
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        gridlines(ctx);
        register_records(ctx.doc.record_kinds());
    }

    // Declared before ctx, which keeps their addresses, so both outlive it.
    ScriptedDialogs dialogs;
    Canvas canvas;
    AppContext ctx;
};

// The positions of the grid lines of one kind: "upper"/"left" clickable lines
// or "row"/"column" plain lines.
inline std::vector<int> grid_positions(const Canvas &canvas, const QString &kind)
{
    std::vector<int> positions;
    for (const int id : canvas.find_withtag(tags::gridline)) {
        const QStringList itemtags = canvas.gettags(id);
        const QList<double> c = canvas.coords(id);
        const bool horizontal = c[1] == c[3];
        QString found;
        if (itemtags.contains(tags::upleft))
            found = itemtags.at(2);
        else
            found = horizontal ? QStringLiteral("row") : QStringLiteral("column");
        if (found == kind)
            positions.push_back(int(horizontal ? c[1] : c[0]));
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

inline std::vector<int> series(int first, int step, int last)
{
    // A step must be positive. The end counts only when hit: series(50, 140, 890) gives seven
    // values, 50 to 890.
    std::vector<int> values;
    for (int v = first; v <= last; v += step)
        values.push_back(v);
    return values;
}

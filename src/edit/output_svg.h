#pragma once

#include <QList>
#include <QString>
#include <functional>

struct AppContext;
class Canvas;

// Sets the fill of the canvas items in `defbx` to `color`, and of those in
// `chgbx` too unless `flg` is true.
void box_fill(AppContext &ctx, const QString &color, const QList<int> &defbx,
              const QList<int> &chgbx, bool flg);

// What becomes of the sheet after an export.
enum class SheetAfterExport {
    rebuilt, // drawn anew from a snapshot, looking and behaving as before
    dropped, // left recoloured, for a program that ends right after
};

// The box fills of the exported drawing: boxes in the default fill turn
// white; those with a fill of their own too, unless `keep`.
struct ExportFills {
    QList<int> defbx; // canvas ids of the rectangles of boxes in the default fill
    QList<int> chgbx; // of boxes with a fill of their own
    bool keep = false;
};

// Sorts the boxes by fill and, when some have a fill of their own, asks
// whether they turn white too.
ExportFills ask_export_fills(AppContext &ctx);

// Makes the exported drawing on the canvas — no grid lines, box fills as
// `fills` says — runs `draw` on it and, unless `after` drops it, rebuilds the
// sheet from a snapshot taken before, so that it looks and behaves as
// before. Gives what `draw` gives.
bool with_export_drawing(AppContext &ctx, const ExportFills &fills, SheetAfterExport after,
                         const std::function<bool(const Canvas &)> &draw);

// The SVG export: writes the chart without grid lines and with white box
// fills (boxes with a fill of their own only when the user agrees), then
// rebuilds the sheet from a snapshot taken before, so that it looks and
// behaves as before. With `spsvgname` that path is written without asking;
// otherwise the user is asked for it. Gives the written path, or an empty
// text when nothing was written (empty chart, cancel, write failure).
QString svgout(AppContext &ctx, const QString &spsvgname = {},
               SheetAfterExport after = SheetAfterExport::rebuilt);

#pragma once

#include <QList>
#include <QString>

struct AppContext;

// Sets the fill of the canvas items in `defbx` to `color`, and of those in
// `chgbx` too unless `flg` is true.
void box_fill(AppContext &ctx, const QString &color, const QList<int> &defbx,
              const QList<int> &chgbx, bool flg);

// What becomes of the sheet after an export.
enum class SheetAfterExport {
    rebuilt, // drawn anew from a snapshot, looking and behaving as before
    dropped, // left recoloured, for a program that ends right after
};

// The SVG export: writes the chart without grid lines and with white box
// fills (boxes with a fill of their own only when the user agrees), then
// rebuilds the sheet from a snapshot taken before, so that it looks and
// behaves as before. With `spsvgname` that path is written without asking;
// otherwise the user is asked for it. Gives the written path, or an empty
// text when nothing was written (empty chart, cancel, write failure).
QString svgout(AppContext &ctx, const QString &spsvgname = {},
               SheetAfterExport after = SheetAfterExport::rebuilt);

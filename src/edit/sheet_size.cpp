/*
 * Changes the sheet's size, either through a dialog or because something reaches past an edge.
 * `scroll_region` and `raise_sheet_to` both work out a width and height and leave the redrawing to
 * `set_sheet_size`. Of the two, only `scroll_region` pushes an undo step; `raise_sheet_to` just
 * reports that the sheet grew.
 */
#include "edit/sheet_size.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "edit/gridlines.h"
#include "edit/scrl_rgn_dlg.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace
{

// 1201 becomes 1300, while 1200 stays 1200.
int round_up_to_hundred(double v)
{
    return int(std::ceil(v / 100.0)) * 100;
}

} // namespace

void set_sheet_size(AppContext &ctx, int width, int height)
{
    // Comes first, as the scroll region below is read back from the document.
    ctx.doc.set_sheet_size(width, height);
    const QList<int> chart_items = ctx.canvas->find_withtag(tags::kinbox);
    ctx.canvas->set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
    del_gridlines(ctx);
    gridlines(ctx);
    // New grid lines are drawn on top; the chart must stay in front of them.
    if (!chart_items.isEmpty())
        ctx.canvas->tag_lower(tags::gridline,
                              *std::min_element(chart_items.begin(), chart_items.end()));
}

bool raise_sheet_to(AppContext &ctx, double right, double bottom)
{
    if (right <= ctx.doc.xmax() && bottom <= ctx.doc.ymax())
        return false;
    // Neither side shrinks: on a 1500 × 1000 sheet, right 1730 and bottom 800 give 1800 × 1000.
    set_sheet_size(ctx, std::max(ctx.doc.xmax(), round_up_to_hundred(right)),
                   std::max(ctx.doc.ymax(), round_up_to_hundred(bottom)));
    return true;
}

void scroll_region(AppContext &ctx)
{
    ScrlRgnDlg dialog(ctx, ctx.dialogs->owner(), QStringLiteral("作業シートサイズの変更"));
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || !dialog.result_size())
        return;
    const int oldx = ctx.doc.xmax();
    const int oldy = ctx.doc.ymax();
    auto [w, h] = *dialog.result_size();
    if (w == 0 && h == 0)
        return;
    // An empty field arrives as 0 and keeps the old size on its side.
    if (w == 0)
        w = oldx;
    if (h == 0)
        h = oldy;
    if (w == oldx && h == oldy)
        return;
    w = std::max(w, minscrlrgnx);
    h = std::max(h, minscrlrgny);
    // A chart reaching to x 1730 turns a requested width of 1500 into at least 1800.
    if (!ctx.doc.kinboxlist.empty()) {
        const QList<double> extent = ctx.canvas->bbox(tags::kinbox);
        if (extent.size() == 4) {
            w = std::max(w, round_up_to_hundred(extent[2]));
            h = std::max(h, round_up_to_hundred(extent[3]));
        }
    }
    set_sheet_size(ctx, w, h);
    push_undo(ctx, undocode::CHGSHEETSIZE, undocode::ALL, ValueList{oldx, oldy});
}

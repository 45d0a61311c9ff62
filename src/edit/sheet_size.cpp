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

int round_up_to_hundred(double v)
{
    return int(std::ceil(v / 100.0)) * 100;
}

} // namespace

void set_sheet_size(AppContext &ctx, int width, int height)
{
    ctx.xmax = width;
    ctx.ymax = height;
    const QList<int> chart_items = ctx.canvas->find_withtag(tags::kinbox);
    ctx.canvas->set_scrollregion(0, 0, ctx.xmax, ctx.ymax);
    del_gridlines(ctx);
    gridlines(ctx);
    // New grid lines are drawn on top; the chart must stay in front of them.
    if (!chart_items.isEmpty())
        ctx.canvas->tag_lower(tags::gridline,
                              *std::min_element(chart_items.begin(), chart_items.end()));
    fit_window_to_sheet(ctx);
}

void fit_window_to_sheet(AppContext &ctx)
{
    if (!ctx.view || !ctx.root || ctx.root->isMaximized() || ctx.root->isFullScreen())
        return;
    // A view wider than the sheet would show nothing but background on the
    // right; a wider sheet takes the canvas back to its start-up width.
    const int startup_width = std::max(ctx.screenwidth - 100, 200);
    const int wanted = std::min(ctx.xmax, startup_width);
    const int change = wanted - ctx.view->viewport()->width();
    if (change != 0)
        ctx.root->resize(ctx.root->width() + change, ctx.root->height());
}

bool raise_sheet_to_chart(AppContext &ctx)
{
    const QList<double> extent = ctx.canvas->bbox(tags::kinbox);
    if (extent.size() != 4 || (extent[2] <= ctx.xmax && extent[3] <= ctx.ymax))
        return false;
    set_sheet_size(ctx, std::max(ctx.xmax, round_up_to_hundred(extent[2])),
                   std::max(ctx.ymax, round_up_to_hundred(extent[3])));
    return true;
}

void scroll_region(AppContext &ctx)
{
    ScrlRgnDlg dialog(ctx, ctx.root, QStringLiteral("作業シートサイズの変更"));
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || !dialog.result_size())
        return;
    const int oldx = ctx.xmax;
    const int oldy = ctx.ymax;
    auto [w, h] = *dialog.result_size();
    if (w == 0 && h == 0)
        return;
    if (w == 0)
        w = oldx;
    if (h == 0)
        h = oldy;
    if (w == oldx && h == oldy)
        return;
    w = std::max(w, minscrlrgnx);
    h = std::max(h, minscrlrgny);
    if (!ctx.kinboxlist.empty()) {
        const QList<double> extent = ctx.canvas->bbox(tags::kinbox);
        if (extent.size() == 4) {
            w = std::max(w, round_up_to_hundred(extent[2]));
            h = std::max(h, round_up_to_hundred(extent[3]));
        }
    }
    set_sheet_size(ctx, w, h);
    push_undo(ctx, undocode::CHGSHEETSIZE, undocode::ALL, ValueList{oldx, oldy});
    set_modified(ctx);
}

void register_sheet_size_undo(AppContext &ctx)
{
    ctx.undo_reversals.add(
        undocode::CHGSHEETSIZE, undocode::ALL, [](AppContext &ctx, const Value &instadmp) {
            set_sheet_size(ctx, int(instadmp[0].to_int()), int(instadmp[1].to_int()));
            ctx.dialogs->showinfo(QStringLiteral("Undo情報"),
                                  QStringLiteral("シートサイズ変更を取り消しました。"));
        });
}

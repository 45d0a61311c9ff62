/*
 * Copies the export drawing onto a canvas of its own, then measures bounds and smallest text
 * there. Painting later reads that copy alone.
 */
#include "edit/print_drawing.h"

#include "canvas/canvas_copy.h"
#include "canvas/canvas_font.h"
#include "edit/long_work.h"
#include "edit/output_svg.h"
#include "edit/print_layout.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <algorithm>

PrintDrawing::PrintDrawing(AppContext &ctx, const ExportFills &fills)
{
    const LongWork work(ctx.dialogs->owner(), QStringLiteral("印刷の準備をしています..."));
    // The copy must be made inside this callback, because the sheet is rebuilt before the call
    // returns.
    with_export_drawing(ctx, fills, SheetAfterExport::rebuilt, [this](const Canvas &sheet) {
        copy_items(sheet, canvas_);
        return true;
    });
    const QList<double> box = canvas_.bbox(QStringLiteral("all"));
    if (box.size() == 4)
        bounds_ = QRectF(QPointF(box[0], box[1]), QPointF(box[2], box[3]));
    for (const int id : canvas_.find_all()) {
        if (canvas_.type(id) != u"text")
            continue;
        const ItemOptions options = canvas_.itemcget(id);
        if (options.text.value_or(QString()).trimmed().isEmpty() || !options.font)
            continue;
        // The height is in points at 100 %. A stored 0 means no text yet, so the first height
        // replaces it instead of entering the minimum.
        const double height = points_to_pixels(options.font->size) * paper::pt_per_unit;
        smallest_text_ = smallest_text_ > 0 ? std::min(smallest_text_, height) : height;
    }
}

void PrintDrawing::paint(QPainter &painter, const QRectF &area) const
{
    canvas_.paint(painter, area);
}

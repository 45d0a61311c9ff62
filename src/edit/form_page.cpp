/*
 * Lays out and paints the one-page form: the chart, scaled into its area, and up to three text
 * lines. `form_layout` is the common source of positions and scale, so the text size reported by
 * `form_smallest_text` matches what `print_form` paints. Layout boxes are in paper points, and
 * each text line converts its own box to device units before drawing.
 */
#include "edit/form_page.h"

#include "edit/print_drawing.h"
#include "edit/print_pages.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace
{

// Writes one line in the box (points on the paper), at `size` points or as
// much smaller as the box's width needs; centred or from the left.
void text_line(QPainter &painter, const QPagedPaintDevice &device, const QRectF &box,
               const QString &text, const QString &family, double size, bool centred)
{
    const QTransform to_device = paper_transform(device);
    const QRectF target = to_device.mapRect(box);
    // Fonts are sized for the device: the painter draws texts unscaled.
    QFont font(family);
    font.setPointSizeF(size);
    // Measured for the device, so that the width is in the same units as `target`.
    double width = QFontMetricsF(font, &device).horizontalAdvance(text);
    if (width > target.width()) {
        // Shrinks in proportion: at 12 points, a text 600 wide in a box of 400 gets 8 points. It
        // is measured again because glyph widths need not scale exactly, and centring uses the
        // result.
        font.setPointSizeF(size * target.width() / width);
        width = QFontMetricsF(font, &device).horizontalAdvance(text);
    }
    painter.save();
    // `target` is already in device units; a transform left on the painter would be applied to it
    // a second time.
    painter.resetTransform();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, &device);
    const double x = centred ? target.center().x() - width / 2 : target.left();
    // Centres the text's height in the box. With a height of 30, ascent 16 and descent 4, the
    // spare 10 is halved, and the baseline lies 5 + 4 = 9 above the bottom.
    const double baseline = target.bottom() -
                            (target.height() - metrics.ascent() - metrics.descent()) / 2 -
                            metrics.descent();
    painter.drawText(QPointF(x, baseline), text);
    painter.restore();
}

} // namespace

FormLayout form_layout(const PrintDrawing &drawing, const FormTexts &texts)
{
    // Only whether a text is present matters to the layout, not its length; long lines are shrunk
    // later.
    return form_layout(drawing.bounds().size(), !texts.title.isEmpty(), !texts.date.isEmpty(),
                       !texts.author.isEmpty());
}

double form_smallest_text(const PrintDrawing &drawing, const FormTexts &texts)
{
    return drawing.smallest_text() * form_layout(drawing, texts).scale;
}

bool print_form(const PrintDrawing &drawing, QPagedPaintDevice &device, const FormTexts &texts,
                const QString &family)
{
    // Set before painting begins, so that the first page already has this size and the transforms
    // are computed from it.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    const FormLayout layout = form_layout(drawing, texts);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    paint_drawing(painter, device, drawing, layout.chart.topLeft(), layout.scale,
                  layout.chart_area);
    if (!texts.title.isEmpty())
        text_line(painter, device, layout.title, texts.title, family, form::title_size, true);
    if (!texts.date.isEmpty())
        text_line(painter, device, layout.date, QStringLiteral("作成日：") + texts.date, family,
                  form::line_size, false);
    if (!texts.author.isEmpty())
        text_line(painter, device, layout.author, QStringLiteral("作成者：") + texts.author, family,
                  form::line_size, false);
    return painter.end();
}

#include "app/sheet_zoom.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "state/chart_document.h"
#include "state/grid.h"
#include "state/tags.h"

#include <algorithm>

void SheetZoom::zoom_in()
{
    view_->set_zoom(zoom_step(view_->zoom(), 1));
}

void SheetZoom::zoom_out()
{
    view_->set_zoom(zoom_step(view_->zoom(), -1));
}

void SheetZoom::actual_size()
{
    view_->set_zoom(1);
}

void SheetZoom::set_percent(int percent)
{
    view_->set_zoom(zoom_factor(percent));
}

void SheetZoom::whole_chart()
{
    const QRectF sheet(0, 0, doc_.xmax(), doc_.ymax());
    QRectF area = sheet;
    const QList<double> extent = canvas_.bbox(tags::kinbox);
    // The chart with the sheet's margins around it.
    if (extent.size() == 4) {
        const QRectF chart = QRectF(QPointF(extent[0], extent[1]), QPointF(extent[2], extent[3]))
                                 .adjusted(-xmargin, -ymargin, xmargin, ymargin)
                                 .intersected(sheet);
        if (!chart.isEmpty())
            area = chart;
    }
    // A chart smaller than the window is shown whole at 100 % already: the
    // command shows it whole, it does not magnify it.
    const double fit = zoom_to_fit(area.size(), view_->viewport()->size());
    view_->set_zoom(std::min(fit, 1.0));
    view_->centerOn(area.center());
}

void SheetZoom::wheel(int delta, QPointF position)
{
    if (const int steps = notches_.add(delta))
        view_->set_zoom(zoom_step(view_->zoom(), steps), position);
}

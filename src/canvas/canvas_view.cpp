#include "canvas/canvas_view.h"

#include "canvas/canvas.h"
#include "canvas/canvas_event.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace
{

QPointF scene_position(const QGraphicsView &view, QPointF viewport_pos)
{
    return view.viewportTransform().inverted().map(viewport_pos);
}

} // namespace

CanvasView::CanvasView(Canvas *canvas, QWidget *parent)
    : QGraphicsView(canvas->scene(), parent), canvas_(canvas)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // set_zoom() keeps its own anchor.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setDragMode(QGraphicsView::NoDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
}

double CanvasView::canvasx(double viewport_x) const
{
    return scene_position(*this, QPointF(viewport_x, 0)).x();
}

double CanvasView::canvasy(double viewport_y) const
{
    return scene_position(*this, QPointF(0, viewport_y)).y();
}

void CanvasView::set_zoom(double factor, QPointF anchor)
{
    if (!(factor > 0))
        return;
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // The scroll bars move in whole pixels. Zooming again at the same point
    // with nothing scrolled meanwhile keeps the sheet point of the first zoom,
    // so that a run of wheel notches does not add up the rounding.
    const QPoint scroll(h->value(), v->value());
    const bool again =
        anchored_.anchor == anchor && anchored_.scroll == scroll && anchored_.zoom == zoom_;
    const QPointF sheet = again ? anchored_.sheet : scene_position(*this, anchor);
    setTransform(QTransform::fromScale(factor, factor));
    zoom_ = factor;
    // One pixel of the view may span several sheet units: the pointer then
    // reaches an item within half a pixel, or items lying between the pixels
    // could never be pressed.
    canvas_->set_pointer_reach(0.5 / factor);
    const QPointF moved = viewportTransform().map(sheet) - anchor;
    h->setValue(h->value() + int(std::lround(moved.x())));
    v->setValue(v->value() + int(std::lround(moved.y())));
    anchored_ = {anchor, sheet, QPoint(h->value(), v->value()), factor};
    emit zoomChanged(factor);
    report_pointer();
}

void CanvasView::set_zoom(double factor)
{
    set_zoom(factor, viewport_centre());
}

QPointF CanvasView::viewport_centre() const
{
    return QRectF(viewport()->rect()).center();
}

void CanvasView::xview_scroll_units(int n)
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() + n * bar->singleStep());
}

void CanvasView::yview_scroll_units(int n)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + n * bar->singleStep());
}

void CanvasView::set_wheel_handler(std::function<void(const CanvasWheel &)> handler)
{
    wheel_handler_ = std::move(handler);
}

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    canvas_->pointer_press(scene_position(*this, event->position()),
                           event->globalPosition().toPoint(), toolkit_button(event->button()),
                           event->modifiers(), false, (event->buttons() & ~event->button()) != 0);
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    canvas_->pointer_press(scene_position(*this, event->position()),
                           event->globalPosition().toPoint(), toolkit_button(event->button()),
                           event->modifiers(), true, (event->buttons() & ~event->button()) != 0);
}

void CanvasView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF sheet = scene_position(*this, event->position());
    canvas_->pointer_motion(sheet, event->globalPosition().toPoint(), event->buttons(),
                            event->modifiers());
    emit pointerMoved(sheet);
}

void CanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    canvas_->pointer_release(scene_position(*this, event->position()),
                             event->globalPosition().toPoint(), toolkit_button(event->button()),
                             event->buttons(), event->modifiers());
}

bool CanvasView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        canvas_->pointer_left();
        emit pointerLeft();
    }
    return QGraphicsView::viewportEvent(event);
}

void CanvasView::wheelEvent(QWheelEvent *event)
{
    if (!wheel_handler_) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A sideways turn (tilt wheel, touchpad) arrives as the toolkit reports a
    // turn with Shift held: it scrolls across, never up or down.
    const QPoint angle = event->angleDelta();
    const bool sideways = angle.y() == 0 && angle.x() != 0;
    wheel_handler_({sideways ? angle.x() : angle.y(),
                    sideways || event->modifiers().testFlag(Qt::ShiftModifier),
                    event->modifiers().testFlag(Qt::ControlModifier), event->position()});
    event->accept();
}

void CanvasView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    report_pointer();
}

void CanvasView::report_pointer()
{
    if (!viewport()->underMouse())
        return;
    const QPoint global = QCursor::pos();
    const QPoint at = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(at))
        return;
    const QPointF sheet = scene_position(*this, QPointF(at));
    // The sheet moved under a resting pointer: the item under it is picked
    // anew, as a move would. A held button leaves a drag to the next move.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        canvas_->pointer_motion(sheet, global, Qt::NoButton, QGuiApplication::keyboardModifiers());
    emit pointerMoved(sheet);
}

#pragma once

#include <QGraphicsView>
#include <functional>

class Canvas;

// The wheel as the shell's scrolling and zooming rules see it.
struct CanvasWheel {
    int delta = 0;        // angle delta in eighths of a degree; 120 per notch
    bool shift = false;   // Shift held, or a sideways turn
    bool control = false; // Ctrl held
    QPointF position;     // the pointer, in viewport coordinates
};

// Shows a Canvas: scene coordinates are sheet units, shown at the view's zoom
// (1 at first: one unit a pixel); the scroll region is the scene rectangle,
// shown from its top-left corner with scrollbars as needed. Pointer input goes
// to the canvas bindings in sheet coordinates whatever the zoom, so that a
// pointer over a sheet point acts on that point at every zoom.
class CanvasView : public QGraphicsView
{
    Q_OBJECT

  public:
    explicit CanvasView(Canvas *canvas, QWidget *parent = nullptr);

    Canvas *canvas() const { return canvas_; }

    // Sheet coordinates of a viewport position.
    double canvasx(double viewport_x) const;
    double canvasy(double viewport_y) const;

    // Scroll by n units (one unit is the scrollbar's single step).
    void xview_scroll_units(int n);
    void yview_scroll_units(int n);

    // How many pixels one sheet unit takes.
    double zoom() const { return zoom_; }
    // Shows the sheet at the zoom; the sheet point under the viewport point
    // `anchor` stays there as far as the scroll region lets it.
    void set_zoom(double factor, QPointF anchor);
    // The same, keeping the sheet point at the viewport's centre.
    void set_zoom(double factor);
    // The viewport's centre.
    QPointF viewport_centre() const;

    // Wheel events go to the handler instead of the default scrolling; an
    // empty handler restores the default scrolling.
    void set_wheel_handler(std::function<void(const CanvasWheel &)> handler);

  signals:
    void zoomChanged(double factor);
    // The sheet point under the pointer, whenever it moves over the viewport
    // or the sheet moves under it.
    void pointerMoved(QPointF sheet);
    // The pointer left the viewport.
    void pointerLeft();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void report_pointer();

    // The last zoom's anchor, the sheet point kept under it, and the scroll
    // position and zoom it left.
    struct Anchor {
        QPointF anchor;
        QPointF sheet;
        QPoint scroll;
        double zoom = 0;
    };

    Canvas *canvas_;
    double zoom_ = 1;
    Anchor anchored_;
    std::function<void(const CanvasWheel &)> wheel_handler_;
};

#pragma once

#include <QGraphicsView>
#include <functional>

class Canvas;

// The wheel as the shell's scrolling rules see it.
struct CanvasWheel {
    int delta = 0;      // angle delta in eighths of a degree; 120 per notch
    bool shift = false; // Shift held, or a sideways turn
};

// Shows a Canvas: scene coordinates are sheet units without scaling, the
// scroll region is the scene rectangle, shown from its top-left corner with
// scrollbars as needed. Pointer input goes to the canvas bindings in sheet
// coordinates.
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

    // Wheel events go to the handler instead of the default scrolling; an
    // empty handler restores the default scrolling.
    void set_wheel_handler(std::function<void(const CanvasWheel &)> handler);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    Canvas *canvas_;
    std::function<void(const CanvasWheel &)> wheel_handler_;
};

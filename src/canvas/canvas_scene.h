#pragma once

#include <QGraphicsScene>

class Canvas;

// The scene a Canvas is shown in: it holds no items of its own and paints
// the canvas's items over its background.
class CanvasScene : public QGraphicsScene
{
  public:
    explicit CanvasScene(const Canvas &canvas) : canvas_(canvas) {}

  protected:
    void drawForeground(QPainter *painter, const QRectF &rect) override;

  private:
    const Canvas &canvas_;
};

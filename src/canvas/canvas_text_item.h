#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

// A text item laid out as on a Tk canvas: lines stacked at the font's pixel
// size, left-justified, the whole block placed by its anchor. The layout box
// is exactly one pixel size high per line, whatever the font's own ascent
// and descent, so that text heights on the sheet do not depend on the font.
class CanvasTextItem : public QGraphicsItem
{
  public:
    void set_layout(QPointF position, const QString &anchor, const QString &text,
                    const QFont &font);
    void set_color(const QColor &color);

    // The layout box in scene coordinates (the item stays at the origin).
    QRectF boundingRect() const override { return box_; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

  private:
    QRectF box_;
    QStringList lines_;
    QFont font_;
    QColor color_;
};

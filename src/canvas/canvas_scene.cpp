/*
 * Paints the canvas's items as the scene's foreground, passing on the area Qt asks for.
 */
#include "canvas/canvas_scene.h"

#include "canvas/canvas.h"

void CanvasScene::drawForeground(QPainter *painter, const QRectF &rect)
{
    canvas_.paint(*painter, rect);
}

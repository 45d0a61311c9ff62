#pragma once

#include <QPointF>
#include <QString>

class Canvas;

// Where the pointer is on the grid, as the status bar tells it: the cell
// counted from 1 as users count ("列 4・行 2" for the cell (3, 1)), or the
// grid line under the pointer ("行 2 の上端線"); empty in a gap between cells
// and off the sheet. A grid line is under the pointer when the canvas has it
// as its current item, as for a press.
QString pointer_place_text(const Canvas &canvas, QPointF sheet, int xmax, int ymax);

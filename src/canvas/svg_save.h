#pragma once

#include <QString>

class Canvas;

// Writes every item on the canvas as an SVG drawing framed by `margin` sheet
// units on each side: the root's width, height and viewBox give the frame
// with three decimals. The file at `filename` is replaced as a whole or left
// as it was. False, with the reason in `error`, when it cannot be written.
bool saveall(const QString &filename, const Canvas &canvas, double margin,
             QString *error = nullptr);

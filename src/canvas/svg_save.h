#pragma once

#include <QByteArray>

class Canvas;

// Every item on the canvas as an SVG document (UTF-8) framed by `margin`
// sheet units on each side: the root's width, height and viewBox give the
// frame with three decimals.
QByteArray svg_drawing(const Canvas &canvas, double margin);

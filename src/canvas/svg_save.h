#pragma once

#include <functional>

class Canvas;
class QIODevice;

// Writes every item on the canvas into `device` as an SVG document (UTF-8)
// framed by `margin` sheet units on each side: the root's width, height and
// viewBox give the frame with three decimals. The text goes to the device in
// pieces as the items are converted instead of being held whole: a large
// chart's is hundreds of megabytes. False when the device did not take all
// of it. `written`, when given, is called after each piece.
bool write_svg_drawing(const Canvas &canvas, double margin, QIODevice &device,
                       const std::function<void()> &written = {});

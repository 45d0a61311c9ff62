#pragma once

#include "canvas/svg_document.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class Canvas;

// Turns canvas items into the SVG elements that draw them as the canvas does:
// rectangles with their corners, fill, outline, width and dash pattern; lines
// with their points, colour, width and dash pattern; texts at their anchor in
// their family, size, weight, slant and colour. The elements come in the
// canvas's stacking order, lowest first; the caller appends them to the
// document's root (new_svg_document). Without an item list every item on the
// canvas is converted; `tounicode`, when given, converts each text before it
// is written.
std::vector<SvgElement> svg_convert(const Canvas &canvas,
                                    const std::optional<QList<int>> &items = std::nullopt,
                                    const std::function<QString(const QString &)> &tounicode = {});

// The elements of the items at the places from `first` up to `last` in the
// canvas's stacking order (Canvas::stacking_places), handed to the sink one
// by one as they are made, so that a large drawing is written without being
// held. It only reads the items: parts of the order can be converted on
// several threads at once while the canvas stays as it is.
void svg_convert_places(const Canvas &canvas, SvgSink &sink, std::size_t first, std::size_t last);

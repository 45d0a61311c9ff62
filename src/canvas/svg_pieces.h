#pragma once

#include <cstddef>

class Canvas;
class SvgWriter;

// Places of the stacking order converted as one piece: a few hundred
// kilobytes of a chart's drawing.
constexpr std::size_t svg_piece_places = 2048;

// Writes the elements of every item on the canvas into `writer`, as children
// of the element it has open, in stacking order. A large canvas is converted
// in pieces on the machine's processors at once, this thread's included,
// while this thread alone writes them in order; the canvas must stay as it
// is meanwhile.
void write_svg_items(const Canvas &canvas, SvgWriter &writer);

#pragma once

#include "canvas/canvas_font.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Options of canvas items. For creation an unset field takes the item kind's
// default; for itemconfigure only the set fields change; itemcget fills every
// field that applies to the item's kind.
//
// fill: rectangle interior, line colour, text colour ("" = none).
// outline: rectangle outline colour ("" = no outline).
// width: rectangle outline or line width in sheet units.
// activewidth, activefill: width and fill while the item is under the pointer
//   (0 and "" = unchanged look).
// dash: drawn and blank lengths in sheet units, alternating; empty = solid.
// double_gap: lines only; the clear space between the two parallel strokes
//   a line is drawn as, each stroke of the line's width and dash (0 = one
//   stroke along the points).
// slashes: lines only; the number of short slanted strokes across the
//   middle of the line's longest horizontal segment, solid, of the line's
//   width (0 = none).
// font, text, anchor ("n", "ne", "e", "se", "s", "sw", "w", "nw", "center"):
//   text items only.
// tags: the item's ordered tag list (itemconfigure replaces it).
//
// Written with designated initializers, lists named by type:
//   canvas.create_line(points, {.fill = "black", .width = 2,
//                               .dash = QList<int>{3, 5},
//                               .tags = QStringList{"kinbox", "line"}});
struct ItemOptions {
    std::optional<QString> fill = std::nullopt;
    std::optional<QString> outline = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> activewidth = std::nullopt;
    std::optional<QString> activefill = std::nullopt;
    std::optional<QList<int>> dash = std::nullopt;
    std::optional<double> double_gap = std::nullopt;
    std::optional<int> slashes = std::nullopt;
    std::optional<CanvasFont> font = std::nullopt;
    std::optional<QString> text = std::nullopt;
    std::optional<QString> anchor = std::nullopt;
    std::optional<QStringList> tags = std::nullopt;
};

#pragma once

#include <QRectF>
#include <QString>

struct AppContext;
class Registry;

// The chart's title: one horizontal memo centred above the boxes.

// The title proposed for a chart: "被相続人 {name} 相続関係説明図" with the
// name of the first box whose relationship holds "被相続人" (its lines joined
// by an ideographic space, without layout markers), else "相続関係説明図".
QString propose_title(const Registry &kinboxlist);

// The space a title of that size takes above the boxes: where its first
// line starts so that it stands centred over the boxes' extent with its
// bottom `title_gap` above their top.
inline constexpr double title_gap = 45;
QRectF title_place(const QRectF &boxes, double width, double height);

// The command "表題を設定...": asks for the title, proposing one, and
// creates the title memo or changes the one there is, placing it centred
// above the boxes (one undo step: ADD or CHG of the memo; an emptied title
// is deleted). When the sheet has no room above the boxes it offers to move
// the chart down a row first (a MOVALL step of its own).
void set_title(AppContext &ctx);

#pragma once

struct AppContext;

// The command "シートサイズ": asks for a new sheet size, keeps the sheet at
// least as large as the chart, redraws the grid and pushes CHGSHEETSIZE.
void scroll_region(AppContext &ctx);

// Sets the sheet to `width` × `height`: scroll region and grid lines, the grid
// kept beneath the chart.
void set_sheet_size(AppContext &ctx, int width, int height);

// Grows the sheet, as the sheet-size command does, when a part of the chart
// reaching to (right, bottom) lies past its right or lower edge: to that
// extent rounded up to hundreds. True when the sheet grew.
bool raise_sheet_to(AppContext &ctx, double right, double bottom);

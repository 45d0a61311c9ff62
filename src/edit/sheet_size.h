#pragma once

struct AppContext;

// The command "シートサイズ": asks for a new sheet size, keeps the sheet at
// least as large as the chart, redraws the grid and pushes CHGSHEETSIZE.
void scroll_region(AppContext &ctx);

// Sets the sheet to `width` × `height`: scroll region and grid lines, the grid
// kept beneath the chart.
void set_sheet_size(AppContext &ctx, int width, int height);

// Fits the window's width to the sheet: the canvas is as wide as the sheet,
// at most as wide as at start-up (screen width − 100). A maximised or
// full-screen window keeps its size.
void fit_window_to_sheet(AppContext &ctx);

// Grows the sheet, as the sheet-size command does, when the chart reaches
// past its right or lower edge: to the chart's extent rounded up to hundreds.
// True when the sheet grew.
bool raise_sheet_to_chart(AppContext &ctx);

// Adds the reversal of CHGSHEETSIZE to the undo list.
void register_sheet_size_undo(AppContext &ctx);

#pragma once

struct AppContext;

// Creates a box in the free cell [x0, y0, x1, y1] through its attribute
// dialog (the mode Box press has already snapped the click to the cell). A
// confirmed box is registered and recorded as [ADD, BOX, snapshot]; a
// cancelled one leaves nothing on the sheet.
void new_kinbox(AppContext &ctx, double x0, double y0, double x1, double y1);

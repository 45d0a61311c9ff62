#pragma once

struct AppContext;

// Creates a memo at the sheet point (x, y) through the memo dialog (the mode
// Tex press has already checked that no memo is nearest). A memo with text
// is registered and recorded as [ADD, MEMO, snapshot]; a cancelled or empty
// one leaves nothing on the sheet.
void new_memotext(AppContext &ctx, double x, double y);

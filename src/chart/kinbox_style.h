#pragma once

#include "chart/box_style.h"
#include "io/value.h"

struct AppContext;

// The box style record (BoxStyle::record()), the looks of new boxes, as the
// program starts with it; every call gives new lists.
Value box_init_style(const AppContext &ctx);

// Makes the looks the default style record and tells the user so; the
// caller records the step. Gives the previous record.
Value set_default_box_styles(AppContext &ctx, const BoxStyle &style);

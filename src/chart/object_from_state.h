#pragma once

#include "io/value.h"

#include <memory>

struct AppContext;
class ChartObject;

// Rebuilds a chart object from its state (a snapshot, or an object of a chart
// file) by its class name: "Kinbox", "Setsuzoku" or "MemoText". The object is
// neither drawn nor registered. nullptr for a class the chart does not know.
std::shared_ptr<ChartObject> object_from_state(AppContext &ctx, const Value &state);

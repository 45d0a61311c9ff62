#pragma once

#include <QString>
#include <memory>

struct AppContext;
class ChartLock;

// Takes the lock of the chart file at `path` for this window, so that other
// editors learn that the file is open here. When another running editor has
// it open already, says so and asks `question` ("open it anyway?"): false
// when the user leaves the file alone. `taken` is the lock this window holds
// from then on, or null when the file is used without one (held elsewhere,
// or in a place where no lock can be made). The lock of the window's own
// file is its own.
bool take_chart_lock(AppContext &ctx, const QString &path, const QString &question,
                     std::shared_ptr<ChartLock> &taken);

#pragma once

#include <QString>

struct AppContext;

// Asks where an output with the extension `ext` (".svg", ".pdf", ".ps") goes:
// for a chart that has a file, the chart's name with `ext` in the chart's
// folder is proposed; otherwise the save dialog opens with `ext` as its
// default extension. An empty text when the user cancels.
QString output_name(AppContext &ctx, const QString &ext);

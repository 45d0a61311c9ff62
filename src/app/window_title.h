#pragma once

#include <QString>

class ChartDocument;
class QWidget;

// The main window's title for the chart: "相続関係図" without a file,
// "相続関係図：{name}（{path}）" with one, "相続関係図：" for a chart opened
// from a backup.
QString chart_title(const ChartDocument &doc);

// Keeps the window's title on the chart's file from now on.
void follow_chart_title(QWidget &window, const ChartDocument &doc);

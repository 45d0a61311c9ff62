#pragma once

#include "io/value.h"

#include <QString>

struct AppContext;

// The chart dictionary of the current chart, every object's position first
// refreshed from the canvas.
Value chart_dictionary(AppContext &ctx);

// The chart dictionary of a backup or recovery copy: the chart's, naming
// the file the chart has or was made from, if any.
Value chart_copy_dictionary(AppContext &ctx);

// Writes the chart to `savefile`, or to `filepathname` when none is given.
// Says so when there is nothing to save or the write fails; on success the
// chart is no longer modified. True when the chart was written.
bool saveto(AppContext &ctx, const QString &savefile = QString());

// Writes the chart as a backup to `path` (chart_copy_dictionary), as
// saveto writes it: says so on failure; on success the chart is no longer
// modified.
bool save_copy(AppContext &ctx, const QString &path);

// "名前を付けて保存": asks for a name and writes the chart there. True when
// the chart was written under the chosen name. The dialog proposes the
// chart's file, or the file an opened backup was made of.
bool saveas(AppContext &ctx);

// "上書き保存": writes the chart to its file, or asks for a name first.
void saveover(AppContext &ctx);

// "新規": after the save prompt, clears the chart, its undo list, the copy
// buffer and the sheet size. False when the user kept the chart.
bool init_kinbox(AppContext &ctx);

// "開く": asks for a chart file and opens it.
void loadfrom(AppContext &ctx);

// Opens the chart file at `path` as Open does once a file is chosen: the
// current chart is left as it is unless the file is a chart and the user
// lets the current chart go. True when the file was opened.
bool open_chart(AppContext &ctx, const QString &path);

// The save prompt of "終了": true when the program may end.
bool may_quit(AppContext &ctx);

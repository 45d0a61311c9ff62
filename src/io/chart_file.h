#pragma once

#include "io/chart_dict.h"
#include "io/object_stream.h"

#include <QString>

// Reads a whole file as one object stream. A file that cannot be opened is
// a load error at offset 0.
ReadResult read_chart_file(const QString &path);

// Whether the registry of a checked chart dictionary can be taken as it is:
// every entry's absolute id is positive, equals its object's own id and is
// unique, ids still to be handed out lie above them all, every line's ends
// are objects of the right kind (check_line_ends), and the sheet size fits
// the program. Empty when it can; otherwise what is wrong.
QString check_chart_ids(const ChartDict &chart);

// Writes `value` as one object stream to `path` as write_whole_file writes:
// a file holds the new stream complete or stays as it was, a device or a
// pipe is written into as it stands. On failure `error` says why.
bool write_chart_file(const QString &path, const Value &value, QString &error);

#pragma once

#include "edit/output_process.h"

#include <QString>

struct AppContext;

// The outputs made by external programs from the chart's SVG drawing, which
// is written into a private temporary folder and removed on every path.

// "PDF出力": the chart as PDF through Inkscape.
void pdfout(AppContext &ctx);

// "Inkscapeで開く": the chart saved as SVG where the user says, then opened
// in Inkscape, which is left running.
void inkscape(AppContext &ctx);

// "分割印刷用PS出力": the chart as PostScript split over A4 sheets, through
// Inkscape (EPS) and poster.
void psout(AppContext &ctx);

// Converts an SVG file to PDF with Inkscape; true when the PDF was written.
// `keep_waiting` is asked while Inkscape runs long (run_program); without
// it Inkscape is waited for however long it runs.
bool svg_to_pdf(const QString &svg, const QString &pdf, const KeepWaiting &keep_waiting = {});

#pragma once

#include "edit/print_layout.h"

#include <QString>
#include <memory>

struct AppContext;
class QPrinter;

// What printing keeps from one command to the next: the printer with its
// paper, orientation and margins, and the scale.
class PrintSession
{
  public:
    PrintSession();
    ~PrintSession();

    // Made at first use: A4 portrait with margins of 10 mm.
    QPrinter &printer();
    PrintScale scale;

  private:
    std::unique_ptr<QPrinter> printer_;
};

// "印刷...": the print dialog, with a page for the scale; the chart is
// printed as the export draws it, on one page or tiled. Printing to a PDF
// file reports the file.
void print_chart(AppContext &ctx, PrintSession &session);

// "印刷プレビュー": the pages as they will be printed, with the scale in the
// tool bar; printing from there works as "印刷...".
void print_preview(AppContext &ctx, PrintSession &session);

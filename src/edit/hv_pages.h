#pragma once

#include "edit/two_field_dialog.h"

// The page-count dialog of the split PostScript output: how many A4 sheets
// high and wide the chart is printed on, each 1 to 99 and not both 1. The
// result is [vertical, horizontal], empty when cancelled.
class HV_pages : public TwoFieldDialog
{
    Q_OBJECT

  public:
    HV_pages(AppContext &ctx, QWidget *parent, const QString &title);

    static TwoFieldSettings page_settings();

  protected:
    bool validate() override;
};

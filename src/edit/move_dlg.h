#pragma once

#include "edit/two_field_dialog.h"

// The dialog of "全体移動": how many columns right (+) or left (-) and rows
// down (+) or up (-) the whole chart moves, each 1 to 99 with an optional
// sign, or empty for 0. The result is [columns, rows], empty when cancelled.
class MoveDlg : public TwoFieldDialog
{
    Q_OBJECT

  public:
    MoveDlg(AppContext &ctx, QWidget *parent, const QString &title);

    static TwoFieldSettings move_settings();
};

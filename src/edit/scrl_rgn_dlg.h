#pragma once

#include "edit/two_field_dialog.h"

#include <optional>
#include <utility>

// The sheet size dialog: width and height in sheet units, each 1000 to 9999
// or empty, pre-filled with the sheet's size. The result is [width, height]
// with 0 for an empty field, or nothing on Cancel. Unlike the other
// two-field dialogs, Return is not bound.
class ScrlRgnDlg : public TwoFieldDialog
{
    Q_OBJECT

  public:
    ScrlRgnDlg(AppContext &ctx, QWidget *parent, const QString &title);

    QLineEdit *xentry() const { return entry1(); }
    QLineEdit *yentry() const { return entry2(); }

    std::optional<std::pair<int, int>> result_size() const;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
};

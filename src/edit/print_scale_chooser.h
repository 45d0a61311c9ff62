#pragma once

#include "edit/print_layout.h"

#include <QWidget>

class QRadioButton;
class QSpinBox;

// The scale of a print: "用紙に合わせる" or a percentage of 100 %. Shown as
// a page of the print dialog and in the preview's tool bar.
class PrintScaleChooser : public QWidget
{
    Q_OBJECT

  public:
    PrintScaleChooser(const PrintScale &scale, QWidget *parent = nullptr);

    PrintScale scale() const;

    QRadioButton *fit_button() const { return fit_; }
    QRadioButton *percent_button() const { return percent_; }
    QSpinBox *percent_box() const { return box_; }

  signals:
    void changed(const PrintScale &scale);

  private:
    QRadioButton *fit_;
    QRadioButton *percent_;
    QSpinBox *box_;
};

#pragma once

#include <QFont>

struct FontSpec;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

// The font of a dialog field or label; an empty family keeps the toolkit's.
QFont font_of(const FontSpec &wanted);

// The width of `n` characters of the widget's font, as dialog fields and
// buttons are measured.
int chars_wide(const QWidget *widget, int n);

// An "OK"/"Cancel"-style button 10 characters wide that Return never presses.
// With `tab_focus_only`, a click does not take the focus from the field being
// edited, so it does not count as leaving that field.
QPushButton *dialog_button(QWidget *parent, const QString &text, bool tab_focus_only = false);

// A dialog's OK and Cancel buttons (dialog_button) side by side, 10 apart.
// The caller places the row and connects the buttons.
struct OkCancel {
    QHBoxLayout *row;
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancel ok_cancel_row(QWidget *parent, bool tab_focus_only = false);

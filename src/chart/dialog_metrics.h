#pragma once

#include <QFont>

struct FontSpec;
class QWidget;

// The font of a dialog field or label; an empty family keeps the toolkit's.
QFont font_of(const FontSpec &wanted);

// The width of `n` characters of the widget's font, as dialog fields and
// buttons are measured.
int chars_wide(const QWidget *widget, int n);

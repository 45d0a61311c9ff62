#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// A colour button shows its colour's text written in that colour, on white
// or on black, whichever sets the colour off more, so that light colours
// ("#ffffcc", "white") and dark ones stay legible alike.
void show_color_on_button(QPushButton *button, const QString &color);

// The ratio of the lighter colour's relative luminance to the darker one's,
// each plus 0.05, as legibility is measured: from 1 (the same) to 21 (black
// on white). Text and its background should reach 4.5.
double contrast_ratio(const QColor &a, const QColor &b);

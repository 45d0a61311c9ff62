#pragma once

#include "edit/print_layout.h"

#include <QString>

class PrintDrawing;
class QPagedPaintDevice;

// The texts of the 法定相続情報一覧図 page; an empty text is left out.
struct FormTexts {
    QString title;
    QString date;   // printed "作成日：{date}"
    QString author; // printed "作成者：{author}"
};

// Where the chart and the texts go on the page.
FormLayout form_layout(const PrintDrawing &drawing, const FormTexts &texts);

// The printed height of the smallest text of the chart on the page, in
// points; 0 when it has no text.
double form_smallest_text(const PrintDrawing &drawing, const FormTexts &texts);

// Paints the 法定相続情報一覧図 page, A4 portrait, on the device (which is
// set so). The texts are written in `family`, a line too long for the width
// in a smaller size. False when the device cannot be painted on.
bool print_form(const PrintDrawing &drawing, QPagedPaintDevice &device, const FormTexts &texts,
                const QString &family);

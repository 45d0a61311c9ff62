#pragma once

#include "io/value.h"

#include <QList>
#include <QString>
#include <array>

// The looks of one text of a person box.
struct BoxTextStyle {
    int size = 0;
    int bold = 0;
    int italic = 0;
    QString color;

    friend bool operator==(const BoxTextStyle &, const BoxTextStyle &) = default;
};

// The looks of a person box. The box style record (the looks of new boxes,
// as chart files and the copy buffer keep them) is its list form; only this
// type reads and writes it.
struct BoxStyle {
    // The texts in the order relationship, name, birth, death, address.
    enum Text { zoku, name, birth, die, addr };
    std::array<BoxTextStyle, 5> texts;
    QList<int> outline_dash;
    int outline_width = 1;
    QString outline_color;
    QString bg_color;
    int diag_kind = 0; // none, falling to the left, to the right, both
    int diag_width = 1;
    QList<int> diag_dash;
    QString diag_color;

    // The box style record, eight groups:
    //   0 to 4: [point size, bold, italic] of the five texts;
    //   5: [outline dash pattern, outline width];
    //   6: colours [the five texts, outline, background];
    //   7: diagonal lines [kind, width, dash pattern, colour].
    static BoxStyle from_record(const Value &groups);
    Value record() const;

    friend bool operator==(const BoxStyle &, const BoxStyle &) = default;
};

#include "canvas/text_metrics.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

// Widths of single characters, remembered by their code, are those of the
// same characters measured as texts; several lines take the widest.
TEST(TextMetrics, WidthsOfSingleCharactersAreTheMeasuredOnes)
{
    TextFonts fonts;
    TextFont &font = fonts.of(CanvasFont{.family = QString(), .size = 14});
    const QFontMetricsF metrics(font.font());
    for (const QString &text : {QStringLiteral("東"), QStringLiteral("i"), QStringLiteral("W"),
                                QStringLiteral("東"), QStringLiteral("𠮷"), QStringLiteral(" ")})
        EXPECT_DOUBLE_EQ(font.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
    EXPECT_DOUBLE_EQ(font.width(QStringLiteral("\n")), 0);
    EXPECT_DOUBLE_EQ(font.width(QStringLiteral("i\nW")),
                     std::max(metrics.horizontalAdvance("i"), metrics.horizontalAdvance("W")));
    EXPECT_EQ(&fonts.of(CanvasFont{.family = QString(), .size = 14}), &font);
    EXPECT_NE(&fonts.of(CanvasFont{.family = QString(), .size = 15}), &font);
    EXPECT_EQ(&fonts.of(CanvasFont{.family = QString(), .size = 14}), &font);
}

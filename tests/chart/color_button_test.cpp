#include "chart/button_legibility.h"

#include <gtest/gtest.h>

// Every colour, light or dark, stays legible on its button: its name, drawn
// in that colour, on a background that contrasts with it at least 4.5 to 1.
TEST(ColorButton, EveryColourIsLegibleOnItsButton)
{
    for (const char *colour : {"#ffffcc", "#E4E4E4", "white", "lightblue", "yellow", "#808080",
                               "#777777", "red", "#0000ff", "navy", "black", "dark gray"}) {
        QPushButton button;
        button.resize(90, 28);
        show_color_on_button(&button, QString::fromLatin1(colour));
        EXPECT_EQ(button.text(), QString::fromLatin1(colour));
        const ButtonLegibility seen = legibility(&button);
        EXPECT_GE(seen.contrast, 4.5) << colour;
        EXPECT_TRUE(seen.colour_drawn) << colour;
    }
}

TEST(ColorButton, ContrastRatiosOfKnownPairs)
{
    EXPECT_DOUBLE_EQ(contrast_ratio(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(contrast_ratio(Qt::white, Qt::black), 21);
    EXPECT_DOUBLE_EQ(contrast_ratio(QColor("#E4E4E4"), QColor("#E4E4E4")), 1);
    EXPECT_NEAR(contrast_ratio(QColor("#777777"), Qt::white), 4.48, 0.01);
}

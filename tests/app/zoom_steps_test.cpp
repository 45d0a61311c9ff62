/*
 * Checks the zoom arithmetic without a window: stepping through a fixed table from 0.25 to 4.0,
 * choosing the largest step that fits, and writing a zoom as a percentage. Wheel turns are summed
 * in one object that keeps the remainder between calls, so the order of those checks matters.
 */
#include "app/zoom_steps.h"

#include <gtest/gtest.h>

TEST(ZoomSteps, StepsGoUpAndDownAndStopAtTheEnds)
{
    struct Case {
        double from;
        int steps;
        double to;
    };
    const Case cases[] = {
        {1.0, 1, 1.1},
        {1.0, -1, 0.9},
        {0.25, -1, 0.25},
        {4.0, 1, 4.0},
        {0.33, 1, 0.5},
        {0.5, -1, 0.33},
        {1.0, 3, 1.5},
        {1.0, -6, 0.25},
        {1.0, -9, 0.25},
        {0.25, 20, 4.0},
        // Between two steps: up to the step above, down to the step below.
        {0.4, 1, 0.5},
        {0.4, -1, 0.33},
        {0.4, 2, 0.67},
        {5.0, -1, 4.0},
        {0.1, 1, 0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.steps);
        EXPECT_DOUBLE_EQ(zoom_step(c.from, c.steps), c.to);
    }
}

TEST(ZoomSteps, TextsAndTheFit)
{
    EXPECT_EQ(zoom_steps().size(), 13u);
    EXPECT_EQ(zoom_text(0.5), QStringLiteral("50%"));
    EXPECT_EQ(zoom_text(0.33), QStringLiteral("33%"));
    EXPECT_EQ(zoom_text(4), QStringLiteral("400%"));

    // 1000 x 500 in 700 x 600: 67 % fits (670 wide), 75 % does not.
    EXPECT_DOUBLE_EQ(zoom_to_fit(QSizeF(1000, 500), QSizeF(700, 600)), 0.67);
    // An exact fit counts: 1000 x 0.75 is just 750.
    EXPECT_DOUBLE_EQ(zoom_to_fit(QSizeF(1000, 500), QSizeF(750, 600)), 0.75);
    EXPECT_DOUBLE_EQ(zoom_to_fit(QSizeF(100, 100), QSizeF(700, 600)), 4.0);
    // Even the smallest step is far too wide here, and it is still the answer.
    EXPECT_DOUBLE_EQ(zoom_to_fit(QSizeF(100000, 100), QSizeF(700, 600)), 0.25);
}

TEST(ZoomSteps, WheelPartsAddUpToWholeNotches)
{
    WheelNotches notches;
    EXPECT_EQ(notches.add(60), 0);
    EXPECT_EQ(notches.add(60), 1);
    EXPECT_EQ(notches.add(360), 3);
    EXPECT_EQ(notches.add(100), 0);
    // A turn the other way starts afresh.
    EXPECT_EQ(notches.add(-100), 0);
    EXPECT_EQ(notches.add(-20), -1);
    // 120 units make a notch: -250 gives two and leaves -10, which the next -110 completes to a
    // third.
    EXPECT_EQ(notches.add(-250), -2);
    EXPECT_EQ(notches.add(-110), -1);
}

#include "canvas/canvas.h"

#include <gtest/gtest.h>

TEST(CanvasItems, IdsAscendFromOneAndAreNeverReused)
{
    Canvas c;
    int a =
        c.create_rectangle(0, 0, 10, 10, {.fill = "white", .tags = QStringList{"kinbox", "box"}});
    int b = c.create_line({0, 0, 5, 5}, {.dash = QList<int>{3, 5}, .tags = QStringList{"line"}});
    int t = c.create_text(1, 1, {.text = "x", .anchor = "n"});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(t, 3);
    c.delete_(t);
    c.delete_("all");
    EXPECT_EQ(c.create_rectangle(0, 0, 1, 1), 4);
}

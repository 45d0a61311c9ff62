#include "chart/state_text.h"

#include <gtest/gtest.h>

// Equal short texts read one after another share one storage, and every
// text reads back as it was, whatever was read in between.
TEST(StateText, EqualShortTextsShareTheirStorageAndReadBackExactly)
{
    const QString first = state_text(Value("black"));
    const QString again = state_text(Value("black"));
    EXPECT_EQ(first, QStringLiteral("black"));
    EXPECT_EQ(first.constData(), again.constData());

    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 500; ++i) {
            const QString text = QStringLiteral("色%1").arg(i);
            EXPECT_EQ(state_text(Value(text)), text);
        }

    const QString long_text(40, u'長');
    EXPECT_EQ(state_text(Value(long_text)), long_text);
    EXPECT_TRUE(state_text(Value(QString())).isEmpty());
    EXPECT_TRUE(state_text(Value(3)).isEmpty());
}

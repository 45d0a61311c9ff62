#include "canvas/shared_values.h"

#include <gtest/gtest.h>
#include <set>

// Values met in turns, more of them than are remembered as met last, each
// from a fresh text object and through a copy, keep their numbers; the empty
// value is number 0.
TEST(SharedValues, NumbersFollowTheValueNotTheObject)
{
    using Names = SharedValues<QString>;
    const QStringList names{"black", "center", "n", "gray", "white", "red", "#123456"};
    std::vector<std::uint32_t> numbers;
    for (const QString &name : names)
        numbers.push_back(Names::number_of(QString(name).append(QString())));
    for (int round = 0; round < 3; ++round)
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            const QString fresh = QString(names[i].data(), names[i].size());
            EXPECT_EQ(Names::number_of(fresh), numbers[i]) << names[i].toStdString();
            EXPECT_EQ(Names::number_of(names[i]), numbers[i]);
            EXPECT_EQ(Names::value(numbers[i]), names[i]);
        }
    EXPECT_EQ(std::set<std::uint32_t>(numbers.begin(), numbers.end()).size(), names.size());
    EXPECT_EQ(Names::number_of(QString()), 0u);
    EXPECT_EQ(Names::number_of(QStringLiteral("")), 0u);
}

// A kept text comes back equal and sharing the storage of the first copy,
// whether given whole or as part of another text; single characters include
// a line break and half of a surrogate pair.
TEST(SharedValues, SharedTextsAreEqualAndShareStorage)
{
    const QString source = QStringLiteral("東\n𠮷野家十 a");
    const std::vector<QStringView> parts{QStringView(source).sliced(0, 1),
                                         QStringView(source).sliced(1, 1),
                                         QStringView(source).sliced(2, 1),
                                         QStringView(source).sliced(2, 2),
                                         QStringView(source).sliced(4, 3),
                                         QStringView(source).sliced(8, 1)};
    for (QStringView part : parts) {
        const QString first = shared_text(part.toString());
        EXPECT_EQ(first, part.toString());
        EXPECT_EQ(shared_text(part).constData(), first.constData());
        EXPECT_EQ(shared_text(QString(part.data(), part.size())).constData(), first.constData());
    }
    EXPECT_TRUE(shared_text(QStringView()).isEmpty());
}

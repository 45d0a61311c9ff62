#include <QMainWindow>
#include <gtest/gtest.h>

TEST(StartupSmoke, QtRunsOffscreen)
{
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("相続関係図"));
    w.show();
    EXPECT_TRUE(w.isVisible());
}

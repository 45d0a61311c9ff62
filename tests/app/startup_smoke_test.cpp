#include "app/environment_check.h"
#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The program as it starts: the real environment check, the real dialogs and
// the event loop, ended by closing the window as a user would.
TEST(StartupSmoke, OpensTheMainWindowAndClosesCleanly)
{
    // The program reads its settings file in the working directory; the
    // tests' own folder may hold any.
    QTemporaryDir folder;
    const QString tests_folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    QString title;
    bool was_visible = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MainWindow *>(widget)) {
                title = window->windowTitle();
                was_visible = window->isVisible();
                window->close();
            }
        }
    });
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(run_kinbox(*app), 0);
    QDir::setCurrent(tests_folder);
    EXPECT_TRUE(was_visible);
    EXPECT_EQ(title, QStringLiteral("相続関係図"));
}

// Qt's own texts are Japanese whatever the system's language: a standard
// question asked in the running program offers "はい" and "いいえ".
TEST(StartupSmoke, StandardQuestionsSpeakJapanese)
{
    QTemporaryDir folder;
    const QString tests_folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QLocale system_locale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString yes, no;
    QTimer::singleShot(0, [&] {
        QWidget *main = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<MainWindow *>(widget))
                main = widget;
        }
        ASSERT_NE(main, nullptr);
        QTimer::singleShot(0, [&] {
            QMessageBox *box = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *shown = qobject_cast<QMessageBox *>(widget); shown && shown->isVisible())
                    box = shown;
            }
            ASSERT_NE(box, nullptr);
            yes = box->button(QMessageBox::Yes)->text();
            no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        QMessageBox::question(main, QStringLiteral("確認"), QStringLiteral("続けますか？"),
                              QMessageBox::Yes | QMessageBox::No);
        main->close();
    });
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(run_kinbox(*app), 0);
    QLocale::setDefault(system_locale);
    QDir::setCurrent(tests_folder);
    EXPECT_TRUE(yes.contains(QStringLiteral("はい"))) << yes.toStdString();
    EXPECT_TRUE(no.contains(QStringLiteral("いいえ"))) << no.toStdString();
}

TEST(StartupSmoke, FailedEnvironmentCheckEndsWithoutAWindow)
{
    // Were a window built, the event loop would run and this timer close it.
    bool loop_ran = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        loop_ran = true;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MainWindow *>(widget))
                window->close();
        }
    });
    guard.start(0);
    Chkres chkres = start_check();
    chkres.run = false;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(run_kinbox(*app, chkres), 1);
    EXPECT_FALSE(loop_ran);
}

#pragma once

#include <QCursor>
#include <QGuiApplication>

// The wait cursor over every window while it lives; the normal one while
// the user is asked something meanwhile.
class BusyCursor
{
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    template <class F> auto normal_while(F &&ask)
    {
        QGuiApplication::restoreOverrideCursor();
        const auto answer = ask();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return answer;
    }
};

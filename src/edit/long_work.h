#pragma once

#include "edit/busy_cursor.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <optional>

class QProgressDialog;
class QWidget;

// Work on the whole chart that can take a while on a large one: opening,
// saving, output and printing. While it lives the wait cursor shows over
// every window; once the work has run for the progress delay, a progress
// dialog, modal to the window and without a cancel button (stopping would
// leave the chart or the file half done), shows how far it is. The long
// loops call step() or keep_alive(): at intervals they let the event loop
// run, so that the window repaints, while user input waits for the work
// (and reaches only the dialog once it shows).
//
// One work runs at a time: a work begun inside another (an export that
// writes SVG on its way) adds its steps to the outer one.
class LongWork
{
  public:
    // `window` is the window the dialog belongs to; without one the work
    // shows only the cursor and never lets the event loop run, nor do the
    // works begun inside it.
    LongWork(QWidget *window, const QString &label);
    ~LongWork();
    LongWork(const LongWork &) = delete;
    LongWork &operator=(const LongWork &) = delete;

    // Adds `count` steps to the running work's total.
    static void expect(qsizetype count);
    // One step of the running work is done.
    static void step();
    // The running work goes on without a count of its own (writing a file).
    static void keep_alive();
    // Whether any work is running: timers and signals that would read the
    // chart wait for its end.
    static bool running();

    // How long a work runs before its dialog shows: half a second unless
    // set.
    static std::chrono::milliseconds progress_delay();
    static void set_progress_delay(std::chrono::milliseconds delay);

  private:
    void pump();

    bool outermost_ = false;
    std::optional<BusyCursor> cursor_;
    QPointer<QWidget> window_;
    QString label_;
    qsizetype total_ = 0;
    qsizetype done_ = 0;
    qint64 started_ = 0;
    qint64 pumped_ = -1;
    QPointer<QProgressDialog> dialog_;
};

/*
 * Keeps the window alive during long work and shows a progress dialog once the work has lasted a
 * while. The outermost `LongWork` becomes `current`; nested ones do nothing themselves. The static
 * calls report to `current`, so code deep in the work needs no handle, and without a running work
 * they have no effect.
 */
#include "edit/long_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace
{

std::chrono::milliseconds delay = std::chrono::milliseconds(500);

// Often enough for the window to repaint smoothly, rarely enough to cost
// nothing against the work.
constexpr qint64 pump_interval_ms = 50;

LongWork *current = nullptr;

qint64 now_ms()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

LongWork::LongWork(QWidget *window, const QString &label)
    : outermost_(current == nullptr), window_(window), label_(label)
{
    if (!outermost_)
        return;
    current = this;
    cursor_.emplace();
    started_ = now_ms();
    // The cursor shows and the window repaints what a closed dialog left.
    pump();
}

LongWork::~LongWork()
{
    if (!outermost_)
        return;
    // The dialog goes before `current` is cleared, when the work ends by whatever path.
    delete dialog_;
    current = nullptr;
}

void LongWork::expect(qsizetype count)
{
    // Adds to the total, so several stages can each announce their own share.
    if (current)
        current->total_ += count;
}

void LongWork::step()
{
    if (!current)
        return;
    // Counted even when `pump` returns early, so the bar catches up at the next update.
    ++current->done_;
    current->pump();
}

void LongWork::keep_alive()
{
    if (current)
        current->pump();
}

bool LongWork::running()
{
    return current != nullptr;
}

std::chrono::milliseconds LongWork::progress_delay()
{
    return delay;
}

void LongWork::set_progress_delay(std::chrono::milliseconds value)
{
    delay = value;
}

void LongWork::pump()
{
    if (!window_)
        return;
    const qint64 now = now_ms();
    // A negative `pumped_` means no pump has run yet, so the interval does not hold it back.
    if (pumped_ >= 0 && now - pumped_ < pump_interval_ms)
        return;
    pumped_ = now;
    if (!dialog_ && now - started_ >= delay.count()) {
        // The null button text leaves out the cancel button, and the range 0 to 0 makes the bar a
        // busy indicator.
        dialog_ = new QProgressDialog(label_, QString(), 0, 0, window_);
        dialog_->setWindowTitle(window_->window()->windowTitle());
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
    }
    if (dialog_) {
        // Until the total is known the bar only shows that work goes on.
        dialog_->setMaximum(int(std::min<qsizetype>(total_, INT_MAX)));
        dialog_->setValue(int(std::min(done_, total_)));
    }
    // Before the dialog shows, nothing blocks the window, so user input is held back lest a click
    // start something in the middle of the work. Once the modal dialog is up, it does the
    // blocking.
    QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents
                                            : QEventLoop::ExcludeUserInputEvents);
}

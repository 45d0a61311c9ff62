#include "app/termination_signals.h"

#include "edit/backups.h"
#include "edit/long_work.h"

#include <QCoreApplication>
#include <QTimer>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may only write to a descriptor: the event loop reads the
// other end and does the work.
int wakeup[2] = {-1, -1};

void on_signal(int signo)
{
    const char byte = char(signo);
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(wakeup[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(AppContext &ctx) : ctx_(ctx)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeup) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(wakeup[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { end_program(); });
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    close(wakeup[0]);
    close(wakeup[1]);
    wakeup[0] = wakeup[1] = -1;
}

void TerminationSignals::end_program()
{
    char bytes[16];
    while (read(wakeup[1], bytes, sizeof bytes) > 0) {
    }
    end_when_idle();
}

void TerminationSignals::end_when_idle()
{
    // A chart half opened or half rebuilt is no chart to back up: the work
    // lets the event loop run, and this tries again until it has ended.
    if (LongWork::running()) {
        QTimer::singleShot(50, notifier_.get(), [this] { end_when_idle(); });
        return;
    }
    backup_before_fatal_end(ctx_);
    QCoreApplication::exit(0);
}

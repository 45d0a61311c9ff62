#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <memory>

struct AppContext;

// While it lives, the system's requests to end the program (SIGTERM at
// logout or shutdown, SIGHUP when its terminal goes, SIGINT from Ctrl+C) end
// it as a fatal error does, without a question that nobody would answer: a
// modified chart is written as an automatic backup, then the event loop ends
// with status 0; work on the chart under way (opening, output) ends first.
// The previous handlers return when it is destroyed.
class TerminationSignals
{
  public:
    explicit TerminationSignals(AppContext &ctx);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

  private:
    void end_program();
    void end_when_idle();

    AppContext &ctx_;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3];
};

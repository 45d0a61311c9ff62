#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// External programs of the output commands. Each is started from an argument
// list, never through a shell, so that every path stays one argument.

// Asked each time a program has run for the patience without ending: true
// to wait on, false to stop the program.
using KeepWaiting = std::function<bool()>;

// Runs the program and waits for it: true when it started and ended with
// status 0. Meanwhile the window shows a busy cursor and keeps repainting
// (user input waits), and the program's output is read as it comes, so that
// it never blocks on a full pipe; its standard output goes to `output` when
// given, otherwise it is discarded, as its standard error always is. After
// each span of the patience `keep_waiting` is asked, with the normal cursor;
// a program it stops counts as failed. Without it the program is waited for
// however long it runs.
bool run_program(const QString &program, const QStringList &arguments, QByteArray *output = nullptr,
                 const KeepWaiting &keep_waiting = {});

// How long a program runs before the question: 60 seconds unless set.
std::chrono::milliseconds program_patience();
void set_program_patience(std::chrono::milliseconds patience);

// Starts the program and leaves it running, its output discarded: true when
// it could be started.
bool start_program(const QString &program, const QStringList &arguments);

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// External programs of the output commands. Each is started from an argument
// list, never through a shell, so that every path stays one argument.

// Runs the program and waits for it: true when it started and ended with
// status 0. Meanwhile the window shows a busy cursor and keeps repainting
// (user input waits), and the program's output is read as it comes, so that
// it never blocks on a full pipe; its standard output goes to `output` when
// given, otherwise it is discarded, as its standard error always is.
bool run_program(const QString &program, const QStringList &arguments,
                 QByteArray *output = nullptr);

// Starts the program and leaves it running, its output discarded: true when
// it could be started.
bool start_program(const QString &program, const QStringList &arguments);

#pragma once

#include <QString>

class QApplication;
struct Chkres;

// Runs the program from the environment check to the end of the event loop
// and returns the process exit status. A `chartfile` is opened as Open opens
// a chosen file, before the window first shows.
int run_kinbox(QApplication &app, const QString &chartfile = QString());

// The same after an environment check that has already run: when it says
// the program cannot run, nothing is built and the status is 1.
int run_kinbox(QApplication &app, const Chkres &chkres, const QString &chartfile = QString());

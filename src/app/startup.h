#pragma once

class QApplication;

// Runs the program from the environment check to the end of the event loop
// and returns the process exit status.
int run_kinbox(QApplication &app);

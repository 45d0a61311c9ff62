#pragma once

struct AppContext;

// Fills the slots of the chart-file commands: New, Open, Save, Save As and
// Quit, which the window's close request also takes, and the end of the
// program after a fatal error.
void install_file_commands(AppContext &ctx);

#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for.
struct CommandLine {
    enum class Action { run, help, version, error };
    Action action = Action::run;
    QString chartfile; // for `run`: the chart file to open at start, or none
    QString text;      // the help or version text, or what is wrong
};

// Reads the arguments, the program's name first: "--help", "--version" and
// at most one chart file. The toolkit's own options are taken out before.
CommandLine parse_command_line(const QStringList &arguments, const QString &version);

// Answers a command line that does not start the editor: help and version on
// standard output (status 0), a wrong command line on standard error
// (status 2). Returns the exit status.
int answer_command_line(const CommandLine &command);

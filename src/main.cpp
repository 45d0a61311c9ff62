#include "app/command_line.h"
#include "app/startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    // Help and version need no display: they are answered before the window
    // system is reached. Anything else is read again once the toolkit has
    // taken out its own options.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    const CommandLine early = parse_command_line(raw, QStringLiteral(KINBOX_VERSION));
    if (early.action == CommandLine::Action::help || early.action == CommandLine::Action::version)
        return answer_command_line(early);

    QApplication app(argc, argv);
    const CommandLine command = parse_command_line(app.arguments(), QStringLiteral(KINBOX_VERSION));
    if (command.action != CommandLine::Action::run)
        return answer_command_line(command);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kinbox"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/org.example.kinbox.svg")));
    return run_kinbox(app, command.chartfile);
}

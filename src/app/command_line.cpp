/*
 * Turns the program's arguments into a `CommandLine` value and answers the ones that do not start
 * the editor. Parsing prints nothing: the message travels in `text`, so the caller looks at
 * `action` first, takes `chartfile` for a run and hands the other actions to `answer_command_line`
 * for output and exit status.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace
{

void print(std::FILE *stream, const QString &text)
{
    // The terminal gets the text in the locale's encoding, so the Japanese messages depend on the
    // locale.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine parse_command_line(const QStringList &arguments, const QString &version)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showversion(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(showversion);

    CommandLine command;
    // A full path such as "/usr/bin/kinbox" is cut to "kinbox" for the messages; an empty argument
    // list falls back to the same name.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("kinbox"))).fileName();
    // `parse` reports failure by its return value, where `process` would print and end the program
    // itself.
    if (!parser.parse(arguments)) {
        QStringList unknown;
        // The parser gives names without dashes: "x" is shown as "-x", "foo" as "--foo".
        for (const QString &name : parser.unknownOptionNames())
            unknown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        command.action = CommandLine::Action::error;
        // Parsing can also fail with no unknown name, as for "--help=1", which gives a value to a
        // plain switch; the parser's own text is shown then.
        command.text = unknown.isEmpty()
                           ? QStringLiteral("%1: %2\n").arg(program, parser.errorText())
                           : QStringLiteral("%1: 不明なオプションです: %2\n")
                                 .arg(program, unknown.join(QStringLiteral(", ")));
    } else if (parser.isSet(help)) {
        // Help is tested first, so it wins over the version and over a surplus of files.
        command.action = CommandLine::Action::help;
        command.text = QStringLiteral(
            "使い方: kinbox [オプション] [ファイル]\n"
            "相続関係図を作成・編集します。ファイルを指定すると、起動時にそのファイルを開きます。\n"
            "\n"
            "オプション:\n"
            "  -h, --help     このヘルプを表示して終了します。\n"
            "  -v, --version  バージョンを表示して終了します。\n");
    } else if (parser.isSet(showversion)) {
        command.action = CommandLine::Action::version;
        command.text = QStringLiteral("kinbox %1\n").arg(version);
    } else if (parser.positionalArguments().size() > 1) {
        command.action = CommandLine::Action::error;
        command.text = QStringLiteral("%1: 開けるファイルは一つだけです: %2\n")
                           .arg(program, parser.positionalArguments().join(QLatin1Char(' ')));
    } else {
        command.chartfile = parser.positionalArguments().value(0);
    }
    return command;
}

int answer_command_line(const CommandLine &command)
{
    if (command.action == CommandLine::Action::error) {
        print(stderr, command.text + QStringLiteral("使い方は kinbox --help で表示されます。\n"));
        return 2;
    }
    print(stdout, command.text);
    return 0;
}

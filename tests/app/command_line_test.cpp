/*
 * Checks command-line handling at two levels: parse_command_line is called directly with a table
 * of argument lists, then the built program runs as a child process. run_kinbox_program collects
 * the exit status and both output streams of such a run, so the second test can tell an answer on
 * standard output from a refusal on standard error.
 */
#include "app/command_line.h"
#include "state/constants.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace
{

using Action = CommandLine::Action;

struct ProgramRun {
    // Stays -1 when the program does not end normally, which matches neither expected status, 0 or
    // 2.
    int status = -1;
    QString out;
    QString err;
};

// The built program, run without a display unless `offscreen`.
ProgramRun run_kinbox_program(const QStringList &arguments, bool offscreen)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these variables gone, a run that needs a window cannot borrow the display of the
    // desktop the tests were started from.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KINBOX_BINARY_DIR "/kinbox"), arguments);
    ProgramRun run;
    // waitForFinished is also false when the program could not be started; the limit is 60
    // seconds.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

TEST(CommandLine, ReadsOptionsAndOneChartFile)
{
    struct Case {
        QStringList arguments;
        Action action;
        QString chartfile;
        QString text; // a part of the text
    };
    // The argument after "--" is a file name even with a leading dash, while "--help" counts after
    // a chart file too.
    const Case cases[] = {
        {{"kinbox"}, Action::run, {}, {}},
        {{"kinbox", "相続.sav"}, Action::run, "相続.sav", {}},
        {{"kinbox", "--", "-dash.sav"}, Action::run, "-dash.sav", {}},
        {{"/usr/bin/kinbox", "--version"}, Action::version, {}, "kinbox 1.2.03\n"},
        {{"kinbox", "-v"}, Action::version, {}, "kinbox 1.2.03\n"},
        {{"kinbox", "a.sav", "--help"}, Action::help, {}, "--version"},
        {{"kinbox", "-h"}, Action::help, {}, "使い方: kinbox"},
        {{"/usr/bin/kinbox", "--bogus", "a.sav"},
         Action::error,
         {},
         "kinbox: 不明なオプションです: --bogus"},
        {{"kinbox", "-x"}, Action::error, {}, "-x"},
        {{"kinbox", "a.sav", "b.sav"}, Action::error, {}, "a.sav b.sav"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine command = parse_command_line(c.arguments, QStringLiteral("1.2.03"));
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.chartfile, c.chartfile);
        EXPECT_TRUE(command.text.contains(c.text)) << command.text.toStdString();
    }
}

TEST(CommandLine, TheProgramAnswersWithoutAWindowAndRefusesUnknownOptions)
{
    // The version is the one of the version dialog, and needs no display.
    const ProgramRun version = run_kinbox_program({QStringLiteral("--version")}, false);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.err.isEmpty()) << version.err.toStdString();
    EXPECT_EQ(version.out,
              QStringLiteral("kinbox ") + constants::version.section(u' ', -1) + u'\n');

    const ProgramRun help = run_kinbox_program({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(u"--version"));

    // The toolkit's own options are no unknown options.
    const ProgramRun qt_option = run_kinbox_program(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
        false);
    EXPECT_EQ(qt_option.status, 0);
    EXPECT_EQ(qt_option.out, version.out);

    for (const QStringList &wrong :
         {QStringList{QStringLiteral("--bogus")},
          QStringList{QStringLiteral("a.sav"), QStringLiteral("b.sav")}}) {
        // Runs offscreen, so that a missing display cannot be the cause of the failure; status 2
        // has to come from the arguments.
        const ProgramRun run = run_kinbox_program(wrong, true);
        EXPECT_EQ(run.status, 2) << wrong.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(u"kinbox --help")) << run.err.toStdString();
    }
}

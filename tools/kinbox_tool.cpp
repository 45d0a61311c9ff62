#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "io/object_stream.h"
#include "io/value_json.h"

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

// kinbox-tool: looks into chart files and writes them anew.
//
//   kinbox-tool dump FILE      the file's value as JSON
//   kinbox-tool check FILE     counts of a chart file, checked as Open checks it
//   kinbox-tool resave IN OUT  reads a chart file and writes it with this writer
//   kinbox-tool svg IN OUT     the chart's drawing as SVG, as the editor exports it
//   kinbox-tool pdf IN OUT     the same drawing as PDF, through Inkscape
//   kinbox-tool print IN OUT [options]
//                              the pages the editor prints, as PDF: --paper
//                              A4|A3|B4|B5, --landscape, --fit or --scale N,
//                              --form ichiranzu with --title T, --date D and
//                              --author A
//   kinbox-tool --help | --version
//
// Exit status: 0 success, 1 wrong usage, 2 the file cannot be read as a
// stream, 3 the stream is not a chart (or holds an object it cannot draw), 4
// the output cannot be written, 5 a program it runs is missing or failed
// (Inkscape, or kinbox-tool-export).
//
// Drawing needs the GUI libraries; "svg", "pdf" and "print" run kinbox-tool-export,
// installed among the helper programs (in the build folder beside the tool),
// so that the other commands start without them.

namespace
{

enum Status { kOk = 0, kUsage = 1, kLoadError = 2, kNotAChart = 3, kWriteError = 4, kProgram = 5 };

void print_line(std::FILE *stream, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
    std::fputc('\n', stream);
}

// Reads a whole file as one stream; reports a failure on standard error.
bool load(const QString &path, Value &value)
{
    ReadResult result = read_chart_file(path);
    if (!result.ok()) {
        print_line(stderr, QStringLiteral("保存データがロードできません: %1: %2")
                               .arg(path, result.error.describe()));
        return false;
    }
    value = std::move(result.value);
    return true;
}

Status load_chart(const QString &path, Value &value, ChartDict &chart)
{
    if (!load(path, value))
        return kLoadError;
    ChartDictCheck check = check_chart_dict(value);
    if (check.ok())
        check.error = check_chart_ids(check.chart);
    if (!check.ok()) {
        print_line(stderr,
                   QStringLiteral("保存データ形式が異なります: %1: %2").arg(path, check.error));
        return kNotAChart;
    }
    chart = std::move(check.chart);
    return kOk;
}

Status dump(const QString &path, Value &value)
{
    if (!load(path, value))
        return kLoadError;
    QByteArray json = value_to_json(value);
    json.append('\n');
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    return kOk;
}

Status check(const QString &path, Value &value)
{
    ChartDict chart;
    if (const Status status = load_chart(path, value, chart); status != kOk)
        return status;
    int boxes = 0;
    int lines = 0;
    int memos = 0;
    for (const Value &entry : chart.kinboxlist.items()) {
        const Value &object = entry[0];
        if (object.is_object_of("Kinbox"))
            ++boxes;
        else if (object.is_object_of("Setsuzoku"))
            ++lines;
        else
            ++memos;
    }
    const bool sheet = chart.has_sheet_size();
    print_line(stdout, QStringLiteral("boxes %1, lines %2, memos %3, absidnow %4, sheet %5 x %6")
                           .arg(boxes)
                           .arg(lines)
                           .arg(memos)
                           .arg(chart.absidnow)
                           .arg(sheet ? *chart.xmax : 2000)
                           .arg(sheet ? *chart.ymax : 2000));
    return kOk;
}

Status resave(const QString &in, const QString &out, Value &value)
{
    ChartDict chart;
    if (const Status status = load_chart(in, value, chart); status != kOk)
        return status;
    // The style record is written as opening the chart takes it.
    if (chart.boxstyles)
        value.mutable_dict().set(Value("boxstyles"), *chart.boxstyles);
    QString error;
    if (!write_chart_file(out, value, error)) {
        print_line(stderr, QStringLiteral("データ保存に失敗しました: %1: %2").arg(out, error));
        return kWriteError;
    }
    return kOk;
}

// Replaces this process by kinbox-tool-export with the same command and
// arguments; returns only when that cannot be started. The helper is looked for by its installed
// place relative to the tool's own folder, then beside the tool.
Status run_export(const QStringList &args, const QString &argv0)
{
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        self = QFileInfo(argv0).absoluteFilePath();
    const QDir folder = QFileInfo(self).absoluteDir();
    QString program = folder.filePath(QStringLiteral(KINBOX_EXPORT_DIR "/kinbox-tool-export"));
    if (!QFileInfo(program).isExecutable())
        program = folder.filePath(QStringLiteral("kinbox-tool-export"));
    const QByteArray path = QDir::cleanPath(program).toLocal8Bit();
    QByteArrayList encoded;
    for (const QString &arg : args)
        encoded << arg.toLocal8Bit();
    std::vector<char *> arguments{const_cast<char *>(path.constData())};
    for (QByteArray &arg : encoded)
        arguments.push_back(arg.data());
    arguments.push_back(nullptr);
    // Drawing a large chart fills a hundred megabytes and more with small
    // objects: the allocator's memory on huge pages spares the system most
    // of its page faults, a quarter of the export's time. The allocator's
    // settings, when the user gave any, are left as they are; programs the
    // export runs inherit the setting, which changes only where their memory
    // lies.
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    char huge_pages[] = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    if (!std::getenv("GLIBC_TUNABLES"))
        environment.push_back(huge_pages);
    environment.push_back(nullptr);
    std::fflush(stdout);
    execve(path.constData(), arguments.data(), environment.data());
    print_line(stderr, QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(path),
                                                    QString::fromLocal8Bit(std::strerror(errno))));
    return kProgram;
}

const char usage[] = "usage: kinbox-tool dump FILE | check FILE | resave IN OUT | svg IN OUT"
                     " | pdf IN OUT | print IN OUT [options]\n";

const char help_text[] =
    "usage: kinbox-tool COMMAND FILE...\n"
    "Looks into chart files of kinbox without the editor.\n"
    "\n"
    "  dump FILE      the stored value as JSON\n"
    "  check FILE     boxes N, lines N, memos N, absidnow N, sheet W x H\n"
    "  resave IN OUT  reads and writes again (OUT complete or untouched)\n"
    "  svg IN OUT     the chart drawn as SVG, as the editor's \"SVG出力\" writes it\n"
    "  pdf IN OUT     the same drawing as PDF, through Inkscape\n"
    "  print IN OUT [options]\n"
    "                 the pages the editor prints, as PDF without Inkscape:\n"
    "    --paper A4|A3|B4|B5  the paper (B sizes as Japanese paper; A4 by default)\n"
    "    --landscape          landscape instead of portrait\n"
    "    --fit                on one page, shrunk when larger (the default)\n"
    "    --scale N            at N percent (10-400), over several pages when larger\n"
    "    --form ichiranzu     the one A4 page of the 法定相続情報一覧図, with\n"
    "      --title T          its title (proposed from the chart; \"\" for none)\n"
    "      --date D           \"作成日：D\"\n"
    "      --author A         \"作成者：A\"\n"
    "\n"
    "  -h, --help     shows this help and exits\n"
    "  -v, --version  shows the version and exits\n"
    "\n"
    "Exit status: 0 success, 1 wrong usage, 2 the file cannot be read, 3 it is not\n"
    "a chart (or cannot be drawn), 4 the output cannot be written, 5 a program it\n"
    "runs is missing or fails. The reason of a failure goes to standard error.\n";

Status run(const QStringList &arguments, Value &value)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The options of a command follow its paths and are the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments)) {
        print_line(stderr, QStringLiteral("kinbox-tool: ") + parser.errorText());
        std::fputs(usage, stderr);
        return kUsage;
    }
    if (parser.isSet(help)) {
        std::fputs(help_text, stdout);
        return kOk;
    }
    if (parser.isSet(version)) {
        print_line(stdout, QStringLiteral("kinbox-tool " KINBOX_VERSION));
        return kOk;
    }
    const QStringList args = parser.positionalArguments();
    // Only "print" has options of its own; for the other commands an option
    // after the command is as unknown as one before it.
    if (!args.isEmpty() && args[0] != u"print") {
        for (const QString &arg : args.mid(1)) {
            if (arg.size() > 1 && arg.startsWith(u'-') &&
                !arguments.contains(QStringLiteral("--"))) {
                print_line(stderr, QStringLiteral("kinbox-tool: Unknown option '%1'.")
                                       .arg(arg.mid(arg.startsWith(u"--") ? 2 : 1)));
                std::fputs(usage, stderr);
                return kUsage;
            }
        }
    }
    if ((args.size() == 3 && (args[0] == u"svg" || args[0] == u"pdf")) ||
        (args.size() >= 3 && args[0] == u"print"))
        return run_export(args, arguments[0]);
    if (args.size() == 2 && args[0] == u"dump")
        return dump(args[1], value);
    if (args.size() == 2 && args[0] == u"check")
        return check(args[1], value);
    if (args.size() == 3 && args[0] == u"resave")
        return resave(args[1], args[2], value);
    std::fputs(usage, stderr);
    return kUsage;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The value read stays alive to the end: its nodes go back to the system
    // with the process, and freeing them one by one first would only delay
    // the exit.
    Value value;
    Status status = run(args, value);
    // A dump or a count that did not reach its reader is no success.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == kOk) {
        print_line(stderr, QStringLiteral("データ保存に失敗しました: standard output: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))));
        status = kWriteError;
    }
    std::fflush(stderr);
    std::_Exit(status);
}

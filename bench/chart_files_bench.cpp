#include "bench_editor.h"
#include "edit/chart_files.h"
#include "edit/output_svg.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Open, New, Save and SVG export of a large chart in the editor against
// kinbox-tool's check and resave of the same file, and Open and export of a
// chart four times as large, in one run:
//
//   chart_files_bench [benchmark options] [BOXES LINES MEMOS]
//
// The chart is bench/make_chart_fixture.py's (10,000 boxes, 5,000 lines and
// 2,000 memos unless given); the large one has four times as many of each.
// Open runs from the file to the drawn sheet shown in a view; the tool's
// times are whole processes. At the end come the memory figures, each
// measured in a process of its own (this program, run as
// "chart_files_bench --memory FILE"), and the ratios with their targets.

namespace
{

QString fixture;
QString large_fixture;
QTemporaryDir *folder = nullptr;

// The chart of the scale: 1 for the chart, 4 for the large one.
const QString &chart_of(std::int64_t scale)
{
    return scale == 4 ? large_fixture : fixture;
}

QString tool()
{
    return QStringLiteral(KINBOX_BINARY_DIR "/tools/kinbox-tool");
}

// The editor's sheet in a view, as the window shows it.
struct Editor : BenchEditor {
    Editor() : BenchEditor(1500, 900) {}
};

void run_tool(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        if (QProcess::execute(tool(), arguments) != 0) {
            state.SkipWithError("kinbox-tool failed");
            return;
        }
    }
}

void BM_ToolCheck(benchmark::State &state)
{
    run_tool(state, {QStringLiteral("check"), fixture});
}

void BM_ToolResave(benchmark::State &state)
{
    run_tool(state, {QStringLiteral("resave"), fixture, folder->filePath("tool.sav")});
}

void BM_ToolSvg(benchmark::State &state)
{
    run_tool(state,
             {QStringLiteral("svg"), chart_of(state.range(0)), folder->filePath("tool.svg")});
}

// Each chart is opened once untimed first, so that the chart and the one
// four times as large are both timed in an editor that has held them: the
// first Open of the larger chart also pays for the process growing into
// memory new to it, which a virtual machine may hand out several times
// slower than memory it has used before.
void BM_EditorOpen(benchmark::State &state)
{
    Editor editor;
    if (!open_chart(editor.ctx, chart_of(state.range(0)))) {
        state.SkipWithError("the chart did not open");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        init_kinbox(editor.ctx);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!open_chart(editor.ctx, chart_of(state.range(0)))) {
            state.SkipWithError("the chart did not open");
            return;
        }
        QApplication::processEvents();
    }
    state.counters["objects"] = double(editor.ctx.doc.kinboxlist.size());
}

// Open in an editor just started, its canvas still empty.
void BM_EditorOpenFresh(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        state.ResumeTiming();
        if (!open_chart(editor->ctx, fixture)) {
            state.SkipWithError("the chart did not open");
            return;
        }
        QApplication::processEvents();
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// New on the opened chart: the sheet cleared and its grid drawn anew.
void BM_EditorNew(benchmark::State &state)
{
    Editor editor;
    for (auto _ : state) {
        state.PauseTiming();
        if (!open_chart(editor.ctx, fixture)) {
            state.SkipWithError("the chart did not open");
            return;
        }
        QApplication::processEvents();
        state.ResumeTiming();
        init_kinbox(editor.ctx);
        QApplication::processEvents();
    }
}

// SVG export of the opened chart, the sheet rebuilt after it, as the
// editor's "SVG出力" does it.
void BM_EditorSvg(benchmark::State &state)
{
    Editor editor;
    if (!open_chart(editor.ctx, chart_of(state.range(0)))) {
        state.SkipWithError("the chart did not open");
        return;
    }
    QApplication::processEvents();
    const QString out = folder->filePath("editor.svg");
    for (auto _ : state) {
        if (svgout(editor.ctx, out).isEmpty()) {
            state.SkipWithError("the chart was not exported");
            return;
        }
        QApplication::processEvents();
    }
}

void BM_EditorSave(benchmark::State &state)
{
    Editor editor;
    if (!open_chart(editor.ctx, fixture)) {
        state.SkipWithError("the chart did not open");
        return;
    }
    const QString out = folder->filePath("editor.sav");
    for (auto _ : state) {
        if (!saveto(editor.ctx, out)) {
            state.SkipWithError("the chart was not saved");
            return;
        }
    }
}

BENCHMARK(BM_ToolCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorOpen)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorOpenFresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorNew)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorSvg)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ToolSvg)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ToolResave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Resident memory of this process now and at its peak, in megabytes.
double status_megabytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024;
    return 0;
}

// Run as "--memory FILE": opens the chart in an editor and prints the memory
// with the chart open, then the peak while it is exported as SVG.
int measure_memory(const QString &chart)
{
    Editor editor;
    if (!open_chart(editor.ctx, chart))
        return 1;
    QApplication::processEvents();
    const double open = status_megabytes("VmRSS:");
    // The peak counts from here on.
    std::ofstream("/proc/self/clear_refs") << "5";
    if (svgout(editor.ctx, folder->filePath("memory.svg")).isEmpty())
        return 1;
    QApplication::processEvents();
    std::printf("%.1f %.1f\n", open, status_megabytes("VmHWM:"));
    return 0;
}

struct Memory {
    double open = 0;    // the editor with the chart open
    double export_ = 0; // the editor's peak while exporting it
    double tool = 0;    // the peak of kinbox-tool svg on it
};

// The largest resident size of a program run to its end, in megabytes.
double peak_of(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 0;
    return double(usage.ru_maxrss) / 1024;
}

Memory measure(const QString &chart, const char *self)
{
    Memory memory;
    QProcess child;
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--memory"), chart});
    child.waitForFinished(-1);
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &memory.open,
                &memory.export_);
    memory.tool = peak_of(tool(), {QStringLiteral("svg"), chart, folder->filePath("peak.svg")});
    return memory;
}

// Prints the two ratios that the editor's file commands are held to.
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    // With repetitions a benchmark reports each run and then the mean,
    // median, standard deviation and so on: the median stands for it then,
    // otherwise its single run.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median of a benchmark's runs stands for it.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Iteration ? !medians_.count(name)
                                                  : run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                if (run.run_type == Run::RT_Aggregate)
                    medians_.insert(name);
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("memory, megabytes: editor with the chart open %.1f (at most 200), "
                    "its peak exporting %.1f, kinbox-tool svg %.1f; four times the chart: "
                    "%.1f, %.1f, %.1f\n",
                    memory_.open, memory_.export_, memory_.tool, large_memory_.open,
                    large_memory_.export_, large_memory_.tool);
        ratio("Open / check", "BM_EditorOpen/1", "BM_ToolCheck", 3);
        ratio("Open in a fresh editor / check", "BM_EditorOpenFresh", "BM_ToolCheck", 3);
        ratio("Open, four times the chart", "BM_EditorOpen/4", "BM_EditorOpen/1", 4.4);
        ratio("New / Open", "BM_EditorNew", "BM_EditorOpen/1", 0.2);
        ratio("SVG export / Open", "BM_EditorSvg/1", "BM_EditorOpen/1", 1.5);
        ratio("kinbox-tool svg / Open", "BM_ToolSvg/1", "BM_EditorOpen/1", 1.5);
        ratio("SVG export, four times the chart", "BM_EditorSvg/4", "BM_EditorSvg/1", 4.4);
        ratio("kinbox-tool svg, four times the chart", "BM_ToolSvg/4", "BM_ToolSvg/1", 4.4);
        ratio("Save / resave", "BM_EditorSave", "BM_ToolResave", 2);
        ratio_of("export peak / editor's memory", memory_.export_, memory_.open, 1.2);
        ratio_of("kinbox-tool svg peak / editor's memory", memory_.tool, memory_.open, 1.2);
        ratio_of("export peak, four times the chart", large_memory_.export_, memory_.export_, 4.4);
        ratio_of("kinbox-tool svg peak, four times the chart", large_memory_.tool, memory_.tool,
                 4.4);
    }

    void set_memory(const Memory &chart, const Memory &large)
    {
        memory_ = chart;
        large_memory_ = large;
    }

  private:
    void ratio(const char *what, const char *ours, const char *theirs, double limit)
    {
        if (!times_.count(ours) || !times_.count(theirs))
            return;
        ratio_of(what, times_[ours], times_[theirs], limit);
    }
    static void ratio_of(const char *what, double ours, double theirs, double limit)
    {
        if (theirs > 0)
            std::printf("%s: %.2f (at most %.1f)\n", what, ours / theirs, limit);
    }
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
    Memory memory_;
    Memory large_memory_;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QStringList counts;
    for (int i = 1; i < argc; ++i)
        counts << QString::fromLocal8Bit(argv[i]);
    if (counts.size() == 2 && counts[0] == u"--memory") {
        QTemporaryDir temporary;
        folder = &temporary;
        return measure_memory(counts[1]);
    }
    if (!counts.isEmpty() && counts.size() != 3) {
        std::fputs("usage: chart_files_bench [benchmark options] [BOXES LINES MEMOS]\n", stderr);
        return 1;
    }
    QTemporaryDir temporary;
    folder = &temporary;
    fixture = temporary.filePath("chart.sav");
    large_fixture = temporary.filePath("large.sav");
    QStringList large_counts;
    for (const QString &count : counts.isEmpty() ? QStringList{"10000", "5000", "2000"} : counts)
        large_counts << QString::number(4 * count.toLongLong());
    const QString maker = QStringLiteral(KINBOX_SOURCE_DIR "/bench/make_chart_fixture.py");
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          QStringList{maker, fixture} + counts) != 0 ||
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          QStringList{maker, large_fixture} + large_counts) != 0)
        return 1;
    RatioReporter reporter;
    reporter.set_memory(measure(fixture, argv[0]), measure(large_fixture, argv[0]));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

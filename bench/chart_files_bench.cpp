#include "app/install_commands.h"
#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "edit/chart_files.h"
#include "edit/gridlines.h"
#include "state/app_context.h"
#include "state/unattended_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

// Open and Save of a large chart in the editor against kinbox-tool's check
// and resave of the same file, in one run:
//
//   chart_files_bench [benchmark options] [BOXES LINES MEMOS]
//
// The chart is bench/make_chart_fixture.py's (10,000 boxes, 5,000 lines and
// 2,000 memos unless given). Open runs from the file to the drawn sheet shown
// in a view; the tool's times are whole processes.

namespace
{

QString fixture;
QTemporaryDir *folder = nullptr;

QString tool()
{
    return QStringLiteral(KINBOX_BINARY_DIR "/tools/kinbox-tool");
}

// The editor's sheet in a view, as the window shows it.
struct Editor {
    // Asked to save before New or Open, says No.
    UnattendedDialogs dialogs{
        DialogService::Answer::No, [](const QString &title, const QString &text) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        }};
    AppContext ctx;
    Canvas canvas;
    CanvasView view{&canvas};

    Editor()
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        ctx.view = &view;
        ctx.cursys = QStringLiteral("Linux");
        install_commands(ctx);
        ctx.doc.default_box_styles = ctx.commands.box_init_style();
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        gridlines(ctx);
        view.resize(1500, 900);
        view.show();
        QApplication::processEvents();
    }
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

void BM_EditorOpen(benchmark::State &state)
{
    Editor editor;
    for (auto _ : state) {
        state.PauseTiming();
        init_kinbox(editor.ctx);
        QApplication::processEvents();
        state.ResumeTiming();
        if (!open_chart(editor.ctx, fixture)) {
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
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorOpenFresh)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorNew)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_ToolResave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_EditorSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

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
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    times_[name] = run.GetAdjustedRealTime();
                    medians_.insert(name);
                }
            } else if (!medians_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("Open / check", "BM_EditorOpen", "BM_ToolCheck", 5);
        ratio("Open in a fresh editor / check", "BM_EditorOpenFresh", "BM_ToolCheck", 5);
        ratio("Save / resave", "BM_EditorSave", "BM_ToolResave", 2);
    }

  private:
    void ratio(const char *what, const char *ours, const char *theirs, double limit)
    {
        if (!times_.count(ours) || !times_.count(theirs))
            return;
        std::printf("%s: %.2f (at most %.0f)\n", what, times_[ours] / times_[theirs], limit);
    }
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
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
    if (!counts.isEmpty() && counts.size() != 3) {
        std::fputs("usage: chart_files_bench [benchmark options] [BOXES LINES MEMOS]\n", stderr);
        return 1;
    }
    QTemporaryDir temporary;
    folder = &temporary;
    fixture = temporary.filePath("chart.sav");
    if (QProcess::execute(
            QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(KINBOX_SOURCE_DIR "/bench/make_chart_fixture.py"), fixture} +
                counts) != 0)
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

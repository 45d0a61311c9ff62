#include "bench_editor.h"
#include "edit/chart_files.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

// Painting the sheet view of a large chart, as the window shows it on a
// 1920 x 1080 screen (a canvas of 1820 x 980 pixels):
//
//   view_bench [benchmark options]
//
// BM_Repaint paints the visible part of the 10,000-box chart of
// bench/make_chart_fixture.py (with its 5,000 lines and 2,000 memos) at a
// zoom, its middle in view. BM_ZoomStep zooms one step in or out and paints,
// the top-left corner of the chart in view, on charts of 1,000 and 10,000
// boxes whose visible parts are the same: the time must not grow with the
// part of the chart that is off screen. Times are CPU times per frame.

namespace
{

QTemporaryDir *folder = nullptr;

// The chart file of the fixture with these counts, made once.
QString fixture(int boxes, int lines, int memos)
{
    static std::map<std::tuple<int, int, int>, QString> made;
    QString &path = made[{boxes, lines, memos}];
    if (path.isEmpty()) {
        const QString file =
            folder->filePath(QStringLiteral("chart-%1-%2-%3.sav").arg(boxes).arg(lines).arg(memos));
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral(KINBOX_SOURCE_DIR "/bench/make_chart_fixture.py"),
                               file, QString::number(boxes), QString::number(lines),
                               QString::number(memos)}) == 0)
            path = file;
    }
    return path;
}

// The editor's sheet in a view of the window's canvas size.
struct Editor : BenchEditor {
    Editor() : BenchEditor(1820, 980) {}

    bool open(const QString &path)
    {
        if (path.isEmpty() || !open_chart(ctx, path))
            return false;
        QApplication::processEvents();
        return true;
    }

    // Paints what the view shows now, as the window system asks for it.
    void paint() { view.viewport()->repaint(); }
};

void BM_Repaint(benchmark::State &state)
{
    Editor editor;
    if (!editor.open(fixture(10000, 5000, 2000))) {
        state.SkipWithError("the chart did not open");
        return;
    }
    editor.view.set_zoom(state.range(0) / 100.0);
    editor.view.centerOn(editor.ctx.doc.xmax() / 2.0, editor.ctx.doc.ymax() / 2.0);
    editor.paint();
    for (auto _ : state)
        editor.paint();
    const QRectF shown = editor.view.mapToScene(editor.view.viewport()->rect()).boundingRect();
    state.counters["items_in_view"] = double(
        editor.canvas.find_overlapping(shown.left(), shown.top(), shown.right(), shown.bottom())
            .size());
}

void BM_ZoomStep(benchmark::State &state)
{
    Editor editor;
    const int boxes = int(state.range(0));
    if (!editor.open(fixture(boxes, 0, 0))) {
        state.SkipWithError("the chart did not open");
        return;
    }
    editor.view.centerOn(0, 0);
    editor.paint();
    bool in = true;
    for (auto _ : state) {
        editor.view.set_zoom(in ? 1.1 : 1.0);
        editor.paint();
        in = !in;
    }
}

BENCHMARK(BM_Repaint)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ZoomStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir temporary;
    folder = &temporary;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

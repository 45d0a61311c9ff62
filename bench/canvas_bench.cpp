#include "canvas/canvas.h"
#include "canvas/svg_save.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

// Sheets of person boxes as a chart draws them: per box a rectangle, eight
// texts and a diagonal line, all tagged "kinbox" and with the box's own tag.
namespace
{

constexpr double cell_left = 50, cell_top = 50, cell_dx = 140, cell_dy = 230;
constexpr double box_width = 80, box_height = 150;

int columns(int boxes)
{
    return int(std::ceil(std::sqrt(double(boxes))));
}

QPointF box_origin(int box, int boxes)
{
    int cols = columns(boxes);
    return {cell_left + (box % cols) * cell_dx, cell_top + (box / cols) * cell_dy};
}

QString box_tag(int box)
{
    return QStringLiteral("%1atrb").arg(box + 1);
}

void draw_box(Canvas &canvas, int box, int boxes)
{
    const QPointF o = box_origin(box, boxes);
    const QStringList tags{QStringLiteral("kinbox"), box_tag(box)};
    canvas.create_rectangle(o.x(), o.y(), o.x() + box_width, o.y() + box_height,
                            {.fill = "white", .outline = "black", .tags = tags});
    for (int row = 0; row < 8; ++row)
        canvas.create_text(o.x() + 4, o.y() + 4 + row * 18,
                           {.font = CanvasFont{QString(), 10},
                            .text = QStringLiteral("相続人 %1").arg(row),
                            .anchor = "nw",
                            .tags = tags});
    canvas.create_line({o.x(), o.y(), o.x() + box_width, o.y() + box_height},
                       {.fill = "black", .width = 1, .tags = tags});
}

std::unique_ptr<Canvas> sheet(int boxes)
{
    auto canvas = std::make_unique<Canvas>();
    for (int box = 0; box < boxes; ++box)
        draw_box(*canvas, box, boxes);
    return canvas;
}

// A box in the middle of the sheet, so that no query profits from being at
// an end of the stacking order.
int middle_box(int boxes)
{
    return boxes / 2 + columns(boxes) / 2;
}

void BM_PointerMotion(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const QPointF o = box_origin(middle_box(boxes), boxes);
    // Over a text, over the box's border, and in the gap between boxes.
    const QPointF stops[] = {o + QPointF(20, 30), o + QPointF(box_width, 100),
                             o + QPointF(box_width + 30, 100)};
    size_t i = 0;
    for (auto _ : state) {
        canvas->pointer_motion(stops[i++ % 3], QPoint(), Qt::NoButton, {});
        benchmark::DoNotOptimize(canvas->current_item());
    }
}

void BM_FindOverlapping(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const QPointF o = box_origin(middle_box(boxes), boxes);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            canvas->find_overlapping(o.x(), o.y(), o.x() + box_width, o.y() + box_height));
}

void BM_FindWithtag(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const QString tag = box_tag(middle_box(boxes));
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->find_withtag(tag));
}

void BM_MoveTag(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const QString tag = box_tag(middle_box(boxes));
    double step = 1;
    for (auto _ : state) {
        canvas->move(tag, step, step);
        step = -step;
    }
}

// Deleting a box by its tag and drawing it again, as redrawing one box does.
void BM_RedrawBox(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const int box = middle_box(boxes);
    for (auto _ : state) {
        canvas->delete_(box_tag(box));
        draw_box(*canvas, box, boxes);
    }
}

// A box bound as a chart binds it: the rectangle's own handlers, and on the
// box's tag one handler per event, replacing whatever the tag had; and the
// sheet's canvas-wide press handler. The handlers only count.
void bind_box(Canvas &canvas, int box, int rectangle, int &calls)
{
    auto count = [&calls](const CanvasEvent &) { ++calls; };
    for (CanvasPattern pattern :
         {CanvasPattern::press(1), CanvasPattern::b1_motion(), CanvasPattern::release(1),
          CanvasPattern::double_click(1), CanvasPattern::release(3)})
        canvas.bind(rectangle, pattern, count);
    const QString tag = box_tag(box);
    for (CanvasPattern pattern : {CanvasPattern::double_click(1), CanvasPattern::release(3)}) {
        canvas.unbind(tag, pattern);
        canvas.bind(tag, pattern, count);
    }
}

std::unique_ptr<Canvas> bound_sheet(int boxes, int &calls)
{
    auto canvas = std::make_unique<Canvas>();
    canvas->bind_canvas(CanvasPattern::press(1), [&calls](const CanvasEvent &) { ++calls; });
    for (int box = 0; box < boxes; ++box) {
        draw_box(*canvas, box, boxes);
        bind_box(*canvas, box, canvas->find_withtag(box_tag(box)).front(), calls);
    }
    return canvas;
}

// Redrawing one box of a bound sheet: its items and tag bindings go, then it
// is drawn and bound again.
void BM_RedrawBoundBox(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    int calls = 0;
    auto canvas = bound_sheet(boxes, calls);
    const int box = middle_box(boxes);
    const QString tag = box_tag(box);
    for (auto _ : state) {
        canvas->delete_(tag);
        canvas->unbind(tag, CanvasPattern::double_click(1));
        canvas->unbind(tag, CanvasPattern::release(3));
        draw_box(*canvas, box, boxes);
        bind_box(*canvas, box, canvas->find_withtag(tag).front(), calls);
    }
}

// A left press on a box's rectangle, picked and dispatched as the view
// delivers it: the rectangle's handler, then the canvas-wide one.
void BM_PressBoundBox(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    int calls = 0;
    auto canvas = bound_sheet(boxes, calls);
    const QPointF o = box_origin(middle_box(boxes), boxes);
    const QPointF border = o + QPointF(box_width, 100);
    canvas->pointer_motion(border, QPoint(), Qt::NoButton, {});
    for (auto _ : state)
        canvas->pointer_press(border, QPoint(), 1, {}, false);
    if (calls != 2 * int(state.iterations()))
        state.SkipWithError("the press reached the wrong handlers");
}

void BM_FindClosest(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    auto canvas = sheet(boxes);
    const QPointF p = box_origin(middle_box(boxes), boxes) + QPointF(box_width + 3, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->find_closest(p.x(), p.y(), 5));
}

// Drawing a whole chart, then redrawing every box once.
void BM_DrawAndRedrawAll(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    for (auto _ : state) {
        auto canvas = sheet(boxes);
        for (int box = 0; box < boxes; ++box) {
            canvas->delete_(box_tag(box));
            draw_box(*canvas, box, boxes);
        }
        benchmark::DoNotOptimize(canvas->find_all().size());
    }
}

// The whole sheet converted to SVG as an export converts it, the text thrown
// away.
void BM_SvgWrite(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    const auto canvas = sheet(boxes);
    for (auto _ : state) {
        QFile sink(QStringLiteral("/dev/null"));
        sink.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(write_svg_drawing(*canvas, 30, sink));
    }
}

} // namespace

BENCHMARK(BM_PointerMotion)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindOverlapping)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindWithtag)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveTag)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawBox)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawBoundBox)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressBoundBox)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindClosest)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SvgWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DrawAndRedrawAll)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Text items measure their layout with real fonts, which needs an
// application; the offscreen platform needs no display.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

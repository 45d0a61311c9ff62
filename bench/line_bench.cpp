#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_style.h"
#include "chart/kinbox_values.h"
#include "chart/routing.h"
#include "chart/setsuzoku.h"
#include "state/app_context.h"
#include "state/unattended_dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

// Drag steps of a box with the lines that follow it, on charts built as the
// editor builds them: boxes from a box state, lines routed between them.
namespace
{

QList<double> cell(int col, int row)
{
    const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
    return {x0, y0, x0 + xsize, y0 + ysize};
}

struct Chart {
    UnattendedDialogs dialogs;
    Canvas canvas;
    AppContext ctx;
    Value box_state;

    Chart(int columns, int rows)
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        ctx.doc.set_sheet_size(xmargin + columns * xttl + 100, ymargin + rows * yttl + 100);
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        ctx.doc.default_box_styles = box_init_style();
        const std::shared_ptr<Kinbox> model = Kinbox::create(ctx, cell(0, 0));
        model->delete_items();
        box_state = model->to_state();
    }

    std::shared_ptr<Kinbox> box(int col, int row)
    {
        Value state = box_state;
        state.mutable_state().set(Value("absid"), ctx.doc.getabsid());
        state.mutable_state().set(Value("kukei"), to_value(cell(col, row)));
        const std::shared_ptr<Kinbox> b = Kinbox::from_state(ctx, state);
        ctx.doc.kinboxlist.append(b, 0);
        b->redraw();
        return b;
    }

    void join(const QString &kind, Kinbox &from, Kinbox &to)
    {
        const Route route = calclinecoords(kind, {KukeiOBJ, from.absid, from.kukei},
                                           {KukeiOBJ, to.absid, to.kukei});
        const std::shared_ptr<Setsuzoku> line = Setsuzoku::create(ctx, kind, route);
        ctx.doc.kinboxlist.append(line, line->lineid);
        from.addlineid(line->absid);
        to.addlineid(line->absid);
        line->addboxid(from.absid);
        line->addboxid(to.absid);
    }

    // Drag steps of `moving` between its cell and the one `dx` columns on.
    void drag_steps(benchmark::State &state, Kinbox &moving, int dx)
    {
        const QList<double> home = moving.kukei;
        CanvasEvent event;
        event.x = home[0] + 10;
        event.y = home[1] + 10;
        moving.pressed(event);
        int direction = 1;
        for (auto _ : state) {
            event.x += direction * dx * xttl;
            moving.dragging(event);
            direction = -direction;
            state.PauseTiming();
            // Each step is one record; a refused step would measure nothing.
            if (ctx.doc.undolist().size() != 1)
                state.SkipWithError("the box did not step");
            ctx.doc.clear_history();
            state.ResumeTiming();
        }
    }
};

// A parent box in row 0 with `lines` parent-child lines down to children in
// the rows below; the parent steps one column sideways and back.
void BM_DragBoxWithLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const int columns = 40;
    Chart chart(columns, lines / columns + 2);
    const std::shared_ptr<Kinbox> parent = chart.box(0, 0);
    for (int i = 0; i < lines; ++i) {
        const std::shared_ptr<Kinbox> child = chart.box(i % columns, 1 + i / columns);
        chart.join(linekinds::oyako, *parent, *child);
    }
    chart.drag_steps(state, *parent, 1);
    state.counters["lines"] = double(parent->lineids.size());
}

// Rows of 100 boxes joined in pairs by marriage lines, one column left free
// at the right; the last box of the middle row steps into it and back.
void BM_DragBoxOnLargeSheet(benchmark::State &state)
{
    const int boxes = int(state.range(0));
    const int columns = 100, rows = boxes / columns;
    Chart chart(columns + 1, rows);
    std::shared_ptr<Kinbox> moving;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; col += 2) {
            const std::shared_ptr<Kinbox> left = chart.box(col, row);
            const std::shared_ptr<Kinbox> right = chart.box(col + 1, row);
            chart.join(linekinds::fuhu, *left, *right);
            if (row == rows / 2 && col + 2 == columns)
                moving = right;
        }
    }
    chart.drag_steps(state, *moving, 1);
    state.counters["objects"] = double(chart.ctx.doc.kinboxlist.size());
}

} // namespace

BENCHMARK(BM_DragBoxWithLines)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragBoxOnLargeSheet)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Boxes draw texts measured with real fonts, which needs an application; the
// offscreen platform needs no display.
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

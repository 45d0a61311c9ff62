/*
 * Times one row insertion and one row removal through the editor's own commands, on a single chart
 * that both benchmarks share. The chart is built on the first call of chart(), with a dialog
 * service that answers at once in place of a user. Each pass sets the row coordinate, runs the
 * command with the clock on, then undoes it with the clock stopped, so the next pass meets the
 * same chart.
 */
#include "app/box_commands.h"
#include "app/line_commands.h"
#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_dialog.h"
#include "chart/routing.h"
#include "chart/setsuzoku.h"
#include "edit/gridlines.h"
#include "edit/records/record_kinds.h"
#include "edit/rowcol.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

// Row insertion and removal on a chart of 10,000 boxes in 100 columns and
// 100 rows, the boxes of each row joined in pairs by 5,000 marriage lines.
namespace
{

constexpr int columns = 100;
constexpr int rows = 100;

// Confirms every box dialog with a name; nothing else is asked.
class ConfirmingDialogs : public DialogService
{
  public:
    void showinfo(const QString &, const QString &) override {}
    void showerror(const QString &, const QString &) override {}
    bool askyesno(const QString &, const QString &) override { return true; }
    Answer askyesnocancel(const QString &, const QString &) override { return Answer::Yes; }
    QString askopenfilename(const FileRequest &) override { return {}; }
    QString asksaveasfilename(const FileRequest &) override { return {}; }
    QString askcolor(const QString &, const QString &) override { return {}; }
    // The dialog is never executed: the name is filled in and OK is clicked from code, and the
    // result is what that click left behind. A dialog of another type makes the reference cast
    // throw std::bad_cast.
    int run(QDialog &dialog) override
    {
        auto &box = dynamic_cast<Kinbox_dialog &>(dialog);
        box.name_text()->setPlainText(QStringLiteral("山田\n太郎"));
        box.ok_button()->click();
        return dialog.result();
    }
};

struct Chart {
    // The link is recorded on both sides: each box holds the line's absid and the line holds both
    // boxes' absids.
    void join(Kinbox &from, Kinbox &to)
    {
        const Route route = calclinecoords(linekinds::fuhu, {KukeiOBJ, from.absid, from.kukei},
                                           {KukeiOBJ, to.absid, to.kukei});
        const std::shared_ptr<Setsuzoku> line = Setsuzoku::create(ctx, linekinds::fuhu, route);
        ctx.doc.kinboxlist.append(line, line->lineid);
        from.addlineid(line->absid);
        to.addlineid(line->absid);
        line->addboxid(from.absid);
        line->addboxid(to.absid);
    }

    // Declared before ctx, which points to both, so they are destroyed after it.
    ConfirmingDialogs dialogs;
    Canvas canvas;
    AppContext ctx;

    Chart()
    {
        ctx.canvas = &canvas;
        ctx.dialogs = &dialogs;
        ctx.doc.set_sheet_size(50 + columns * xttl, 50 + rows * yttl);
        canvas.set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
        gridlines(ctx);
        install_box_commands(ctx);
        install_line_commands(ctx);
        register_records(ctx.doc.record_kinds());
        ctx.doc.default_box_styles = ctx.commands.box_init_style();
        ctx.commands.new_kinbox(xmargin, ymargin, xmargin + xsize, ymargin + ysize);
        // The other boxes are copies of the first, drawn from its state.
        const Value model = ctx.doc.kinboxlist.front().obj->snapshot();
        for (int i = 1; i < columns * rows; ++i) {
            Value state = model;
            const double x0 = xmargin + (i % columns) * xttl;
            const double y0 = ymargin + (i / columns) * yttl;
            // The copied state still carries the first box's absid, so each copy needs its own.
            state.mutable_state().set("absid", ctx.doc.getabsid());
            state.mutable_state().set("kukei", ValueList{x0, y0, x0 + xsize, y0 + ysize});
            const std::shared_ptr<Kinbox> box = Kinbox::from_state(ctx, state);
            ctx.doc.kinboxlist.append(box, 0);
            box->redraw();
            // An odd i closes a pair with the box before it: i = 101 is row 1, column 1, and joins
            // i = 100. This stays within a row only while columns is even. The partner is looked
            // up as absid - 1, so nothing may draw an id between the two boxes of a pair; the line
            // is created only after both.
            if (i % 2 == 1)
                join(*std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, box->absid - 1)), *box);
        }
        // Leaves no building step for the benchmarks' undo to reach.
        ctx.doc.clear_history();
    }
};

Chart &chart()
{
    // Built on first use rather than at program start, because the QApplication in main must exist
    // first.
    static Chart shared;
    return shared;
}

// The upper edge of a row in the middle of the chart.
constexpr int middle_row = ymargin + rows / 2 * yttl;

void BM_InsertRow(benchmark::State &state)
{
    AppContext &ctx = chart().ctx;
    for (auto _ : state) {
        ctx.rc_coord = middle_row;
        onercins(ctx, QStringLiteral("row"));
        state.PauseTiming();
        undo(ctx);
        state.ResumeTiming();
    }
}

void BM_RemoveRow(benchmark::State &state)
{
    AppContext &ctx = chart().ctx;
    for (auto _ : state) {
        ctx.rc_coord = middle_row;
        onercrmv(ctx, QStringLiteral("row"));
        state.PauseTiming();
        undo(ctx);
        state.ResumeTiming();
    }
}

} // namespace

// Each repetition calls the function again for one timed pass, and only the aggregates of the
// seven are printed.
BENCHMARK(BM_InsertRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RemoveRow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Text items measure their layout with real fonts, which needs an
// application; the offscreen platform needs no display.
int main(int argc, char **argv)
{
    // Qt picks its platform when the QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

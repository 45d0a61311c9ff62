#include "canvas/canvas.h"
#include "chart/object_from_state.h"
#include "edit/output_external.h"
#include "edit/output_svg.h"
#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "state/app_context.h"
#include "state/unattended_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

// kinbox-tool-export: the drawing of a chart file, made by the editor's own
// export code on a sheet without a window. kinbox-tool runs it for its "svg"
// and "pdf" commands, so that the tool's other commands start without the
// GUI libraries.
//
//   kinbox-tool-export svg IN OUT
//   kinbox-tool-export pdf IN OUT
//
// Exit status as kinbox-tool's: 0 success, 1 wrong usage, 2 the file cannot
// be read, 3 it is not a chart this program can draw, 4 the output cannot be
// written, 5 Inkscape is missing or failed.

namespace
{

enum Status { kOk = 0, kUsage = 1, kLoadError = 2, kNotAChart = 3, kWriteError = 4, kProgram = 5 };

void print_line(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stderr);
    std::fputc('\n', stderr);
}

// Reads and checks the chart as Open and "kinbox-tool check" do: a chart
// that the editor refuses is not drawn either.
Status load_chart(const QString &path, ChartDict &chart)
{
    const ReadResult result = read_chart_file(path);
    if (!result.ok()) {
        print_line(QStringLiteral("保存データがロードできません: %1: %2")
                       .arg(path, result.error.describe()));
        return kLoadError;
    }
    ChartDictCheck check = check_chart_dict(result.value);
    if (check.ok())
        check.error = check_chart_ids(check.chart);
    if (!check.ok()) {
        print_line(QStringLiteral("保存データ形式が異なります: %1: %2").arg(path, check.error));
        return kNotAChart;
    }
    chart = std::move(check.chart);
    return kOk;
}

// Puts the chart's objects into the registry and draws them, as opening the
// chart does.
Status draw_chart(AppContext &ctx, const ChartDict &chart, const QString &path)
{
    if (chart.has_sheet_size()) {
        ctx.doc.set_sheet_size(int(*chart.xmax), int(*chart.ymax));
    }
    if (chart.dispfontname)
        ctx.dispfontname = *chart.dispfontname;
    ctx.canvas->set_scrollregion(0, 0, ctx.doc.xmax(), ctx.doc.ymax());
    for (const Value &entry : chart.kinboxlist.items()) {
        std::shared_ptr<ChartObject> obj = object_from_state(ctx, entry[0]);
        if (!obj) {
            print_line(QStringLiteral("保存データ形式が異なります: %1: unknown object %2")
                           .arg(path, entry[0].class_name()));
            return kNotAChart;
        }
        ctx.doc.kinboxlist.append(obj, int(entry[1].to_int()));
    }
    ctx.doc.absidnow = int(chart.absidnow);
    for (std::size_t i = 0; i < ctx.doc.kinboxlist.size(); ++i)
        ctx.doc.kinboxlist[i].obj->redraw();
    return kOk;
}

Status export_chart(const QString &kind, const QString &in, const QString &out)
{
    ChartDict chart;
    if (const Status status = load_chart(in, chart); status != kOk)
        return status;
    // Nobody to ask: errors go to standard error, and a box with a fill of
    // its own keeps it (as answering No).
    UnattendedDialogs dialogs(DialogService::Answer::Cancel,
                              [](const QString &title, const QString &text) {
                                  print_line(title + QStringLiteral(": ") + text);
                              });
    Canvas canvas;
    AppContext ctx;
    ctx.canvas = &canvas;
    ctx.dialogs = &dialogs;
    ctx.fatal_end = [] {
        std::fflush(stderr);
        std::_Exit(kNotAChart);
    };
    if (const Status status = draw_chart(ctx, chart, in); status != kOk)
        return status;
    if (ctx.doc.kinboxlist.empty()) {
        print_line(QStringLiteral("出力するデータがありません。: %1").arg(in));
        return kNotAChart;
    }

    if (kind == u"svg") {
        if (!svgout(ctx, out).isEmpty())
            return kOk;
        print_line(QStringLiteral("SVG出力に失敗しました。: %1").arg(out));
        return kWriteError;
    }
    const QFileInfo folder_out(QFileInfo(out).absolutePath());
    if (!folder_out.isDir() || !folder_out.isWritable()) {
        print_line(
            QStringLiteral("PDF出力に失敗しました。: %1: the folder cannot be written").arg(out));
        return kWriteError;
    }

    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kinbox-XXXXXX"));
    const QString svg =
        folder.isValid() ? svgout(ctx, folder.filePath(QStringLiteral("kinbox.svg"))) : QString();
    if (svg.isEmpty()) {
        print_line(QStringLiteral("一時ファイル(SVG)出力に失敗しました。"));
        return kWriteError;
    }
    if (!svg_to_pdf(svg, out)) {
        print_line(QStringLiteral("PDF出力に失敗しました。: %1").arg(out));
        return kProgram;
    }
    return kOk;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3 || (args[0] != u"svg" && args[0] != u"pdf")) {
        std::fputs("usage: kinbox-tool-export svg IN OUT | pdf IN OUT\n", stderr);
        return kUsage;
    }
    return export_chart(args[0], args[1], args[2]);
}

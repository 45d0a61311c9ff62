#include "canvas/canvas.h"
#include "chart/object_from_state.h"
#include "edit/form_page.h"
#include "edit/form_texts.h"
#include "edit/output_external.h"
#include "edit/output_svg.h"
#include "edit/print_drawing.h"
#include "edit/print_pages.h"
#include "font/display_font.h"
#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "io/node_pool.h"
#include "state/app_context.h"
#include "state/unattended_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <optional>

// kinbox-tool-export: the drawing of a chart file, made by the editor's own
// export code on a sheet without a window. kinbox-tool runs it for its "svg"
// and "pdf" commands, so that the tool's other commands start without the
// GUI libraries.
//
//   kinbox-tool-export svg IN OUT
//   kinbox-tool-export pdf IN OUT
//   kinbox-tool-export print IN OUT [options]
//
// "print" writes the pages the editor prints, as PDF without external
// programs. Options: --paper A4|A3|B4|B5 (B sizes as Japanese paper is cut;
// A4 when not given), --landscape, --fit (the default) or --scale N (percent),
// and --form ichiranzu for the one page of the 法定相続情報一覧図 with
// --title T (the proposed title when not given, none when empty), --date D
// and --author A.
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
// chart does; the file's values go once the objects are built.
Status draw_chart(AppContext &ctx, ChartDict &&chart, const QString &path)
{
    if (chart.has_sheet_size()) {
        ctx.doc.set_sheet_size(int(*chart.xmax), int(*chart.ymax));
    }
    // The chart's texts are drawn in its display font, as the editor draws
    // them after opening it.
    if (chart.dispfontname) {
        ctx.dispfontname = *chart.dispfontname;
        set_font_name(ctx, ctx.dispfontname);
    }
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
    // The objects hold what they need of the file's values: the rest goes
    // before the sheet is drawn, which takes its memory.
    chart = {};
    recycle_unused_nodes();
    for (std::size_t i = 0; i < ctx.doc.kinboxlist.size(); ++i)
        ctx.doc.kinboxlist[i].obj->redraw();
    return kOk;
}

// What "print" is asked for.
struct PrintOptions {
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    PrintScale scale;
    bool form = false;
    std::optional<QString> title;
    QString date;
    QString author;
};

// Reads the options after the two paths; nothing when one is wrong (said on
// standard error).
std::optional<PrintOptions> print_options(const QStringList &args)
{
    static const QHash<QString, QPageSize::PageSizeId> papers = {
        {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A3"), QPageSize::A3},
        {QStringLiteral("B4"), QPageSize::JisB4},
        {QStringLiteral("B5"), QPageSize::JisB5},
    };
    PrintOptions options;
    bool page_options = false;
    bool form_options = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        const bool with_value = option == u"--paper" || option == u"--scale" ||
                                option == u"--form" || option == u"--title" ||
                                option == u"--date" || option == u"--author";
        if (with_value && i + 1 >= args.size()) {
            print_line(QStringLiteral("%1: a value is missing").arg(option));
            return std::nullopt;
        }
        const QString value = with_value ? args[++i] : QString();
        if (option == u"--paper") {
            if (!papers.contains(value.toUpper())) {
                print_line(QStringLiteral("--paper %1: not A4, A3, B4 or B5").arg(value));
                return std::nullopt;
            }
            options.paper = papers.value(value.toUpper());
            page_options = page_options || options.paper != QPageSize::A4;
        } else if (option == u"--landscape") {
            options.landscape = page_options = true;
        } else if (option == u"--fit") {
            options.scale.fit = true;
        } else if (option == u"--scale") {
            bool number = false;
            const int percent = value.toInt(&number);
            if (!number || percent < paper::min_percent || percent > paper::max_percent) {
                print_line(QStringLiteral("--scale %1: not a percentage from %2 to %3")
                               .arg(value)
                               .arg(paper::min_percent)
                               .arg(paper::max_percent));
                return std::nullopt;
            }
            options.scale = {false, percent};
            page_options = true;
        } else if (option == u"--form") {
            if (value != u"ichiranzu") {
                print_line(QStringLiteral("--form %1: the only form is ichiranzu").arg(value));
                return std::nullopt;
            }
            options.form = true;
        } else if (option == u"--title") {
            options.title = value;
            form_options = true;
        } else if (option == u"--date") {
            options.date = value;
            form_options = true;
        } else if (option == u"--author") {
            options.author = value;
            form_options = true;
        } else {
            print_line(QStringLiteral("%1: unknown option").arg(option));
            return std::nullopt;
        }
    }
    if (options.form && page_options) {
        print_line(QStringLiteral("--form ichiranzu is one A4 portrait page: "
                                  "--paper, --landscape and --scale do not apply"));
        return std::nullopt;
    }
    if (!options.form && form_options) {
        print_line(QStringLiteral("--title, --date and --author need --form ichiranzu"));
        return std::nullopt;
    }
    return options;
}

// Writes the pages into OUT as a whole, or leaves it as it was.
Status print_chart(AppContext &ctx, const PrintOptions &options, const QString &out)
{
    const PrintDrawing drawing(ctx, ask_export_fills(ctx));
    const FormTexts texts{options.title.value_or(proposed_title(ctx.doc.kinboxlist)), options.date,
                          options.author};
    if (options.form) {
        const double smallest = form_smallest_text(drawing, texts);
        if (smallest > 0 && smallest < form::smallest_text)
            print_line(QStringLiteral("警告: 最も小さい文字が%1ポイントになり、"
                                      "7ポイントを下回ります。: %2")
                           .arg(smallest, 0, 'f', 1)
                           .arg(out));
    }

    QSaveFile file(out);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("相続関係図"));
        if (options.form) {
            written = print_form(drawing, writer, texts, ctx.tatefont);
        } else {
            const double m = paper::default_margin_mm;
            writer.setPageLayout(
                QPageLayout(QPageSize(options.paper),
                            options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                            QMarginsF(m, m, m, m), QPageLayout::Millimeter));
            written = print_pages(drawing, writer, options.scale);
        }
    }
    if (!written || !file.commit()) {
        print_line(QStringLiteral("PDF出力に失敗しました。: %1: %2").arg(out, file.errorString()));
        return kWriteError;
    }
    return kOk;
}

Status export_chart(const QString &kind, const QString &in, const QString &out,
                    const QStringList &rest)
{
    std::optional<PrintOptions> options;
    if (kind == u"print") {
        options = print_options(rest);
        if (!options)
            return kUsage;
    }
    ChartDict chart;
    if (const Status status = load_chart(in, chart); status != kOk)
        return status;
    // Nobody to ask: errors go to standard error, and a box with a fill of
    // its own keeps it (as answering No).
    // The sheet and its chart are not taken apart: the process ends once the
    // output is written (see main), and freeing a large chart's items one by
    // one took a tenth of the export.
    auto &dialogs = *new UnattendedDialogs(DialogService::Answer::Cancel,
                                           [](const QString &title, const QString &text) {
                                               print_line(title + QStringLiteral(": ") + text);
                                           });
    auto &canvas = *new Canvas;
    canvas.keep_no_bindings();
    // Drawing asks nowhere where items lie: only printing its pages does,
    // once, at the end.
    canvas.defer_area_index();
    auto &ctx = *new AppContext;
    ctx.canvas = &canvas;
    ctx.dialogs = &dialogs;
    ctx.fatal_end = [] {
        std::fflush(stderr);
        std::_Exit(kNotAChart);
    };
    if (const Status status = draw_chart(ctx, std::move(chart), in); status != kOk)
        return status;
    if (ctx.doc.kinboxlist.empty()) {
        print_line(QStringLiteral("出力するデータがありません。: %1").arg(in));
        return kNotAChart;
    }

    if (options)
        return print_chart(ctx, *options, out);
    // The process ends once the drawing is written: the sheet need not be
    // drawn anew after it.
    if (kind == u"svg") {
        if (!svgout(ctx, out, SheetAfterExport::dropped).isEmpty())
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
        folder.isValid()
            ? svgout(ctx, folder.filePath(QStringLiteral("kinbox.svg")), SheetAfterExport::dropped)
            : QString();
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
#if defined(M_MMAP_THRESHOLD)
    // The drawing's long lists (the items of a tag, the stacking order) grow
    // by doubling. Past the allocator's own threshold each growth was mapped
    // afresh and every page of it touched anew; from the heap the memory
    // given back is taken again.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool drawing = args.size() == 3 && (args[0] == u"svg" || args[0] == u"pdf");
    const bool printing = args.size() >= 3 && args[0] == u"print";
    if (!drawing && !printing) {
        std::fputs("usage: kinbox-tool-export svg IN OUT | pdf IN OUT | print IN OUT [options]\n",
                   stderr);
        return kUsage;
    }
    const Status status = export_chart(args[0], args[1], args[2], args.mid(3));
    // Whatever was made stays to the end: the system takes it back with the
    // process.
    std::fflush(stderr);
    std::_Exit(status);
}

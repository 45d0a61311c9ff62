#include "edit/output_print.h"

#include "edit/long_work.h"
#include "edit/output_svg.h"
#include "edit/print_drawing.h"
#include "edit/print_pages.h"
#include "edit/print_scale_chooser.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

namespace
{

// Whether there is something to print; says so when there is not.
bool has_chart(AppContext &ctx)
{
    if (!ctx.doc.kinboxlist.empty())
        return true;
    ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                          QStringLiteral("出力するデータがありません。"));
    return false;
}

// The document's name in the print system, and the file a PDF printer
// proposes: the chart's name, in the chart's folder for a chart that has a
// file. Naming a file would turn a real printer into a file printer, so a
// printer that prints on paper keeps printing on paper.
void name_document(AppContext &ctx, QPrinter &printer)
{
    const QString chart = ctx.doc.filepathname();
    if (chart.isEmpty()) {
        printer.setDocName(QStringLiteral("相続関係図"));
        return;
    }
    const QFileInfo info(chart);
    printer.setDocName(info.completeBaseName());
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(
            info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf")));
}

// Tells how printing went: a PDF file names itself, a failure is an error.
void report(AppContext &ctx, const QPrinter &printer, bool printed)
{
    const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
    if (printed && to_file)
        ctx.dialogs->showinfo(QStringLiteral("印刷"),
                              QStringLiteral("%1に出力しました。").arg(printer.outputFileName()));
    else if (!printed)
        ctx.dialogs->showerror(
            QStringLiteral("エラー"),
            to_file ? QStringLiteral("%1に出力できませんでした。").arg(printer.outputFileName())
                    : QStringLiteral("印刷できませんでした。"));
}

} // namespace

PrintSession::PrintSession() = default;
PrintSession::~PrintSession() = default;

QPrinter &PrintSession::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const double m = paper::default_margin_mm;
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(m, m, m, m), QPageLayout::Millimeter));
    }
    return *printer_;
}

void print_chart(AppContext &ctx, PrintSession &session)
{
    if (!has_chart(ctx))
        return;
    const ExportFills fills = ask_export_fills(ctx);
    const PrintDrawing drawing(ctx, fills);

    QPrinter &printer = session.printer();
    name_document(ctx, printer);
    QPrintDialog dialog(&printer, ctx.dialogs->owner());
    auto *page = new QWidget(&dialog);
    page->setWindowTitle(QStringLiteral("拡大縮小"));
    auto *chooser = new PrintScaleChooser(session.scale, page);
    auto *column = new QVBoxLayout(page);
    column->addWidget(chooser);
    column->addStretch();
    dialog.setOptionTabs({page});
    if (ctx.dialogs->run(dialog) != QDialog::Accepted)
        return;
    session.scale = chooser->scale();
    bool printed = false;
    {
        const LongWork work(ctx.dialogs->owner(), QStringLiteral("印刷しています..."));
        printed = print_pages(drawing, printer, session.scale);
    }
    report(ctx, printer, printed);
}

void print_preview(AppContext &ctx, PrintSession &session)
{
    if (!has_chart(ctx))
        return;
    const ExportFills fills = ask_export_fills(ctx);
    const PrintDrawing drawing(ctx, fills);

    QPrinter &printer = session.printer();
    name_document(ctx, printer);
    QPrintPreviewDialog dialog(&printer, ctx.dialogs->owner());
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Large enough for the tool bar and a page to read.
    if (ctx.dialogs->owner())
        dialog.resize(ctx.dialogs->owner()->size() * 0.9);
    bool printed = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        const LongWork work(&dialog, QStringLiteral("印刷プレビューを作っています..."));
        printed = print_pages(drawing, *target, session.scale);
    });
    auto *preview = dialog.findChild<QPrintPreviewWidget *>();
    if (auto *toolbar = dialog.findChild<QToolBar *>(); toolbar && preview) {
        auto *chooser = new PrintScaleChooser(session.scale, toolbar);
        toolbar->addSeparator();
        toolbar->addWidget(chooser);
        QObject::connect(chooser, &PrintScaleChooser::changed, preview,
                         [&session, preview](const PrintScale &scale) {
                             session.scale = scale;
                             preview->updatePreview();
                         });
    }
    // The dialog is accepted once it has printed.
    if (ctx.dialogs->run(dialog) == QDialog::Accepted)
        report(ctx, printer, printed);
}

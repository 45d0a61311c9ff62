/*
 * Puts the chart on a one-page form, as a PDF file or on paper. ichiranzu_out fills its dialog
 * from the settings, stores the accepted values back, and builds one PrintDrawing that the text
 * size check and either output share. Cancelling any question before the output ends the command
 * without a message.
 */
#include "edit/output_ichiranzu.h"

#include "edit/form_page.h"
#include "edit/form_texts.h"
#include "edit/ichiranzu_dialog.h"
#include "edit/output_print.h"
#include "edit/output_svg.h"
#include "edit/print_drawing.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>

namespace
{

const QString title_text = QStringLiteral("法定相続情報一覧図");

// The values of last time; the title is proposed for this chart, the date is
// today's.
IchiranzuValues remembered(AppContext &ctx, QSettings &settings)
{
    IchiranzuValues values;
    settings.beginGroup(QStringLiteral("ichiranzu"));
    // With nothing stored yet, the title is switched on, address and name are empty and the output
    // goes to a file.
    values.with_title = settings.value(QStringLiteral("with_title"), true).toBool();
    values.address = settings.value(QStringLiteral("address")).toString();
    values.name = settings.value(QStringLiteral("name")).toString();
    values.to_printer = settings.value(QStringLiteral("to_printer"), false).toBool();
    settings.endGroup();
    values.title = proposed_title(ctx.doc.kinboxlist);
    values.date = era_date(QDate::currentDate());
    return values;
}

// Stores under the same group and keys that remembered() reads; title and date stay out because
// they are worked out anew each time.
void remember(QSettings &settings, const IchiranzuValues &values)
{
    settings.beginGroup(QStringLiteral("ichiranzu"));
    settings.setValue(QStringLiteral("with_title"), values.with_title);
    settings.setValue(QStringLiteral("address"), values.address);
    settings.setValue(QStringLiteral("name"), values.name);
    settings.setValue(QStringLiteral("to_printer"), values.to_printer);
    settings.endGroup();
    // Writes the values out now instead of leaving it to a later turn of the event loop.
    settings.sync();
}

// Where the PDF goes: beside the chart, named after it.
QString pdf_name(AppContext &ctx)
{
    FileRequest request;
    request.defaultextension = QStringLiteral(".pdf");
    request.name = title_text + request.defaultextension;
    if (!ctx.doc.filepathname().isEmpty()) {
        const QFileInfo chart(ctx.doc.filepathname());
        request.folder = chart.absolutePath();
        // For a chart "family.v2.dat" the proposal is "family.v2_法定相続情報一覧図.pdf": only the last
        // suffix is dropped.
        request.name = chart.completeBaseName() + u'_' + request.name;
    }
    return ctx.dialogs->asksaveasfilename(request);
}

// Writes the page into the file as a whole, or leaves the file as it was.
bool write_pdf(const QString &path, const PrintDrawing &drawing, const FormTexts &texts,
               const QString &family)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block destroys the writer before the commit, so it cannot write to the file
        // after that. Returning early skips the commit, and QSaveFile then discards what was
        // written.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("相続関係図"));
        writer.setTitle(texts.title.isEmpty() ? title_text : texts.title);
        if (!print_form(drawing, writer, texts, family))
            return false;
    }
    return file.commit();
}

} // namespace

void ichiranzu_out(AppContext &ctx, PrintSession &session, QSettings &settings)
{
    if (ctx.doc.kinboxlist.empty()) {
        ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                              QStringLiteral("出力するデータがありません。"));
        return;
    }
    Ichiranzu_dialog dialog(ctx.dialogs->owner(), remembered(ctx, settings));
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || !dialog.result)
        return;
    const IchiranzuValues values = *dialog.result;
    remember(settings, values);
    // With the title switched off the form gets an empty one, and write_pdf falls back to the
    // fixed title for the PDF's properties.
    const FormTexts texts{values.with_title ? values.title : QString(), values.date,
                          values.author()};

    const ExportFills fills = ask_export_fills(ctx);
    const PrintDrawing drawing(ctx, fills);
    const double smallest = form_smallest_text(drawing, texts);
    // A size of 0 or below asks nothing, while 6.4 points brings up the question. Declining ends
    // the command, but the dialog's values are already stored.
    if (smallest > 0 && smallest < form::smallest_text &&
        !ctx.dialogs->askyesno(
            title_text, QStringLiteral("図を用紙に収めると、最も小さい文字が%1ポイントになり、"
                                       "7ポイントを下回ります。このまま出力しますか？")
                            .arg(smallest, 0, 'f', 1)))
        return;

    if (!values.to_printer) {
        const QString path = pdf_name(ctx);
        if (path.isEmpty())
            return;
        if (write_pdf(path, drawing, texts, ctx.tatefont))
            ctx.dialogs->showinfo(title_text, QStringLiteral("%1に出力しました。").arg(path));
        else
            ctx.dialogs->showerror(QStringLiteral("エラー"),
                                   QStringLiteral("%1に出力できませんでした。").arg(path));
        return;
    }

    QPrinter &printer = session.printer();
    // The page is always A4 portrait; the printer keeps its own layout for
    // the next print.
    const QPageLayout layout = printer.pageLayout();
    // The name stays on the session's printer; print_chart and print_preview set their own before
    // they print.
    printer.setDocName(title_text);
    QPrintDialog print_dialog(&printer, ctx.dialogs->owner());
    // The form is drawn only after the dialog is accepted, so a cancelled dialog shows no error.
    if (ctx.dialogs->run(print_dialog) == QDialog::Accepted &&
        !print_form(drawing, printer, texts, ctx.tatefont))
        ctx.dialogs->showerror(QStringLiteral("エラー"), QStringLiteral("印刷できませんでした。"));
    // Reached after a cancelled dialog and a failed print too.
    printer.setPageLayout(layout);
}

#include "edit/output_external.h"

#include "edit/hv_pages.h"
#include "edit/output_name.h"
#include "edit/output_process.h"
#include "edit/output_programs.h"
#include "edit/output_svg.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

const QString inkscape_program = QStringLiteral("inkscape");
const QString poster_program = QStringLiteral("poster");

// What a file looked like before a program was to write it.
struct FileState {
    explicit FileState(const QString &path) : info(path)
    {
        existed = info.exists();
        modified = info.lastModified();
        size = info.size();
    }

    // Inkscape and poster end with status 0 also when they could not write
    // their output: it counts only when it is there and was written anew.
    bool written_anew()
    {
        info.refresh();
        if (!info.isFile() || info.size() == 0)
            return false;
        return !existed || info.lastModified() != modified || info.size() != size;
    }

    QFileInfo info;
    bool existed = false;
    QDateTime modified;
    qint64 size = 0;
};

// Runs a program that writes `output`; true when it succeeded and wrote it.
bool run_writing(const QString &program, const QStringList &arguments, const QString &output,
                 const KeepWaiting &keep_waiting)
{
    FileState before(output);
    return run_program(program, arguments, nullptr, keep_waiting) && before.written_anew();
}

// Asks the user whether to wait on a program that runs long; stopping it
// fails the output.
KeepWaiting ask_user(AppContext &ctx, const QString &name)
{
    return [&ctx, name] {
        return ctx.dialogs->askyesno(
            QStringLiteral("エラー"),
            QStringLiteral("%1が応答しません。待ち続けますか？").arg(name));
    };
}

// A private folder for the temporary files of one output, removed with
// everything in it when the output ends.
std::unique_ptr<QTemporaryDir> temporary_folder()
{
    auto folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kinbox-XXXXXX"));
    if (!folder->isValid())
        return nullptr;
    return folder;
}

// Writes the chart as SVG into the folder; the written path, or an empty text
// after the error box.
QString temporary_svg(AppContext &ctx, const QTemporaryDir *folder)
{
    const QString written =
        folder ? svgout(ctx, folder->filePath(QStringLiteral("kinbox.svg"))) : QString();
    if (written.isEmpty())
        ctx.dialogs->showerror(QStringLiteral("エラー"),
                               QStringLiteral("一時ファイル(SVG)出力に失敗しました。"));
    return written;
}

void nothing_to_output(AppContext &ctx)
{
    ctx.dialogs->showinfo(QStringLiteral("メッセージ"), QStringLiteral("データがありません"));
}

} // namespace

bool svg_to_pdf(const QString &svg, const QString &pdf, const KeepWaiting &keep_waiting)
{
    return run_writing(inkscape_program, inkscape_pdf_arguments(inkscape_major_version(), svg, pdf),
                       pdf, keep_waiting);
}

void pdfout(AppContext &ctx)
{
    if (ctx.doc.kinboxlist.empty()) {
        nothing_to_output(ctx);
        return;
    }
    const QString pdf = output_name(ctx, QStringLiteral(".pdf"));
    if (pdf.isEmpty())
        return;
    const auto folder = temporary_folder();
    const QString svg = temporary_svg(ctx, folder.get());
    if (svg.isEmpty())
        return;
    if (svg_to_pdf(svg, pdf, ask_user(ctx, QStringLiteral("Inkscape"))))
        ctx.dialogs->showinfo(QStringLiteral("PDF出力"),
                              QStringLiteral("%1に出力しました。").arg(pdf));
    else
        ctx.dialogs->showerror(QStringLiteral("エラー"), QStringLiteral("PDF出力に失敗しました。"));
}

void inkscape(AppContext &ctx)
{
    ctx.dialogs->showinfo(QStringLiteral("注意"),
                          QStringLiteral("Inkscapeで開くために一旦svg形式で保存します"));
    const QString svg = svgout(ctx);
    if (svg.isEmpty())
        return;
    if (!start_program(inkscape_program, inkscape_open_arguments(inkscape_major_version(), svg)))
        ctx.dialogs->showerror(QStringLiteral("エラー"),
                               QStringLiteral("Inkscapeの起動に失敗しました。"));
}

void psout(AppContext &ctx)
{
    if (ctx.doc.kinboxlist.empty()) {
        nothing_to_output(ctx);
        return;
    }
    const QString ps = output_name(ctx, QStringLiteral(".ps"));
    if (ps.isEmpty())
        return;
    HV_pages pages(ctx, ctx.dialogs->owner(), QStringLiteral("分割枚数指定"));
    ctx.dialogs->run(pages);
    if (pages.result.size() != 2)
        return;
    const auto folder = temporary_folder();
    const QString svg = temporary_svg(ctx, folder.get());
    if (svg.isEmpty())
        return;
    const QString eps = folder->filePath(QStringLiteral("kinbox.eps"));
    if (!run_writing(inkscape_program, inkscape_eps_arguments(inkscape_major_version(), svg, eps),
                     eps, ask_user(ctx, QStringLiteral("Inkscape")))) {
        ctx.dialogs->showerror(QStringLiteral("エラー"), QStringLiteral("EPS出力に失敗しました。"));
        return;
    }
    if (run_writing(poster_program, poster_arguments(pages.result[0], pages.result[1], eps, ps), ps,
                    ask_user(ctx, QStringLiteral("poster"))))
        ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                              QStringLiteral("%1に出力しました。").arg(ps));
    else
        ctx.dialogs->showerror(QStringLiteral("エラー"), QStringLiteral("ps出力に失敗しました。"));
}

#include "edit/print_fixture.h"
#include "state/undo.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

namespace
{

constexpr double a4_short = 595.276, a4_long = 841.89;
constexpr double a3_short = 841.89, a3_long = 1190.55;

// A search path without any program: printing needs none.
struct NoPrograms {
    NoPrograms() : saved(qgetenv("PATH")) { qputenv("PATH", "/nonexistent"); }
    ~NoPrograms() { qputenv("PATH", saved); }
    QByteArray saved;
};

} // namespace

// Printing to a PDF file: vector pages with the display font embedded as a
// subset and every character of the chart's texts extractable, with no
// program on the search path; the sheet is as before and undo still works.
TEST(Print, PdfFileHasEmbeddedFontsAndExtractableTextAndLeavesTheSheet)
{
    PrintSheet sheet;
    sheet.family(QStringLiteral("#FFCCCC"));
    sheet.memo(400, 60, QStringLiteral("山田家の相続関係"));
    const std::map<QChar, int> drawn = sheet.drawn_characters();
    const QStringList before = sheet.sheet_state();
    const std::size_t undo_records = sheet.ctx.doc.undolist().size();
    sheet.dialogs.clear_shown();

    const QString file = sheet.path(QStringLiteral("family print.pdf"));
    sheet.dialogs.answer_yesno(true);
    sheet.answer_print(file, PrintSheet::paper(QPageSize::A4, QPageLayout::Portrait), {});
    {
        NoPrograms none;
        print_chart(sheet.ctx, sheet.session);
    }
    ASSERT_EQ(sheet.dialogs.shown().size(), 3u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, u"Box背景色");
    EXPECT_EQ(sheet.dialogs.shown()[2].text, file + QStringLiteral("に出力しました。"));

    const pdf::Info info = pdf::info(file);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.page.width(), a4_short, 0.5);
    EXPECT_NEAR(info.page.height(), a4_long, 0.5);

    // Embedded with a map to Unicode (columns emb, sub, uni); the subset is
    // tagged in the font's descriptor only, which pdffonts does not read.
    const QStringList fonts = pdf::fonts(file);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts) {
        EXPECT_TRUE(font.contains(QStringLiteral("IPAMincho"))) << font.toStdString();
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("yes\\s+\\S+\\s+yes"))))
            << font.toStdString();
    }
    const QByteArray bytes = OutputSheet::read(file);
    EXPECT_TRUE(QString::fromLatin1(bytes).contains(
        QRegularExpression(QStringLiteral("/FontName /[A-Z]{6}\\+IPAMincho"))));
    EXPECT_LT(bytes.size(), 200'000); // the whole font is 6 MB
    const QString text = pdf::text(file);
    EXPECT_TRUE(text.contains(QStringLiteral("山田家の相続関係")));
    for (const auto &[c, count] : drawn)
        EXPECT_GE(text.count(c), count) << QString(c).toStdString();

    sheet.expect_state(before);
    EXPECT_EQ(sheet.sheet_fills(), (QStringList{"#E4E4E4", "#FFCCCC", "#E4E4E4", ""}));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), undo_records);
    undo(sheet.ctx);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 3u); // the memo is gone
    undo(sheet.ctx);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
}

// The paper, the orientation and the scale decide the pages: a chart fitted
// to A4 portrait or A3 landscape takes one page of that size, a wide chart
// at 100 % is tiled across A4 sheets.
TEST(Print, PaperOrientationAndScaleDecideThePages)
{
    struct Case {
        const char *name;
        int boxes;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        PrintScale scale;
        int pages;
        QSizeF size;
        QString ranges = {};
    };
    // 13 boxes side by side are 1761 sheet units wide, 1321 pt at 100 %:
    // three A4 portrait pages of 539 pt with 10 mm of overlap.
    const Case cases[] = {
        {"a4-fit", 3, QPageSize::A4, QPageLayout::Portrait, {}, 1, {a4_short, a4_long}},
        {"a3-landscape-fit", 13, QPageSize::A3, QPageLayout::Landscape, {}, 1, {a3_long, a3_short}},
        {"wide-100",
         13,
         QPageSize::A4,
         QPageLayout::Portrait,
         {false, 100},
         3,
         {a4_short, a4_long}},
        {"wide-50", 13, QPageSize::A4, QPageLayout::Portrait, {false, 50}, 2, {a4_short, a4_long}},
        {"wide-fit", 13, QPageSize::A4, QPageLayout::Portrait, {}, 1, {a4_short, a4_long}},
        {"wide-100-pages-2-3",
         13,
         QPageSize::A4,
         QPageLayout::Portrait,
         {false, 100},
         2,
         {a4_short, a4_long},
         "2-3"},
    };
    for (const Case &c : cases) {
        PrintSheet sheet;
        sheet.wide(c.boxes);
        const QString file = sheet.path(QStringLiteral("%1.pdf").arg(c.name));
        sheet.answer_print(file, PrintSheet::paper(c.paper, c.orientation), c.scale, c.ranges);
        print_chart(sheet.ctx, sheet.session);
        const pdf::Info info = pdf::info(file);
        EXPECT_EQ(info.pages, c.pages) << c.name;
        EXPECT_NEAR(info.page.width(), c.size.width(), 0.5) << c.name;
        EXPECT_NEAR(info.page.height(), c.size.height(), 0.5) << c.name;
        EXPECT_EQ(sheet.session.scale, c.scale) << c.name;
    }
}

// Tiles carry cut marks in their margins, and their overlap repeats the
// chart: the last 10 mm of a page's printable area come again at the start
// of the next one.
TEST(Print, TilesOverlapAndCarryCutMarks)
{
    PrintSheet sheet;
    sheet.wide(13);
    const QString file = sheet.path(QStringLiteral("tiles.pdf"));
    sheet.answer_print(file, PrintSheet::paper(QPageSize::A4, QPageLayout::Portrait), {false, 100});
    print_chart(sheet.ctx, sheet.session);
    ASSERT_EQ(pdf::info(file).pages, 3);

    const int dpi = 72; // a pixel is a point
    const QImage first = pdf::page(file, 1, dpi);
    const QImage second = pdf::page(file, 2, dpi);
    ASSERT_EQ(first.size(), QSize(595, 842));
    const int margin = 28, overlap = 28; // 10 mm
    const int right = 595 - margin;
    // Cut marks: at the corners of the printable area, in the margin.
    EXPECT_FALSE(pdf::white(first, QRect(margin - 1, margin - 14, 3, 10)));
    EXPECT_FALSE(pdf::white(first, QRect(right - 1, 842 - margin + 4, 3, 10)));
    // Where the overlap begins, in the top margin.
    EXPECT_FALSE(pdf::white(first, QRect(right - overlap - 1, margin - 14, 3, 10)));
    EXPECT_FALSE(pdf::white(second, QRect(margin + overlap - 1, margin - 14, 3, 10)));
    // The overlap band: the same drawing on both pages (to the pixel's
    // fraction where they fall).
    const QRect band_first(right - overlap + 2, margin, overlap - 4, 842 - 2 * margin);
    const QRect band_second(margin + 2, margin, overlap - 4, 842 - 2 * margin);
    const double ink = pdf::ink(second, band_second);
    EXPECT_GT(ink, 0);
    EXPECT_NEAR(pdf::ink(first, band_first) / ink, 1, 0.1);
}

// The preview shows the pages as printed, and follows the scale chosen in
// its tool bar.
TEST(Print, PreviewShowsThePagesAndFollowsTheScale)
{
    PrintSheet sheet;
    sheet.wide(13);
    const QStringList before = sheet.sheet_state();
    std::vector<int> counts;
    sheet.dialogs.answer_dialog_as<QPrintPreviewDialog>([&](QPrintPreviewDialog &d) {
        d.show();
        QApplication::processEvents();
        auto *preview = d.findChild<QPrintPreviewWidget *>();
        auto *chooser = d.findChild<PrintScaleChooser *>();
        EXPECT_NE(preview, nullptr);
        EXPECT_NE(chooser, nullptr);
        if (!preview || !chooser)
            return int(QDialog::Rejected);
        counts.push_back(preview->pageCount());
        chooser->percent_button()->setChecked(true);
        chooser->percent_box()->setValue(100);
        QApplication::processEvents();
        counts.push_back(preview->pageCount());
        d.printer()->setPageOrientation(QPageLayout::Landscape);
        preview->updatePreview();
        QApplication::processEvents();
        counts.push_back(preview->pageCount());
        return int(QDialog::Rejected);
    });
    print_preview(sheet.ctx, sheet.session);
    // Fitted: one page; at 100 %: three portrait or two landscape pages.
    EXPECT_EQ(counts, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(sheet.session.scale, (PrintScale{false, 100}));
    sheet.expect_state(before);
}

// A chart with a file proposes its PDF beside it when the PDF printer is the
// one chosen.
TEST(Print, PdfIsProposedBesideTheChart)
{
    PrintSheet sheet;
    sheet.family();
    sheet.ctx.doc.set_filepathname(sheet.path(QStringLiteral("山田家.v2.sav")));
    sheet.session.printer().setOutputFormat(QPrinter::PdfFormat);
    QString proposed;
    sheet.dialogs.answer_dialog_as<QPrintDialog>([&](QPrintDialog &d) {
        proposed = d.printer()->outputFileName();
        return int(QDialog::Rejected);
    });
    print_chart(sheet.ctx, sheet.session);
    EXPECT_EQ(proposed, sheet.path(QStringLiteral("山田家.v2.pdf")));
}

TEST(Print, NothingToPrintAndUnwritableFileAreSaid)
{
    PrintSheet sheet;
    print_chart(sheet.ctx, sheet.session);
    print_preview(sheet.ctx, sheet.session);
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    for (const auto &shown : sheet.dialogs.shown())
        EXPECT_EQ(shown.text, u"出力するデータがありません。");

    sheet.family();
    sheet.dialogs.clear_shown();
    const QString file = sheet.path(QStringLiteral("no such folder/chart.pdf"));
    sheet.answer_print(file, PrintSheet::paper(QPageSize::A4, QPageLayout::Portrait), {});
    print_chart(sheet.ctx, sheet.session);
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].kind, u"error");
    EXPECT_EQ(sheet.dialogs.shown()[1].text, file + QStringLiteral("に出力できませんでした。"));
    EXPECT_FALSE(QFileInfo::exists(file));
}

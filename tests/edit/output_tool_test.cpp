/*
 * Runs the command-line tool as a separate process and judges it by its exit status, its error
 * output and the files it leaves. A test builds a chart on a fixture sheet, chart_file() turns it
 * into the bytes of a chart file, write() stores them, and run_tool() starts the tool on that
 * file. The expected statuses are 1 for wrong arguments, 2 for a missing chart, 3 for a chart that
 * cannot be used, 4 for an output that cannot be written and 5 for a missing Inkscape.
 */
#include "edit/output_fixture.h"
#include "edit/pdf_probe.h"
#include "io/object_stream.h"
#include "support/device_targets.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace
{

// The status stays at -1 when the tool does not finish normally, which matches none of the
// statuses expected in the tests.
struct ToolRun {
    int status = -1;
    QByteArray err;
};

ToolRun run_tool(const QStringList &arguments, const QString &path = QString())
{
    QProcess tool;
    // A null path leaves the tool the inherited environment; any other value replaces PATH for the
    // child alone. The tool itself is started by its path, so it is found either way.
    if (!path.isNull()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path);
        tool.setProcessEnvironment(env);
    }
    tool.start(QStringLiteral(KINBOX_BINARY_DIR "/tools/kinbox-tool"), arguments);
    ToolRun run;
    // On a timeout or a crash the error text stays empty too. A tool still running after the three
    // minutes is killed when the QProcess is destroyed.
    if (!tool.waitForFinished(180000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = tool.exitCode();
    run.err = tool.readAllStandardError();
    return run;
}

// The sheet's chart as a chart file holds it; with `first_twice`, its first
// object is registered twice, which Open refuses.
QByteArray chart_file(OutputSheet &sheet, bool first_twice = false)
{
    ValueList entries;
    // An entry is a list of the object's state, its canvas item and its id, in that order.
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist)
        entries.push_back(ValueList{entry.obj->snapshot(), entry.cid, entry.aid});
    if (first_twice)
        entries.push_back(entries.front());
    return write_object_stream(
        Value(ValueDict{{"kinboxlist", Value(entries)}, {"absidnow", sheet.ctx.doc.absidnow}}));
}

// The file is closed, and so flushed, when the function returns, before the tool reads it. A
// failed ASSERT leaves only this function, not the test that called it.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Without a window the tool draws the chart exactly as the editor exports it
// (after one export, the editor's items stand in registry order, as the
// tool draws them).
TEST(OutputTool, SvgIsTheEditorsExport)
{
    OutputSheet sheet;
    sheet.family(QStringLiteral("#FFCCCC"));
    const QString chart = sheet.path(QStringLiteral("山田 家.sav"));
    write(chart, chart_file(sheet));
    const QString first = sheet.path(QStringLiteral("first.svg"));
    const QString editor = sheet.path(QStringLiteral("editor.svg"));
    // The first export just brings the items into registry order; the second file is the one
    // compared.
    for (const QString &path : {first, editor}) {
        // The tool has nobody to ask about the fill and keeps the box's own colour, so the editor
        // has to answer no to give the same bytes.
        sheet.dialogs.answer_yesno(false);
        ASSERT_EQ(svgout(sheet.ctx, path), path);
    }

    // A blank, a semicolon and $(x) would be split or expanded by a shell; the name must reach the
    // file system as it stands.
    const QString tool = sheet.path(QStringLiteral("a b;$(x).svg"));
    const ToolRun run = run_tool({"svg", chart, tool});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(OutputSheet::read(tool), OutputSheet::read(editor));
}

// A pipe named as the output receives the drawing and stays a pipe.
TEST(OutputTool, SvgIntoAPipe)
{
    OutputSheet sheet;
    sheet.family();
    const QString chart = sheet.path(QStringLiteral("chart.sav"));
    write(chart, chart_file(sheet));
    const QString file = sheet.path(QStringLiteral("chart.svg"));
    // Here the tool's own file output is the reference for the pipe.
    ASSERT_EQ(run_tool({"svg", chart, file}).status, 0);

    Fifo fifo;
    ASSERT_GE(fifo.fd, 0);
    const ToolRun run = run_tool({"svg", chart, fifo.path});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(fifo.read_available(), OutputSheet::read(file));
    EXPECT_TRUE(fifo.intact());
}

TEST(OutputTool, ExitStatusOfEveryFailure)
{
    OutputSheet sheet;
    sheet.family();
    const QString chart = sheet.path(QStringLiteral("chart.sav"));
    write(chart, chart_file(sheet));
    // A readable object stream whose value is a number instead of a dictionary.
    const QString number = sheet.path(QStringLiteral("number.sav"));
    write(number, write_object_stream(Value(5)));
    const QString empty = sheet.path(QStringLiteral("empty.sav"));
    write(empty, write_object_stream(
                     Value(ValueDict{{"kinboxlist", Value(ValueList{})}, {"absidnow", 1}})));
    const QString twice = sheet.path(QStringLiteral("twice.sav"));
    write(twice, chart_file(sheet, true));
    const QString out = sheet.path(QStringLiteral("out.svg"));

    struct Case {
        QStringList arguments;
        int status;
    };
    // The pdf cases must give 3 and 4 whether or not Inkscape is installed, since this test does
    // not skip without it.
    const Case cases[] = {
        {{"svg", chart}, 1},
        {{"pdf", chart, out, "extra"}, 1},
        {{"svg", sheet.path(QStringLiteral("missing.sav")), out}, 2},
        {{"svg", number, out}, 3},
        {{"svg", empty, out}, 3},
        {{"check", twice}, 3},
        {{"svg", twice, out}, 3},
        {{"pdf", twice, sheet.path(QStringLiteral("out.pdf"))}, 3},
        {{"svg", chart, sheet.path(QStringLiteral("missing/out.svg"))}, 4},
        {{"pdf", chart, sheet.path(QStringLiteral("missing/out.pdf"))}, 4},
    };
    for (const Case &c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(u' ').toStdString();
    }
    // No failed run may leave an output file behind, not even one refused after the chart was
    // read.
    EXPECT_FALSE(QFileInfo::exists(out));

    // A device that takes nothing is a failed output and stays a device.
    const FullDevice full;
    // Without a device only this block is left out, because a skip would also drop the Inkscape
    // check below.
    if (!full.path.isEmpty()) {
        const ToolRun run = run_tool({"svg", chart, full.path});
        EXPECT_EQ(run.status, 4) << run.err.toStdString();
        EXPECT_TRUE(full.intact());
    }

    // No Inkscape on the search path.
    const ToolRun run = run_tool({"pdf", chart, sheet.path(QStringLiteral("out.pdf"))},
                                 sheet.path(QStringLiteral("nowhere")));
    // PATH names a folder that was not created, so an installed Inkscape is not found either.
    EXPECT_EQ(run.status, 5) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sheet.path(QStringLiteral("out.pdf"))));
}

TEST(OutputTool, PdfThroughTheInstalledInkscape)
{
    // The search uses the same PATH that the tool inherits below.
    if (QStandardPaths::findExecutable(QStringLiteral("inkscape")).isEmpty())
        GTEST_SKIP() << "inkscape is not installed";
    OutputSheet sheet;
    sheet.family();
    const QString chart = sheet.path(QStringLiteral("chart.sav"));
    write(chart, chart_file(sheet));
    const QString pdf = sheet.path(QStringLiteral("a b;$(x).pdf"));
    const ToolRun run = run_tool({"pdf", chart, pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(OutputSheet::read(pdf).startsWith("%PDF"));
}

// "print" writes the editor's pages as PDF with no program on the search
// path: the paper as asked (B sizes as Japanese paper is cut), tiles at a
// scale, and the 法定相続情報一覧図 with its texts.
TEST(OutputTool, PrintWritesThePagesWithoutPrograms)
{
    OutputSheet sheet;
    sheet.family();
    const QString chart = sheet.path(QStringLiteral("chart.sav"));
    write(chart, chart_file(sheet));
    const QString nowhere = sheet.path(QStringLiteral("nowhere"));

    struct Case {
        QStringList options;
        int pages;
        QSizeF size;
    };
    // Sizes are in points, 72 to the inch. Japanese B4 is 257 by 364 mm, and 364 / 25.4 * 72 gives
    // 1031.81, the width in landscape. ISO B4, at 250 by 353 mm, would miss by about 20 points or
    // more, far beyond the tolerance of 0.5.
    const Case cases[] = {
        {{}, 1, {595.276, 841.89}},
        {{"--paper", "B4", "--landscape"}, 1, {1031.81, 728.504}},
        {{"--paper", "b5", "--fit"}, 1, {515.906, 728.504}},
        {{"--paper", "A3"}, 1, {841.89, 1190.55}},
        {{"--scale", "400"}, 4, {595.276, 841.89}},
        {{"--form", "ichiranzu", "--date", "令和6年5月1日", "--author", "山田 一郎"},
         1,
         {595.276, 841.89}},
    };
    for (const Case &c : cases) {
        const QString pdf = sheet.path(QStringLiteral("a b;$(x).pdf"));
        const ToolRun run = run_tool(QStringList{"print", chart, pdf} + c.options, nowhere);
        const std::string name = c.options.join(u' ').toStdString();
        EXPECT_EQ(run.status, 0) << name << run.err.toStdString();
        // If pdfinfo cannot read the file, the page count is 0 and the size invalid, so the checks
        // below fail.
        const pdf::Info info = pdf::info(pdf);
        EXPECT_EQ(info.pages, c.pages) << name;
        EXPECT_NEAR(info.page.width(), c.size.width(), 0.5) << name;
        EXPECT_NEAR(info.page.height(), c.size.height(), 0.5) << name;
    }
    // Every round writes to the same name, so the file now holds the last case, the form with date
    // and author.
    const QString text = pdf::text(sheet.path(QStringLiteral("a b;$(x).pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("作成日：令和6年5月1日")));
    // The author was given with a blank between the names; pdf::text() removes blanks, so none is
    // expected here.
    EXPECT_TRUE(text.contains(QStringLiteral("作成者：山田一郎")));
    // No box is the deceased's: the title has no name.
    EXPECT_TRUE(text.startsWith(QStringLiteral("法定相続情報"))) << text.toStdString();
}

TEST(OutputTool, PrintFailuresAndTheSmallTextWarning)
{
    OutputSheet sheet;
    // Eight boxes side by side make the chart so wide that, reduced to fit the form, its text
    // falls below 7 points.
    for (int col = 0; col < 8; ++col)
        sheet.add_box(col, 0, {"子", "山田", "", "", ""});
    const QString chart = sheet.path(QStringLiteral("chart.sav"));
    write(chart, chart_file(sheet));
    const QString empty = sheet.path(QStringLiteral("empty.sav"));
    write(empty, write_object_stream(
                     Value(ValueDict{{"kinboxlist", Value(ValueList{})}, {"absidnow", 1}})));
    const QString out = sheet.path(QStringLiteral("out.pdf"));

    struct Case {
        QStringList arguments;
        int status;
    };
    // The title is refused here because no form is chosen; together with the form it is accepted
    // below. Landscape is refused with the form but valid without it.
    const Case cases[] = {
        {{"print", chart}, 1},
        {{"print", chart, out, "--paper", "A5"}, 1},
        {{"print", chart, out, "--scale", "5"}, 1},
        {{"print", chart, out, "--scale"}, 1},
        {{"print", chart, out, "--title", "T"}, 1},
        {{"print", chart, out, "--form", "other"}, 1},
        {{"print", chart, out, "--form", "ichiranzu", "--landscape"}, 1},
        {{"print", chart, out, "--color"}, 1},
        {{"print", sheet.path(QStringLiteral("missing.sav")), out}, 2},
        {{"print", empty, out}, 3},
        {{"print", chart, sheet.path(QStringLiteral("missing/out.pdf"))}, 4},
    };
    for (const Case &c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(u' ').toStdString();
    }
    // The file must not exist yet, so the one examined below comes from the next run.
    EXPECT_FALSE(QFileInfo::exists(out));

    // An empty title is passed on as an argument of its own and leaves the heading out, where a
    // missing option would give the default one.
    const ToolRun run = run_tool({"print", chart, out, "--form", "ichiranzu", "--title", ""});
    // Small text is a warning: it goes to the error output, but the page is still written and the
    // status is 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("7ポイントを下回ります")));
    EXPECT_EQ(pdf::info(out).pages, 1);
    EXPECT_FALSE(pdf::text(out).contains(QStringLiteral("法定相続情報")));
}

/*
 * Runs the PDF, PostScript and open-in-Inkscape outputs from a chart to the finished file, with
 * file names and answers queued in the scripted dialogs beforehand. Some tests use the installed
 * programs and are skipped without them; the others put shell scripts on the search path that
 * record their arguments and can fail or hang on request. The outcome is read from the messages
 * shown, the files written and the recorded arguments, and most tests also check that the
 * temporary folder is left empty. An Environment has to be created before the sheet and the
 * scripts, as it redirects the temporary folder they end up in.
 */
#include "edit/hv_pages.h"
#include "edit/output_external.h"
#include "edit/output_fixture.h"
#include "edit/output_process.h"
#include "edit/output_programs.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

namespace
{

// Runs the test with its own temporary folder and search path, and puts
// both back afterwards.
class Environment
{
  public:
    // `tmp` is a member and so is created before this body runs, still in the old temporary
    // folder. A QTemporaryDir made afterwards, such as the one in OutputSheet, lands inside it.
    Environment()
    {
        saved_tmp_ = qgetenv("TMPDIR");
        saved_path_ = qgetenv("PATH");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    // This body runs before the members are destroyed, so TMPDIR no longer names the folder when
    // `tmp` deletes it.
    ~Environment()
    {
        qputenv("TMPDIR", saved_tmp_);
        qputenv("PATH", saved_path_);
    }
    // A copy would put the variables back a second time, at the end of its own life.
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

    // Puts a folder first on the search path, or makes it the whole path.
    void path_first(const QString &folder, bool only = false)
    {
        // Builds on the saved path and not on the current one, so a second call replaces the
        // folder of the first. With `only`, the installed programs can't be found at all, which a
        // test of a missing program depends on.
        qputenv(
            "PATH",
            (only ? folder : folder + u':' + QString::fromLocal8Bit(saved_path_)).toLocal8Bit());
    }

    // What an output left in the temporary folder (the test's own folders
    // there aside).
    QStringList leftovers() const
    {
        // Hidden entries are listed too, so a forgotten dot file also counts as left over.
        QStringList left =
            QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.removeIf([](const QString &name) {
            return name.startsWith(QStringLiteral("bin")) ||
                   name.startsWith(QStringLiteral("test_edit-"));
        });
        return left;
    }

    QTemporaryDir tmp;

  private:
    QByteArray saved_tmp_;
    QByteArray saved_path_;
};

// A stand-in program: says it is the given Inkscape version, records its
// arguments one a line, writes the file named by an --export-filename= or
// -A/-E argument when `writes`, and exits with `status`. One that `hangs`
// records its process id and sleeps instead of writing.
void stand_in(const QString &folder, const QString &name, const QString &version, bool writes,
              int status, bool hangs = false)
{
    QDir().mkpath(folder);
    // The version query above all else exits before anything is recorded, so this file lists the
    // arguments of real runs only.
    const QString log = folder + QStringLiteral("/") + name + QStringLiteral(".args");
    QString script = QStringLiteral("#!/bin/sh\n");
    if (!version.isEmpty())
        script += QStringLiteral(
                      "if [ \"$1\" = --version ]; then echo 'Inkscape %1 (stand-in)'; exit 0; fi\n")
                      .arg(version);
    // The record is appended to, so several runs follow one another in it. The quotes keep a
    // folder with a blank in one piece, and arg() replaces only %1 and leaves printf's %s alone.
    script += QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n").arg(log);
    if (hangs)
        script +=
            QStringLiteral("echo $$ > '%1.pid'\nexec /bin/sleep 600\n").arg(folder + u'/' + name);
    // An option with its file name attached is cut apart by the shell; for -A and -E, `prev`
    // remembers the option while the loop reaches the name after it. The file gets a single x,
    // enough to exist.
    if (writes)
        script += QStringLiteral(
            "prev=\nfor a in \"$@\"; do\n"
            "  case \"$a\" in --export-filename=*) printf x > \"${a#--export-filename=}\";;\n"
            "  -o*) printf x > \"${a#-o}\";; esac\n"
            "  case \"$prev\" in -A|-E) printf x > \"$a\";; esac\n"
            "  prev=$a\ndone\n");
    // The status comes after the writing, so a program can leave a file behind and still report
    // failure.
    script += QStringLiteral("exit %1\n").arg(status);
    QFile file(folder + QStringLiteral("/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Closing writes out the buffered script, and Linux refuses to execute a file that is still
    // open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QStringList recorded(const QString &folder, const QString &name)
{
    QStringList lines =
        QString::fromUtf8(OutputSheet::read(folder + u'/' + name + QStringLiteral(".args")))
            .split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Queues the answer to the dialog for the number of pages, so it has to be called before psout.
// The dialog counts as accepted only if OK left a result in it.
void answer_pages(ScriptedDialogs &dialogs, const QString &vertical, const QString &horizontal)
{
    dialogs.answer_dialog_as<HV_pages>([vertical, horizontal](HV_pages &d) {
        d.entry1()->setText(vertical);
        d.entry2()->setText(horizontal);
        d.okbutton()->click();
        return d.result.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
}

// Each message as "title/text", in the order shown. A dialog without either gives a bare "/".
QStringList texts_of(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const auto &shown : dialogs.shown())
        texts.append(shown.title + u'/' + shown.text);
    return texts;
}

// Looks along the search path as it is at the moment of the call.
bool installed(const char *program)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// The page size of a PDF in points, from pdfinfo.
QSizeF pdf_page_size(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    // "Page size: 595.276 x 841.89 pts (A4)" gives 595.276 and 841.89. Without a match the size is
    // an invalid one of -1 by -1, which fails the comparison with a real drawing.
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The page count from the document structuring comments, or -1 if there is none. A header with
// "(atend)" in place of the number doesn't match, so the search goes on to the count in the
// trailer.
int postscript_pages(const QString &ps)
{
    static const QRegularExpression pages(QStringLiteral("%%Pages: (\\d+)"));
    const auto match = pages.match(QString::fromLatin1(OutputSheet::read(ps)));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

TEST(OutputPrograms, CommandLinesFollowTheInkscapeVersion)
{
    // The blank, the semicolon and the $(x) would mean something to a shell. Each name has to stay
    // one list element, without added quotes.
    const QString svg = QStringLiteral("/t/a b.svg"), pdf = QStringLiteral("/o/a b;$(x).pdf");
    EXPECT_EQ(
        inkscape_pdf_arguments(1, svg, pdf),
        (QStringList{"--export-type=pdf", "--export-filename=/o/a b;$(x).pdf", "/t/a b.svg"}));
    // Major version 0 takes the input after -f and the output after -A or -E, whereas version 1
    // takes the input last and without an option.
    EXPECT_EQ(inkscape_pdf_arguments(0, svg, pdf),
              (QStringList{"-f", "/t/a b.svg", "-A", "/o/a b;$(x).pdf"}));
    EXPECT_EQ(inkscape_eps_arguments(1, svg, QStringLiteral("/t/x.eps")),
              (QStringList{"--export-type=eps", "--export-filename=/t/x.eps", "/t/a b.svg"}));
    EXPECT_EQ(inkscape_eps_arguments(0, svg, QStringLiteral("/t/x.eps")),
              (QStringList{"-f", "/t/a b.svg", "-E", "/t/x.eps"}));
    EXPECT_EQ(inkscape_open_arguments(1, svg), (QStringList{"/t/a b.svg"}));
    EXPECT_EQ(inkscape_open_arguments(0, svg), (QStringList{"-f", "/t/a b.svg"}));
    EXPECT_EQ(poster_arguments(1, 2, QStringLiteral("/t/x.eps"), QStringLiteral("/o/p.ps")),
              (QStringList{"-p1x2A4", "/t/x.eps", "-o/o/p.ps"}));
    // A relative path that looks like an option is made absolute.
    EXPECT_EQ(inkscape_open_arguments(1, QStringLiteral("-x.svg")),
              (QStringList{QDir::current().absoluteFilePath(QStringLiteral("-x.svg"))}));
}

TEST(OutputExternal, EmptyChartHasNoData)
{
    // No file name is queued, as the message has to come before any question.
    OutputSheet sheet;
    pdfout(sheet.ctx);
    psout(sheet.ctx);
    EXPECT_EQ(texts_of(sheet.dialogs),
              (QStringList{"メッセージ/データがありません", "メッセージ/データがありません"}));
}

TEST(OutputExternal, PdfThroughTheInstalledInkscapeMatchesTheDrawingsSize)
{
    if (!installed("inkscape") || !installed("pdfinfo"))
        GTEST_SKIP() << "inkscape or pdfinfo is not installed";
    Environment env;
    OutputSheet sheet;
    sheet.family();
    sheet.dialogs.clear_shown();
    const QString pdf = sheet.path(QStringLiteral("a b;$(x).pdf"));
    sheet.dialogs.answer_file(pdf);
    pdfout(sheet.ctx);

    const QStringList shown = texts_of(sheet.dialogs);
    // The messages are picked by position below, so the count is asserted first.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("SVG出力/") + env.tmp.path()))
        << shown[1].toStdString();
    EXPECT_EQ(shown[2], QStringLiteral("PDF出力/") + pdf + QStringLiteral("に出力しました。"));
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    // The SVG made on the way belongs in the temporary folder and must not turn up beside the PDF.
    EXPECT_EQ(QDir(sheet.dir.path()).entryList(QDir::Files), QStringList{"a b;$(x).pdf"});
    EXPECT_TRUE(env.leftovers().isEmpty()) << env.leftovers().join(u' ').toStdString();

    // The page is the drawing's width and height at 96 units per inch.
    const QString svg = sheet.path(QStringLiteral("same.svg"));
    // The same chart is written once more as SVG to learn its size, since the intermediate file is
    // gone by now.
    ASSERT_EQ(svgout(sheet.ctx, svg), svg);
    const QList<double> box = svg_viewbox(OutputSheet::read(svg));
    const QSizeF page = pdf_page_size(pdf);
    // The third and fourth viewBox numbers are width and height. A point is 1/72 inch, so a
    // drawing 960 units wide gives 960 * 72 / 96 = 720 points; one point is left for rounding.
    EXPECT_NEAR(page.width(), box[2] * 72 / 96, 1);
    EXPECT_NEAR(page.height(), box[3] * 72 / 96, 1);
}

TEST(OutputExternal, SplitPostScriptHasTheRequestedPages)
{
    if (!installed("inkscape") || !installed("poster"))
        GTEST_SKIP() << "inkscape or poster is not installed";
    Environment env;
    OutputSheet sheet;
    // Two columns of three rows: about twice as high as wide, so that it
    // needs two sheets one above the other, and two by two.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            sheet.add_box(col, row, {"子", "山田", "", "", ""});
    struct Case {
        QString vertical, horizontal;
        int pages;
    };
    for (const Case &c : {Case{"1", "2", 2}, Case{"2", "2", 4}}) {
        // Each case writes to a file of its own, so the pages counted can't come from the case
        // before.
        const QString ps = sheet.path(QStringLiteral("p %1x%2.ps").arg(c.vertical, c.horizontal));
        sheet.dialogs.clear_shown();
        sheet.dialogs.answer_file(ps);
        answer_pages(sheet.dialogs, c.vertical, c.horizontal);
        psout(sheet.ctx);
        const QStringList shown = texts_of(sheet.dialogs);
        ASSERT_EQ(shown.size(), 4) << shown.join(u'\n').toStdString();
        EXPECT_EQ(shown[3],
                  QStringLiteral("メッセージ/") + ps + QStringLiteral("に出力しました。"));
        EXPECT_EQ(postscript_pages(ps), c.pages)
            << c.vertical.toStdString() << "x" << c.horizontal.toStdString();
        EXPECT_TRUE(env.leftovers().isEmpty());
    }
}

TEST(OutputExternal, ArgumentsReachTheProgramsUnchanged)
{
    // One version of each major number, as the options differ between them.
    for (const QString &version : {QStringLiteral("1.2.2"), QStringLiteral("0.92.4")}) {
        Environment env;
        // The blank in the folder's name checks that the program's own path is passed on whole as
        // well.
        const QString bin = env.tmp.path() + QStringLiteral("/bin ") + version;
        stand_in(bin, QStringLiteral("inkscape"), version, true, 0);
        stand_in(bin, QStringLiteral("poster"), QString(), true, 0);
        env.path_first(bin);
        OutputSheet sheet;
        sheet.family();
        const QString pdf = sheet.path(QStringLiteral("a b;$(x).pdf"));
        sheet.dialogs.answer_file(pdf);
        pdfout(sheet.ctx);
        const QString ps = sheet.path(QStringLiteral("'p' \"q\" |&.ps"));
        sheet.dialogs.answer_file(ps);
        answer_pages(sheet.dialogs, QStringLiteral("3"), QStringLiteral("12"));
        psout(sheet.ctx);

        const QStringList args = recorded(bin, QStringLiteral("inkscape"));
        // The record holds the PDF run and then the EPS run: 3 + 3 = 6 arguments for version 1, 4
        // + 4 = 8 for version 0.
        ASSERT_EQ(args.size(), version.startsWith(u'1') ? 6 : 8) << args.join(u'\n').toStdString();
        // In the first run the SVG is the third argument for version 1, and the second, right
        // after -f, for version 0.
        const QString svg = args[version.startsWith(u'1') ? 2 : 1];
        EXPECT_TRUE(svg.startsWith(env.tmp.path() + QStringLiteral("/kinbox-")))
            << svg.toStdString();
        if (version.startsWith(u'1')) {
            EXPECT_EQ(args.mid(0, 2),
                      (QStringList{"--export-type=pdf", "--export-filename=" + pdf}));
            EXPECT_EQ(args.mid(3, 1), (QStringList{"--export-type=eps"}));
        } else {
            EXPECT_EQ(args.mid(0, 4), (QStringList{"-f", svg, "-A", pdf}));
            EXPECT_EQ(args[4], u"-f");
            EXPECT_EQ(args[6], u"-E");
        }
        const QStringList poster = recorded(bin, QStringLiteral("poster"));
        ASSERT_EQ(poster.size(), 3);
        EXPECT_EQ(poster[0], u"-p3x12A4");
        EXPECT_TRUE(poster[1].endsWith(u".eps"));
        EXPECT_EQ(poster[2], QStringLiteral("-o") + ps);
        // The PostScript file holds just an x, so success is reported without a look at its
        // contents.
        EXPECT_EQ(texts_of(sheet.dialogs).last(),
                  QStringLiteral("メッセージ/") + ps + QStringLiteral("に出力しました。"));
        EXPECT_TRUE(env.leftovers().isEmpty());
    }
}

TEST(OutputExternal, FailuresAreReportedAndTemporaryFilesRemoved)
{
    struct Case {
        const char *what;
        bool inkscape_writes;
        int inkscape_status;
        bool poster_there;
        QString pdf_message;
        QString ps_message;
    };
    // A failure on the way to PostScript has its own message: when Inkscape fails, the EPS step is
    // reported, not the ps step.
    const QString pdf_failed = QStringLiteral("エラー/PDF出力に失敗しました。");
    const QString eps_failed = QStringLiteral("エラー/EPS出力に失敗しました。");
    const QString ps_failed = QStringLiteral("エラー/ps出力に失敗しました。");
    for (const Case &c : {Case{"inkscape exits 1", true, 1, true, pdf_failed, eps_failed},
                          Case{"inkscape writes nothing", false, 0, true, pdf_failed, eps_failed},
                          Case{"poster missing", true, 0, false, QString(), ps_failed}}) {
        Environment env;
        const QString bin = env.tmp.path() + QStringLiteral("/bin");
        stand_in(bin, QStringLiteral("inkscape"), QStringLiteral("1.2.2"), c.inkscape_writes,
                 c.inkscape_status);
        if (c.poster_there)
            stand_in(bin, QStringLiteral("poster"), QString(), true, 0);
        env.path_first(bin, true);
        OutputSheet sheet;
        sheet.family();
        sheet.dialogs.clear_shown();
        sheet.dialogs.answer_file(sheet.path(QStringLiteral("out.pdf")));
        pdfout(sheet.ctx);
        // An empty message means that the PDF output is not checked in this case, since poster has
        // no part in it.
        if (!c.pdf_message.isEmpty()) {
            EXPECT_EQ(texts_of(sheet.dialogs).last(), c.pdf_message) << c.what;
        }
        sheet.dialogs.answer_file(sheet.path(QStringLiteral("out.ps")));
        answer_pages(sheet.dialogs, QStringLiteral("2"), QStringLiteral("2"));
        psout(sheet.ctx);
        EXPECT_EQ(texts_of(sheet.dialogs).last(), c.ps_message) << c.what;
        EXPECT_FALSE(QFileInfo::exists(sheet.path(QStringLiteral("out.ps")))) << c.what;
        EXPECT_TRUE(env.leftovers().isEmpty())
            << c.what << ": " << env.leftovers().join(u' ').toStdString();
    }
}

// A program that does not end is asked about after the patience: waiting
// on asks again later, stopping ends the program, fails the output and
// leaves no temporary file.
TEST(OutputExternal, AHungProgramCanBeStopped)
{
    // The patience goes back however the test ends.
    const std::shared_ptr<void> restore(
        nullptr, [patience = program_patience()](void *) { set_program_patience(patience); });
    // The old value was captured before this call, and a shared_ptr runs its deleter even for a
    // null pointer, so it is also put back when an ASSERT leaves the test early.
    set_program_patience(std::chrono::milliseconds(200));
    struct Case {
        QString hung;
        std::vector<bool> answers;
        QString question;
        QString failure;
    };
    for (const Case &c : {Case{"inkscape",
                               {true, false},
                               "エラー/Inkscapeが応答しません。待ち続けますか？",
                               "エラー/PDF出力に失敗しました。"},
                          Case{"poster",
                               {false},
                               "エラー/posterが応答しません。待ち続けますか？",
                               "エラー/ps出力に失敗しました。"}}) {
        SCOPED_TRACE(c.hung.toStdString());
        Environment env;
        const QString bin = env.tmp.path() + QStringLiteral("/bin");
        // Only the program under test hangs. For poster to be reached, Inkscape has to write its
        // file and end normally; a hanging Inkscape still answers the version query.
        stand_in(bin, QStringLiteral("inkscape"), QStringLiteral("1.2.2"), true, 0,
                 c.hung == u"inkscape");
        stand_in(bin, QStringLiteral("poster"), QString(), true, 0, c.hung == u"poster");
        env.path_first(bin, true);
        OutputSheet sheet;
        sheet.family();
        sheet.dialogs.clear_shown();
        const QString out = sheet.path(c.hung == u"inkscape" ? QStringLiteral("out.pdf")
                                                             : QStringLiteral("out.ps"));
        sheet.dialogs.answer_file(out);
        if (c.hung == u"poster")
            answer_pages(sheet.dialogs, QStringLiteral("1"), QStringLiteral("2"));
        for (const bool answer : c.answers)
            sheet.dialogs.answer_yesno(answer);
        if (c.hung == u"inkscape")
            pdfout(sheet.ctx);
        else
            psout(sheet.ctx);

        // One question for each answer, then the failure: {true, false} gives the question twice,
        // {false} once.
        QStringList expected(c.answers.size(), c.question);
        expected.append(c.failure);
        const QStringList shown = texts_of(sheet.dialogs);
        // Only the end of the list is compared, as messages of the earlier steps come before it.
        EXPECT_EQ(shown.mid(shown.size() - expected.size()), expected);
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_TRUE(env.leftovers().isEmpty()) << env.leftovers().join(u' ').toStdString();
        const QByteArray pid = OutputSheet::read(bin + u'/' + c.hung + QStringLiteral(".pid"));
        // An empty id would become 0, and kill(0, 0) asks about the test's own process group,
        // which always exists.
        ASSERT_FALSE(pid.trimmed().isEmpty());
        // Signal 0 sends nothing and only asks whether the process exists. A process that was
        // ended but not yet waited for still exists, so the output has to do both.
        EXPECT_NE(::kill(pid.trimmed().toInt(), 0), 0) << "the program still runs";
    }
}

TEST(OutputExternal, UnwritableFoldersAreReported)
{
    if (!installed("inkscape") || !installed("poster"))
        GTEST_SKIP() << "inkscape or poster is not installed";
    Environment env;
    OutputSheet sheet;
    sheet.family();
    sheet.dialogs.clear_shown();
    // A folder under a plain file can be neither made nor written. Inkscape
    // ends with status 0 when it cannot write: the missing file tells.
    QFile plain(sheet.path(QStringLiteral("plain")));
    // Only the file's existence matters: it takes the place where the output's folder would have
    // to be.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    sheet.dialogs.answer_file(sheet.path(QStringLiteral("plain/out.pdf")));
    pdfout(sheet.ctx);
    EXPECT_EQ(texts_of(sheet.dialogs).last(), u"エラー/PDF出力に失敗しました。");
    sheet.dialogs.answer_file(sheet.path(QStringLiteral("plain/out.ps")));
    answer_pages(sheet.dialogs, QStringLiteral("1"), QStringLiteral("2"));
    psout(sheet.ctx);
    EXPECT_EQ(texts_of(sheet.dialogs).last(), u"エラー/ps出力に失敗しました。");
    EXPECT_TRUE(env.leftovers().isEmpty());
}

TEST(OutputExternal, OpenInInkscapeSavesFirstThenStartsIt)
{
    Environment env;
    const QString bin = env.tmp.path() + QStringLiteral("/bin");
    stand_in(bin, QStringLiteral("inkscape"), QStringLiteral("1.2.2"), false, 0);
    env.path_first(bin, true);
    OutputSheet sheet;
    sheet.family();
    sheet.dialogs.clear_shown();
    const QString svg = sheet.path(QStringLiteral("a b.svg"));
    sheet.dialogs.answer_file(svg);
    inkscape(sheet.ctx);
    EXPECT_EQ(texts_of(sheet.dialogs),
              (QStringList{"注意/Inkscapeで開くために一旦svg形式で保存します", "/",
                           "SVG出力/" + svg + "に出力しました。"}));
    // The viewer runs on its own; wait for its record.
    for (int i = 0; i < 100 && recorded(bin, QStringLiteral("inkscape")).isEmpty(); ++i)
        QThread::msleep(50);
    // The name with its blank arrives as a single argument.
    EXPECT_EQ(recorded(bin, QStringLiteral("inkscape")), QStringList{svg});

    // Cancel in the file dialog: nothing is started.
    sheet.dialogs.answer_file(QString());
    inkscape(sheet.ctx);
    EXPECT_EQ(recorded(bin, QStringLiteral("inkscape")), QStringList{svg});

    // The folder doesn't exist and is the whole path, so Inkscape can't be found, though saving
    // the SVG needs no program.
    env.path_first(env.tmp.path() + QStringLiteral("/nowhere"), true);
    sheet.dialogs.answer_file(svg);
    inkscape(sheet.ctx);
    EXPECT_EQ(texts_of(sheet.dialogs).last(), u"エラー/Inkscapeの起動に失敗しました。");
}

/*
 * Runs the built kinbox-tool as a child process and judges it by its exit status, its two output
 * streams and the files it leaves. The tests write their input files into the fixture's temporary
 * directory, start the tool through run_tool() and compare the results with what the stream writer
 * and the JSON conversion give in this process. The statuses expected here are 0 for success, 1
 * for wrong usage, 2 for a file that cannot be loaded, 3 for a value that is no chart and 4 for
 * output that cannot be written.
 */
#include "io/object_stream.h"
#include "io/value_json.h"
#include "stream_test_support.h"
#include "support/device_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The status stays -1, which no test expects, when the tool does not start, runs too long or
// crashes, so such a run cannot pass for an ordinary exit code.
struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// With `output` named, standard output goes straight to that path and `out` stays empty; only the
// status and `err` then tell how the run went.
ToolRun run_tool(const QStringList &arguments, const QString &output = QString())
{
    QProcess tool;
    if (!output.isEmpty())
        tool.setStandardOutputFile(output);
    tool.start(QStringLiteral(KINBOX_BINARY_DIR "/tools/kinbox-tool"), arguments);
    ToolRun run;
    // waitForFinished() returns false both for a failed start and after 60 seconds, and then
    // nothing the tool printed is collected.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = tool.exitCode();
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

// The placeholder for a file that cannot be opened keeps an absent file apart from an empty one in
// comparisons.
QByteArray read_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs it; a failure here leaves only this helper, and the
// calling test runs on. The file closes on return, so the tool started next sees all the bytes.
void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Four entries numbered 1 to 4, with absidnow one above the highest. Without `with_sheet` the
// dictionary has neither "xmax" nor "ymax", as the default sheet test needs.
Value chart(bool with_sheet)
{
    ValueDict chart{
        {"kinboxlist", ValueList{ValueList{Value::object("Kinbox", kinbox_state(1)), 17, 1},
                                 ValueList{Value::object("Kinbox", kinbox_state(2)), 25, 2},
                                 ValueList{Value::object("Setsuzoku", setsuzoku_state(3)), 40, 3},
                                 ValueList{Value::object("MemoText", memotext_state(4)), 0, 4}}},
        {"absidnow", 5},
        {"dispfontname", "IPA明朝"},
    };
    if (with_sheet) {
        chart.set("xmax", 2400);
        chart.set("ymax", 3000);
    }
    return Value(chart);
}

// GoogleTest makes a new fixture for each test, so no test sees another's files; the directory
// goes with the fixture.
class KinboxTool : public ::testing::Test
{
  protected:
    QString path(const char *name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(KinboxTool, ChecksDumpsAndResavesAChart)
{
    const QByteArray bytes = write_object_stream(chart(true));
    write_file(path("chart.sav"), bytes);

    const ToolRun check = run_tool({"check", path("chart.sav")});
    EXPECT_EQ(check.status, 0) << check.err.data();
    // The counts follow from the classes in chart(): two Kinbox, one Setsuzoku and one MemoText.
    // The sheet is its xmax by ymax.
    EXPECT_EQ(check.out, "boxes 2, lines 1, memos 1, absidnow 5, sheet 2400 x 3000\n");
    EXPECT_EQ(check.err, QByteArray());

    const ToolRun dump = run_tool({"dump", path("chart.sav")});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out, value_to_json(chart(true)) + '\n');

    const ToolRun resave = run_tool({"resave", path("chart.sav"), path("again.sav")});
    EXPECT_EQ(resave.status, 0) << resave.err.data();
    // The input came from the same writer, so reading and writing it again must give identical
    // bytes, not merely an equal value.
    EXPECT_EQ(read_file(path("again.sav")), bytes);
    // Only chart.sav and again.sav may be there: a resave leaves no extra file beside its output.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
}

// Files of earlier versions of this program may hold true and false for
// flags and fonts with "italic" before "bold"; they open, and a resave writes
// them as this program does.
TEST_F(KinboxTool, ResavesBooleanFlagsAsThisProgramWritesThem)
{
    // The flag goes into the first style only; the other entries are the same in the input and in
    // the expected file.
    auto styles = [](Value flag) {
        return Value(ValueList{ValueList{10, flag, 0}, ValueList{12, 0, 0}, ValueList{10, 0, 0},
                               ValueList{10, 0, 0}, ValueList{8, 0, 0}, ValueList{ValueList{}, 1},
                               ValueList(7, Value("black")),
                               ValueList{0, 1, ValueList{}, "black"}});
    };
    // Builds both the input and the expected chart, so that the two differ in nothing but the flag
    // and the font order. The flag lands in two places, the box's zoku_bold and the first of the
    // boxstyles, and a resave has to convert both.
    auto old_chart = [&styles](Value flag, Value font) {
        ValueDict box = kinbox_state(1);
        box.set("zoku_bold", flag);
        box.set("namefont", font);
        return Value(ValueDict{
            {"kinboxlist", ValueList{ValueList{Value::object("Kinbox", box), 17, 1}}},
            {"absidnow", 2},
            {"boxstyles", styles(flag)},
        });
    };
    write_file(path("old.sav"), write_object_stream(old_chart(
                                    true, Value::tuple({"IPA明朝", 12, "italic", "bold"}))));
    const ToolRun check = run_tool({"check", path("old.sav")});
    EXPECT_EQ(check.status, 0) << check.err.data();
    const ToolRun resave = run_tool({"resave", path("old.sav"), path("new.sav")});
    EXPECT_EQ(resave.status, 0) << resave.err.data();
    // True has become the integer 1 and "bold" now stands before "italic". The stream writes true
    // and 1 as different bytes, so comparing bytes catches a flag left as it was.
    EXPECT_EQ(read_file(path("new.sav")),
              write_object_stream(old_chart(1, Value::tuple({"IPA明朝", 12, "bold", "italic"}))));
}

TEST_F(KinboxTool, OlderChartsShowTheDefaultSheet)
{
    // The chart has no sheet entries, so the 2000 x 2000 below can only come from the tool's own
    // default.
    write_file(path("old.sav"), write_object_stream(chart(false)));
    const ToolRun check = run_tool({"check", path("old.sav")});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "boxes 2, lines 1, memos 1, absidnow 5, sheet 2000 x 2000\n");
}

// Every damaged file gives its status and reason and leaves the output of a
// resave as it was, or absent.
TEST_F(KinboxTool, RefusesDamagedFilesWithoutTouchingTheOutput)
{
    const QByteArray good = write_object_stream(chart(true));
    ValueDict without_absidnow = chart(true).dict();
    without_absidnow.remove("absidnow");
    ValueDict box = kinbox_state(1);
    // The stream itself is well formed here; only the attribute's value is out of range. It still
    // counts as a load error, status 2, not as a wrong chart form.
    box.set("zoku_bold", 2);
    const Value bad_flag(
        ValueDict{{"kinboxlist", ValueList{ValueList{Value::object("Kinbox", box), 17, 1}}},
                  {"absidnow", 2}});
    // `message` must open the error text and `reason` may stand anywhere in it. Status 2 means
    // that no value could be read, so dump fails as well; status 3 means a readable value that is
    // not a chart, which dump still shows.
    struct Case {
        const char *name;
        QByteArray bytes;
        int status;
        const char *message;
        const char *reason;
    };
    // The huge length is the little-endian 00 00 00 FF, or 4278190080, while only 'abc' and the
    // end byte, 4 bytes, follow it. It must be refused by comparison with what is left.
    const Case cases[] = {
        {"empty", QByteArray(), 2, "保存データがロードできません", "at byte 0:"},
        {"cut short", good.first(good.size() / 2), 2, "保存データがロードできません", "at byte"},
        {"other format", QByteArray("<svg/>"), 2, "保存データがロードできません", "header"},
        {"huge text length", stream(h("58 00 00 00 FF 'abc'")), 2, "保存データがロードできません",
         "a length of 4278190080 bytes with 4 bytes left"},
        {"foreign class", stream(h("63 'os\nsystem\n' 29 81")), 2, "保存データがロードできません",
         "'os.system' is not accepted"},
        {"bold flag 2", write_object_stream(bad_flag), 2, "保存データがロードできません",
         "Kinbox attribute 'zoku_bold' is not an integer 0 or 1"},
        {"a list", write_object_stream(ValueList{1, 2}), 3, "保存データ形式が異なります",
         "not a dictionary"},
        {"no absidnow", write_object_stream(Value(without_absidnow)), 3,
         "保存データ形式が異なります", "no \"absidnow\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write_file(path("in.sav"), c.bytes);
        // Written anew for each case, so that one case's damage to the output cannot show up in
        // the next.
        write_file(path("previous.sav"), "previous");
        // The same damaged input goes through a plain check, a resave over an existing file and a
        // resave to a new name; all three must report the same status and reason.
        for (const QStringList &arguments :
             {QStringList{"check", path("in.sav")},
              QStringList{"resave", path("in.sav"), path("previous.sav")},
              QStringList{"resave", path("in.sav"), path("new.sav")}}) {
            const ToolRun run = run_tool(arguments);
            EXPECT_EQ(run.status, c.status) << arguments.join(' ').toStdString();
            EXPECT_EQ(run.out, QByteArray());
            const QString err = QString::fromUtf8(run.err);
            EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << run.err.data();
            EXPECT_TRUE(err.contains(QString::fromUtf8(c.reason))) << run.err.data();
        }
        EXPECT_EQ(read_file(path("previous.sav")), "previous");
        EXPECT_FALSE(QFile::exists(path("new.sav")));
        // Dump shows any readable value, chart or not.
        EXPECT_EQ(run_tool({"dump", path("in.sav")}).status, c.status == 2 ? 2 : 0);
    }
}

TEST_F(KinboxTool, ReportsMissingFilesUnwritableOutputAndWrongUsage)
{
    const ToolRun missing = run_tool({"check", path("none.sav")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(QString::fromUtf8(missing.err).startsWith(u"保存データがロードできません"));

    write_file(path("chart.sav"), write_object_stream(chart(true)));
    // The input is sound and only the output's folder is missing, which separates status 4 from
    // the load error above.
    const ToolRun unwritable =
        run_tool({"resave", path("chart.sav"), path("no/such/folder/out.sav")});
    EXPECT_EQ(unwritable.status, 4);
    EXPECT_TRUE(QString::fromUtf8(unwritable.err).startsWith(u"データ保存に失敗しました"));

    // A standard output or an output device that takes nothing fails the
    // command; the device stays a device.
    const FullDevice full;
    // An empty path skips these checks.
    if (!full.path.isEmpty()) {
        for (const char *command : {"dump", "check"}) {
            const ToolRun run = run_tool({command, path("chart.sav")}, full.path);
            EXPECT_EQ(run.status, 4) << command;
            EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(u"データ保存に失敗しました"))
                << run.err.data();
        }
        const ToolRun run = run_tool({"resave", path("chart.sav"), full.path});
        EXPECT_EQ(run.status, 4);
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(u"データ保存に失敗しました"))
            << run.err.data();
        EXPECT_TRUE(full.intact());
    }

    // A pipe named as the output is written to, not replaced by a file.
    const QByteArray fifo = path("pipe").toLocal8Bit();
    // The pipe has to exist with a reader attached before the tool starts, because opening a pipe
    // for writing normally waits for a reader.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // O_NONBLOCK lets this open return at once although nobody writes yet; without it the test
    // would wait here for ever.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ToolRun piped = run_tool({"resave", path("chart.sav"), path("pipe")});
    EXPECT_EQ(piped.status, 0) << piped.err.data();
    // isFile() holds for regular files only, so a pipe replaced by a saved file would fail here.
    EXPECT_TRUE(QFileInfo(path("pipe")).exists() && !QFileInfo(path("pipe")).isFile());
    QByteArray received(1 << 16, '\0');
    // The tool has already exited, so what it wrote waits in the pipe's buffer. The chart must
    // therefore stay small enough to fit there, or the tool would block until run_tool() gives up.
    const ssize_t got = read(reader, received.data(), std::size_t(received.size()));
    close(reader);
    // A failed read gives -1, which is turned into an empty result so that the comparison fails
    // instead of taking a negative length.
    EXPECT_EQ(received.first(got < 0 ? 0 : got), read_file(path("chart.sav")));

    // A command without its file, an unknown command and an unknown option all count as wrong
    // usage, even where the named chart is readable.
    EXPECT_EQ(run_tool({"check"}).status, 1);
    EXPECT_EQ(run_tool({"convert", path("chart.sav")}).status, 1);
    const ToolRun unknown = run_tool({"check", "--bogus", path("chart.sav")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains("bogus")) << unknown.err.data();
}

TEST_F(KinboxTool, HelpAndVersionGoToStandardOutput)
{
    for (const char *option : {"--help", "-h"}) {
        const ToolRun help = run_tool({option});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.contains("resave IN OUT")) << help.out.data();
        EXPECT_TRUE(help.err.isEmpty());
    }
    for (const char *option : {"--version", "-v"}) {
        const ToolRun version = run_tool({option});
        EXPECT_EQ(version.status, 0);
        // The version needs at least two numeric parts and a closing newline: "1.2" fits, a bare
        // "1" does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^kinbox-tool [0-9]+(\\.[0-9]+)+\n$"))
                        .match(QString::fromUtf8(version.out))
                        .hasMatch())
            << version.out.data();
        EXPECT_TRUE(version.err.isEmpty());
    }
}

} // namespace

/*
 * Tests the program from outside, through the commands a user or a desktop would run. The first
 * test installs the build into a temporary prefix, checks the layout and lets the installed tool
 * draw a chart. The second builds a private MIME database and asks the desktop's own programs for
 * the type of several files. Both go through run(), which gathers exit code and output, and both
 * keep what they make in a temporary folder.
 */
#include "io/object_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The program as `cmake --install` and the package lay it out, and the chart
// file type that desktops learn from it.

namespace
{

struct ProgramRun {
    // Stays -1, with both texts empty, when the program did not start, crashed or ran out of time,
    // so a check for 0 covers these cases as well.
    int status = -1;
    QString out;
    QString err;
};

// Blocks until the program ends, for three minutes at most. On a timeout the early return destroys
// the QProcess, which kills the program, so none is left running.
ProgramRun run(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun result;
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The file is closed on return, so its bytes are written out before another program reads them. A
// failed ASSERT leaves only this function; the test is marked as failed but goes on.
void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Installed under any prefix, kinbox-tool finds its drawing helper among the
// helper programs by the path from its own folder.
TEST(Install, EveryFileInItsPlaceAndTheToolFindsItsHelper)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir dir;
    // Neither folder exists yet; the install has to make them.
    const QString prefix = dir.filePath(QStringLiteral("some/prefix"));
    // cmake --install copies what is already built and builds nothing itself, so the build folder
    // must be complete before this test runs.
    const ProgramRun install =
        run(cmake, {QStringLiteral("--install"), QStringLiteral(KINBOX_BINARY_DIR),
                    QStringLiteral("--prefix"), prefix, QStringLiteral("--strip")});
    ASSERT_EQ(install.status, 0) << install.err.toStdString();

    // Paths are relative to the prefix. isFile() also turns down a folder of that name, and the
    // manual pages are expected compressed.
    for (const char *file : {"bin/kinbox", "bin/kinbox-tool", "libexec/kinbox/kinbox-tool-export",
                             "share/applications/org.example.kinbox.desktop",
                             "share/icons/hicolor/scalable/apps/org.example.kinbox.svg",
                             "share/mime/packages/org.example.kinbox.xml",
                             "share/metainfo/org.example.kinbox.metainfo.xml",
                             "share/man/man1/kinbox.1.gz", "share/man/man1/kinbox-tool.1.gz"}) {
        EXPECT_TRUE(QFileInfo(QDir(prefix).filePath(QString::fromUtf8(file))).isFile()) << file;
    }
    // The helper is no command for users, so it must not land in the folder that is on their PATH.
    EXPECT_FALSE(
        QFileInfo::exists(QDir(prefix).filePath(QStringLiteral("bin/kinbox-tool-export"))));

    const QString chart = dir.filePath(QStringLiteral("chart.sav"));
    const QString svg = dir.filePath(QStringLiteral("chart.svg"));
    // The chart is made afresh by a script from the source folder, so the test needs python3 as
    // well as the sources.
    ASSERT_EQ(run(QStringLiteral("python3"),
                  {QStringLiteral(KINBOX_SOURCE_DIR "/bench/make_chart_fixture.py"), chart,
                   QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")})
                  .status,
              0);
    // Runs the copy under the new prefix rather than the one in the build folder, so that the
    // helper is looked for from some/prefix/bin.
    const ProgramRun drawn = run(QDir(prefix).filePath(QStringLiteral("bin/kinbox-tool")),
                                 {QStringLiteral("svg"), chart, svg});
    EXPECT_EQ(drawn.status, 0) << drawn.err.toStdString();
    QFile output(svg);
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    EXPECT_TRUE(output.readAll().contains("<svg"));
}

// The type of a file as the desktop's two readers of the shared MIME
// database tell it (`mimetype` serves xdg-mime and xdg-open without a known
// desktop, GIO the file managers), on a database built from the system's
// types and the program's.
TEST(Install, ChartFilesAreToldFromOtherSavFilesByTheirFirstBytes)
{
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        GTEST_SKIP() << "shared-mime-info is not installed";
    QTemporaryDir dir;
    const QDir share(dir.filePath(QStringLiteral("share")));
    ASSERT_TRUE(QDir().mkpath(share.filePath(QStringLiteral("mime/packages"))));
    // The system's types have to be copied in because the search path set below leaves out
    // /usr/share; without them the SPSS type would be unknown.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                            share.filePath(QStringLiteral("mime/packages/freedesktop.org.xml"))));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KINBOX_SOURCE_DIR "/data/org.example.kinbox.mime.xml"),
                    share.filePath(QStringLiteral("mime/packages/org.example.kinbox.xml"))));
    // The updater takes the folder above packages and reads what lies there now, so it must run
    // after both copies.
    ASSERT_EQ(run(update, {share.filePath(QStringLiteral("mime"))}).status, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces the search path instead of adding to it, so a kinbox type already installed on the
    // machine cannot decide the result.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), share.path());
    // Points at a folder that does not exist, which keeps the user's own MIME types out.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));

    // An empty kinboxlist will do: the type must be told without a single entry in it.
    const QByteArray chart = write_object_stream(Value(
        ValueDict{{"kinboxlist", ValueList{}}, {"absidnow", 1}, {"dispfontname", "IPA明朝"}}));
    const QString kinbox = QStringLiteral("application/x-kinbox-chart");
    struct Case {
        const char *name;
        QByteArray bytes;
        QString type;
    };
    // The second case has no suffix, so its content must decide; the third shares .sav and must
    // keep its own type. An empty type means anything but a chart.
    const Case cases[] = {
        {"chart.sav", chart, kinbox},
        {"chart", chart, kinbox},
        {"survey.sav", QByteArray("$FL2@(#) SPSS DATA FILE"),
         QStringLiteral("application/x-spss-sav")},
        // The settings file is an object stream too, but not a chart.
        {"settings.sav", write_object_stream(Value(ValueDict{{"subfontname", "IPAGothic"}})),
         QString()},
    };
    const QString mimetype = QStandardPaths::findExecutable(QStringLiteral("mimetype"));
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // One reader is enough for the test; it is skipped only when both are missing.
    if (mimetype.isEmpty() && gio.isEmpty())
        GTEST_SKIP() << "neither mimetype nor gio is installed";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        write_file(path, c.bytes);
        // Holds one answer from each installed reader, and each must pass the same check.
        QStringList told;
        if (!mimetype.isEmpty())
            told << run(mimetype, {QStringLiteral("--brief"), path}, env).out.trimmed();
        if (!gio.isEmpty()) {
            const QString info = run(gio,
                                     {QStringLiteral("info"), QStringLiteral("-a"),
                                      QStringLiteral("standard::content-type"), path},
                                     env)
                                     .out;
            // gio prints other lines around the attribute, so the type is cut out as what follows
            // the label, and trimmed() takes off the line end.
            told << info.section(QStringLiteral("standard::content-type: "), 1).trimmed();
        }
        for (const QString &type : told) {
            // What the readers call the settings file is left to them, as long as it is not the
            // chart type.
            if (c.type.isEmpty())
                EXPECT_NE(type, kinbox);
            else
                EXPECT_EQ(type, c.type);
        }
    }
}

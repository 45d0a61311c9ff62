#include "io/object_stream.h"
#include "io/value_json.h"
#include "stream_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QByteArray read_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Runs the reference script with CPython; returns its exit status and
// puts what it printed into `output`.
int run_reference(const QStringList &arguments, QByteArray &output)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(KINBOX_SOURCE_DIR "/tests/io/cpython_pickle.py")} +
                     arguments);
    if (!python.waitForFinished(120000))
        return -1;
    output = python.readAll();
    return python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1;
}

// Streams that CPython's pickle writes read to the values it pickled, and
// what our writer makes of them CPython reads back to the same values; where
// CPython shares texts as we do, our bytes are its bytes.
TEST(CPythonPickle, ReadsWhatCPythonWritesAndCPythonReadsWhatWeWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray output;
    ASSERT_EQ(run_reference({QStringLiteral("write"), dir.path()}, output), 0) << output.data();

    const QList<QByteArray> lines = read_file(dir.filePath("cases.txt")).trimmed().split('\n');
    ASSERT_GE(lines.size(), 10);
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const QString base = dir.filePath(QString::fromUtf8(fields[0]));
        SCOPED_TRACE(fields[0].toStdString());
        const QByteArray pickled = read_file(base + ".pkl");
        const ReadResult result = read_object_stream(pickled);
        ASSERT_TRUE(result.ok()) << result.error.describe().toStdString();
        EXPECT_EQ(value_to_json(result.value), read_file(base + ".json"));

        const QByteArray ours = write_object_stream(result.value);
        if (fields[1] == "same") {
            EXPECT_EQ(ours, pickled);
        }
        QFile out(base + ".ours");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ours);
    }
    EXPECT_EQ(run_reference({QStringLiteral("verify"), dir.path()}, output), 0) << output.data();
    EXPECT_EQ(output, QByteArray());
}

} // namespace

/*
 * Writes charts to files, devices and pipes, reads them back and checks the ids in them. Reading a
 * chart goes through three steps, which boxes_in joins: the file is read as a stream, the value is
 * checked as a chart, and the ids are checked against each other. The last test runs the command
 * line tool as a child process and kills it during a save, to see that the target always opens as
 * a whole chart.
 */
#include "io/chart_dict.h"
#include "io/chart_file.h"
#include "io/object_stream.h"
#include "stream_test_support.h"
#include "support/device_targets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Makes a sound chart of any size. For three boxes the ids are 1, 2 and 3, the middle numbers 3, 6
// and 9, and absidnow is 4, one above the highest id as the id check requires.
Value boxes_chart(int boxes)
{
    ValueList registry;
    for (int i = 1; i <= boxes; ++i)
        registry.push_back(ValueList{Value::object("Kinbox", kinbox_state(i)), 3 * i, i});
    return ValueDict{{"kinboxlist", Value(std::move(registry))}, {"absidnow", boxes + 1}};
}

// The number of boxes of the chart in the file, or -1 when it does not open.
int boxes_in(const QString &path)
{
    // A file cut short or mixed from two charts has to fail one of the three steps to be told from
    // a good one, so each failure gives -1 and not a partial count.
    const ReadResult read = read_chart_file(path);
    if (!read.ok())
        return -1;
    const ChartDictCheck check = check_chart_dict(read.value);
    if (!check.ok() || !check_chart_ids(check.chart).isEmpty())
        return -1;
    return int(check.chart.kinboxlist.size());
}

TEST(ChartFile, WrittenChartReadsBackAndIdsAreChecked)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.sav"));
    QString error;
    ASSERT_TRUE(write_chart_file(path, boxes_chart(3), error));
    EXPECT_EQ(boxes_in(path), 3);

    ChartDict chart = check_chart_dict(boxes_chart(3)).chart;
    EXPECT_TRUE(check_chart_ids(chart).isEmpty());
    // With id 3 in use the next free id cannot be 3, so the check must object.
    chart.absidnow = 3;
    EXPECT_FALSE(check_chart_ids(chart).isEmpty());
    // absidnow is made right again first, so that the next refusal can come from the sheet size
    // alone.
    chart.absidnow = 4;
    chart.xmax = 2'000'000;
    chart.ymax = 2000;
    EXPECT_FALSE(check_chart_ids(chart).isEmpty());
}

// Ids are checked alike however far apart the chart numbers its objects.
TEST(ChartFile, IdsUsedTwiceAreRefusedWhetherCloseOrFarApart)
{
    // The ids of three boxes, the next free id, and whether the id check should pass.
    struct Case {
        std::vector<int> ids;
        int absidnow;
        bool sound;
    };
    // The large ids stay within a 32-bit int, absidnow included. In the refused cases absidnow is
    // above every id, so the repeated id is the one thing wrong, whether the two stand side by
    // side or have a small id between them.
    const Case cases[] = {{{1, 2, 3}, 4, true},
                          {{1, 2, 2}, 4, false},
                          {{1, 500'000'000, 2'000'000'000}, 2'000'000'001, true},
                          {{2'000'000'000, 7, 2'000'000'000}, 2'000'000'001, false},
                          {{600'000, 5, 600'000}, 600'001, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ids[2]);
        ValueList registry;
        for (const int id : c.ids)
            registry.push_back(ValueList{Value::object("Kinbox", kinbox_state(id)), 3, id});
        const ChartDictCheck check = check_chart_dict(
            ValueDict{{"kinboxlist", Value(std::move(registry))}, {"absidnow", c.absidnow}});
        // Repeated ids pass this first check, which looks at the form of the chart. Finding them
        // is the task of check_chart_ids, so a caller needs both.
        ASSERT_TRUE(check.ok());
        const QString error = check_chart_ids(check.chart);
        EXPECT_EQ(error.isEmpty(), c.sound) << error.toStdString();
        if (!c.sound) {
            EXPECT_TRUE(error.contains(QStringLiteral("used twice"))) << error.toStdString();
        }
    }
}

// A device or a pipe is written into as it stands, and a device that takes
// nothing fails the write: a small chart that the buffer holds as well as a
// large one.
TEST(ChartFile, DevicesAndPipesAreWrittenIntoAndTheirFailuresReported)
{
    const FullDevice full;
    // The skip ends the whole test, the pipe part below included.
    if (full.path.isEmpty())
        GTEST_SKIP() << "no device node can be made";
    // A small chart may sit in the buffer until the final flush, while a large one overflows it
    // and meets the error during writing. Both paths have to report failure and set the error
    // text.
    for (const int boxes : {3, 2000}) {
        QString error;
        EXPECT_FALSE(write_chart_file(full.path, boxes_chart(boxes), error)) << boxes;
        EXPECT_FALSE(error.isEmpty()) << boxes;
        EXPECT_TRUE(full.intact()) << boxes;
    }

    Fifo fifo;
    ASSERT_GE(fifo.fd, 0);
    QString error;
    // The pipe is read after the write has returned, so the chart must be small enough for the
    // pipe to hold; a large one could not be written with nobody reading.
    ASSERT_TRUE(write_chart_file(fifo.path, boxes_chart(3), error)) << error.toStdString();
    EXPECT_EQ(fifo.read_available(), write_object_stream(boxes_chart(3)));
    EXPECT_TRUE(fifo.intact());
}

TEST(ChartFile, MissingFileIsALoadError)
{
    const ReadResult read = read_chart_file(QStringLiteral("/nonexistent/chart.sav"));
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error.offset, 0);
}

// A save killed part-way leaves the old chart or the new one, never a mix:
// the tool's resave writes as the editor's save does.
TEST(ChartFile, SaveKilledAtAnyMomentLeavesTheOldOrTheNewChart)
{
    QTemporaryDir folder;
    const QString big = folder.filePath(QStringLiteral("big.sav"));
    const QString target = folder.filePath(QStringLiteral("target.sav"));
    QString error;
    // The two charts differ in their number of boxes, which is how a trial tells them apart. The
    // new one is large so that saving it takes long enough to be interrupted.
    constexpr int new_boxes = 20000;
    constexpr int old_boxes = 5;
    ASSERT_TRUE(write_chart_file(big, boxes_chart(new_boxes), error));
    const QByteArray old = write_object_stream(boxes_chart(old_boxes));
    const QString tool = QStringLiteral(KINBOX_BINARY_DIR "/tools/kinbox-tool");

    // One whole run gives the span in which to kill.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(QProcess::execute(tool, {QStringLiteral("resave"), big, target}), 0);
    // At least 20 ms, so that the random delays are still spread out when the whole run is very
    // quick.
    const qint64 span = std::max<qint64>(clock.elapsed(), 20);
    ASSERT_EQ(boxes_in(target), new_boxes);

    int old_seen = 0;
    int new_seen = 0;
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        // Puts the old chart back, since the trial before may have left the new one. The file is
        // closed before the child starts, so that no bytes are still waiting in this process.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        QProcess child;
        child.start(tool, {QStringLiteral("resave"), big, target});
        ASSERT_TRUE(child.waitForStarted());
        // bounded() leaves out its upper limit, so span + 1 gives delays from 0 to span: the child
        // may be killed at once or after it has finished.
        const int delay = int(QRandomGenerator::global()->bounded(span + 1));
        // Serves as the delay and returns early if the child is done. The second wait, after the
        // kill, makes sure the process has ended before the target is read.
        child.waitForFinished(delay);
        child.kill();
        child.waitForFinished();
        const int boxes = boxes_in(target);
        EXPECT_TRUE(boxes == old_boxes || boxes == new_boxes) << boxes;
        old_seen += boxes == old_boxes;
        new_seen += boxes == new_boxes;
    }
    // Any split of the eight trials will do, since how many saves finish in time depends on the
    // machine.
    EXPECT_EQ(old_seen + new_seen, 8);
}

} // namespace

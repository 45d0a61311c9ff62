/*
 * Checks the SVG export from the file dialog to the written bytes, and that the sheet survives it.
 * The export turns box fills white and drops the grid for the file, then rebuilds the chart's
 * objects and canvas items. The tests therefore note grid positions, fills or object pointers
 * beforehand and compare them afterwards. Answers to dialogs are queued before svgout runs, and
 * the recorded dialogs are cleared after the chart is built, so that their indexes count from the
 * export. The last tests compare the drawing itself with the canvas.
 */
#include "chart/setsuzoku.h"
#include "edit/output_fixture.h"
#include "support/device_targets.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(SvgOut, EmptyChartWritesNothing)
{
    OutputSheet sheet;
    EXPECT_TRUE(svgout(sheet.ctx).isEmpty());
    // A single message means that the empty chart is noticed before a file name is asked for.
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, u"info");
    EXPECT_EQ(sheet.dialogs.shown()[0].title, u"メッセージ");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, u"出力するデータがありません。");
}

TEST(SvgOut, CancelInTheFileDialogChangesNothing)
{
    OutputSheet sheet;
    sheet.family();
    const std::vector<int> rows = grid_positions(sheet.canvas, QStringLiteral("row"));
    const auto first = sheet.ctx.doc.kinboxlist[0].obj;
    sheet.dialogs.clear_shown();
    sheet.dialogs.answer_file(QString());
    EXPECT_TRUE(svgout(sheet.ctx).isEmpty());
    EXPECT_EQ(sheet.dialogs.shown().size(), 1u);
    // The same object is still registered: a cancelled export does not even rebuild the sheet.
    EXPECT_EQ(sheet.ctx.doc.kinboxlist[0].obj, first);
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), rows);
}

TEST(SvgOut, DefaultFillsTurnWhiteWithoutAQuestionAndTheSheetComesBack)
{
    OutputSheet sheet;
    sheet.family();
    // Building the family is an edit of its own; with the flag cleared here, a set flag at the end
    // could come only from the export.
    sheet.ctx.doc.clear_modified();
    const std::vector<int> rows = grid_positions(sheet.canvas, QStringLiteral("row"));
    const std::vector<int> upper = grid_positions(sheet.canvas, QStringLiteral("upper"));
    const std::size_t items = sheet.canvas.find_all().size();
    // This copy of the shared pointer keeps the old object alive, so a rebuilt one cannot reuse
    // its address and pass for it in the comparison below.
    const auto first = sheet.ctx.doc.kinboxlist[0].obj;
    const int absidnow = sheet.ctx.doc.absidnow;
    sheet.dialogs.clear_shown();

    const QString path = sheet.path(QStringLiteral("family.svg"));
    sheet.dialogs.answer_file(path);
    EXPECT_EQ(svgout(sheet.ctx), path);

    const QByteArray svg = OutputSheet::read(path);
    EXPECT_EQ(OutputSheet::rect_fills(svg), (QStringList{"#ffffff", "#ffffff", "#ffffff"}));
    // No grid line: nothing in the grid's colour, no line without a box.
    EXPECT_FALSE(svg.contains("#a9a9a9"));
    EXPECT_FALSE(svg.contains("<polyline"));
    // The save dialog and the closing message, with no fill question between them because every
    // box has the default fill.
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, u"save");
    EXPECT_EQ(sheet.dialogs.shown()[1].title, u"SVG出力");
    EXPECT_EQ(sheet.dialogs.shown()[1].text, path + QStringLiteral("に出力しました。"));
    EXPECT_EQ(sheet.dialogs.file_requests()[0].defaultextension, u".svg");

    // The sheet is rebuilt: grid lines, default fills, the same items, new
    // objects with the same ids.
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), rows);
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("upper")), upper);
    EXPECT_EQ(sheet.canvas.find_all().size(), items);
    EXPECT_EQ(sheet.sheet_fills(), (QStringList{"#E4E4E4", "#E4E4E4", "#E4E4E4"}));
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 3u);
    EXPECT_NE(sheet.ctx.doc.kinboxlist[0].obj, first);
    // The rebuild draws new canvas items, so each entry's cid must name an existing rectangle and
    // its aid must still match the object.
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist) {
        EXPECT_EQ(entry.aid, entry.obj->absid);
        EXPECT_EQ(sheet.canvas.type(entry.cid), u"rectangle");
    }
    // The objects are new but take their old ids, so the id counter must not have moved.
    EXPECT_EQ(sheet.ctx.doc.absidnow, absidnow);
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
}

TEST(SvgOut, OwnFillIsAskedAboutAndRestoredEitherWay)
{
    struct Case {
        bool yes;
        QStringList exported;
    };
    // Answering no keeps only the chosen colour of the second box; the two default fills turn
    // white in both cases.
    for (const Case &c : {Case{true, {"#ffffff", "#ffffff", "#ffffff"}},
                          Case{false, {"#ffffff", "#ffcccc", "#ffffff"}}}) {
        OutputSheet sheet;
        sheet.family(QStringLiteral("#FFCCCC"));
        sheet.dialogs.clear_shown();
        const QString path = sheet.path(QStringLiteral("family.svg"));
        sheet.dialogs.answer_file(path);
        sheet.dialogs.answer_yesno(c.yes);
        EXPECT_EQ(svgout(sheet.ctx), path);
        EXPECT_EQ(sheet.dialogs.shown()[1].kind, u"yesno");
        EXPECT_EQ(sheet.dialogs.shown()[1].title, u"Box背景色");
        EXPECT_EQ(sheet.dialogs.shown()[1].text, u"Boxの背景色を白に統一しますか？");
        EXPECT_EQ(OutputSheet::rect_fills(OutputSheet::read(path)), c.exported) << c.yes;
        // The sheet gets its own colours back even when the file was written all white.
        EXPECT_EQ(sheet.sheet_fills(), (QStringList{"#E4E4E4", "#FFCCCC", "#E4E4E4"})) << c.yes;
    }
}

TEST(SvgOut, ChartWithAFileProposesItsNameInItsFolder)
{
    OutputSheet sheet;
    sheet.family();
    sheet.ctx.doc.set_filepathname(sheet.path(QStringLiteral("山田家.v2.sav")));
    sheet.dialogs.answer_file(QString());
    svgout(sheet.ctx);
    ASSERT_EQ(sheet.dialogs.file_requests().size(), 1u);
    const FileRequest &request = sheet.dialogs.file_requests()[0];
    EXPECT_EQ(request.folder, sheet.dir.path());
    // Only the last suffix is replaced, so the ".v2" within the name stays.
    EXPECT_EQ(request.name, u"山田家.v2.svg");
    EXPECT_EQ(request.defaultextension, u".svg");
}

TEST(SvgOut, GivenPathAsksNoFileNameButStillTheFillQuestion)
{
    OutputSheet sheet;
    sheet.family(QStringLiteral("lightblue"));
    sheet.dialogs.clear_shown();
    sheet.dialogs.answer_yesno(false);
    const QString path = sheet.path(QStringLiteral("tmp.svg"));
    EXPECT_EQ(svgout(sheet.ctx, path), path);
    EXPECT_TRUE(sheet.dialogs.file_requests().empty());
    // With the path given, the question is the first dialog; after a file dialog it is the second.
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, u"yesno");
    EXPECT_EQ(sheet.dialogs.shown()[1].text, path + QStringLiteral("に出力しました。"));
}

TEST(SvgOut, UnwritableFileRebuildsTheSheetAndReportsFailure)
{
    OutputSheet sheet;
    sheet.family(QStringLiteral("#FFCCCC"));
    const std::vector<int> rows = grid_positions(sheet.canvas, QStringLiteral("row"));
    sheet.dialogs.clear_shown();
    const QString path = sheet.path(QStringLiteral("no such folder/chart.svg"));
    sheet.dialogs.answer_yesno(true);
    // The missing folder makes the write fail after the fills have been changed, so the rebuild
    // has to happen on the failure path too.
    EXPECT_TRUE(svgout(sheet.ctx, path).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), rows);
    EXPECT_EQ(sheet.sheet_fills(), (QStringList{"#E4E4E4", "#FFCCCC", "#E4E4E4"}));
    // A temporary file's failure is reported by the command that asked for it.
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);

    sheet.dialogs.answer_file(path);
    sheet.dialogs.answer_yesno(true);
    EXPECT_TRUE(svgout(sheet.ctx).isEmpty());
    // The list was not cleared after the first attempt: its one question is followed by the file
    // dialog, the question again and the error, which makes four with the error at index 3. The
    // question comes back because the first failure restored the box's own colour.
    ASSERT_EQ(sheet.dialogs.shown().size(), 4u);
    EXPECT_EQ(sheet.dialogs.shown()[3].kind, u"error");
    EXPECT_TRUE(sheet.dialogs.shown()[3].text.startsWith(path));
}

// A device or a pipe named as the output is written into, not replaced by a
// file; a device that takes nothing is reported as any failed output.
TEST(SvgOut, DevicesAndPipesAreWrittenIntoAsTheyStand)
{
    OutputSheet sheet;
    sheet.family();
    const std::vector<int> rows = grid_positions(sheet.canvas, QStringLiteral("row"));
    const QString file = sheet.path(QStringLiteral("chart.svg"));
    // An ordinary file gives the reference bytes. The pipe must receive the same ones, although
    // the sheet is rebuilt between the two exports.
    ASSERT_EQ(svgout(sheet.ctx, file), file);

    Fifo fifo;
    ASSERT_GE(fifo.fd, 0);
    EXPECT_EQ(svgout(sheet.ctx, fifo.path), fifo.path);
    EXPECT_EQ(fifo.read_available(), OutputSheet::read(file));
    EXPECT_TRUE(fifo.intact());

    const FullDevice full;
    if (full.path.isEmpty())
        GTEST_SKIP() << "no device node can be made";
    sheet.dialogs.clear_shown();
    // The name comes from the file dialog this time, because a failure on a path passed as an
    // argument shows no error box.
    sheet.dialogs.answer_file(full.path);
    EXPECT_TRUE(svgout(sheet.ctx).isEmpty());
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].kind, u"error");
    EXPECT_EQ(sheet.dialogs.shown()[1].title, u"エラー");
    EXPECT_TRUE(sheet.dialogs.shown()[1].text.startsWith(
        full.path + QStringLiteral("に出力できませんでした。")));
    EXPECT_TRUE(full.intact());
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), rows);
}

TEST(SvgOut, RestoredBoxesStillUndoDragAndEdit)
{
    OutputSheet sheet;
    sheet.family();
    sheet.dialogs.answer_file(sheet.path(QStringLiteral("a.svg")));
    ASSERT_FALSE(svgout(sheet.ctx).isEmpty());

    // The restored child follows a drag one column to the right, and undo
    // takes the drag back, then the child's creation.
    const auto child = std::dynamic_pointer_cast<Kinbox>(sheet.ctx.doc.kinboxlist[2].obj);
    // The press lies inside the child's box, which spans 50 to 130 across and 280 to 430 down.
    // Dragging from 65 to 205 moves it by 140, one column, so its left edge goes from 50 to 190.
    sheet.press(65, 350);
    sheet.drag_to(205, 350);
    sheet.release(205, 350);
    EXPECT_EQ(sheet.canvas.coords(child->kuid), (QList<double>{190, 280, 270, 430}));
    undo(sheet.ctx);
    EXPECT_EQ(sheet.canvas.coords(child->kuid), (QList<double>{50, 280, 130, 430}));
    undo(sheet.ctx);
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
    // This area lies wholly within the child's former box, so a rectangle left behind by the undo
    // would be found.
    for (const int id : sheet.canvas.find_overlapping(60, 290, 120, 420))
        EXPECT_FALSE(sheet.canvas.gettags(id).contains(tags::box));
}

// The exported drawing, rendered, matches the sheet with its grid hidden and
// its boxes white: wrong coordinates, anchors or font sizes show as pixels.
TEST(SvgOut, RenderedDrawingMatchesTheSheet)
{
    OutputSheet sheet;
    sheet.family();
    auto father = std::dynamic_pointer_cast<Kinbox>(sheet.ctx.doc.kinboxlist[0].obj);
    father->diagline = constants::both_diag;
    father->show_diagline();
    const QString path = sheet.path(QStringLiteral("family.svg"));
    sheet.dialogs.answer_file(path);
    ASSERT_EQ(svgout(sheet.ctx), path);

    // The sheet is adjusted after the export, since the rebuild replaces the canvas items and
    // fills set earlier would be lost. An empty fill hides a line without removing it.
    for (const int id : sheet.canvas.find_withtag(tags::gridline))
        sheet.canvas.itemconfigure(id, {.fill = ""});
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist)
        sheet.canvas.itemconfigure(entry.cid, {.fill = "white"});
    expect_same_drawing(sheet.canvas, OutputSheet::read(path), 0.03,
                        QStringLiteral("svgout_family"));
}

// A father (0,0) divorced from the mother (1,0) and married again to (2,0):
// both marriage lines double, the first with the divorce mark. The export
// draws them as the sheet does, and the rebuilt sheet has them again.
TEST(SvgOut, DoubleMarriageLinesAndTheDivorceMarkAsOnTheSheet)
{
    OutputSheet sheet;
    sheet.family();
    sheet.add_box(2, 0, {"後妻", "山田\u3000春子", "昭和十五年一月一日", "", "東京都"});
    // The line is registered under its own id, and line_iconfig() comes last, when both flags are
    // set, to bring them onto the canvas.
    auto marry = [&sheet](const Route &route, bool divorced) {
        auto line = Setsuzoku::create(sheet.ctx, linekinds::fuhu, route);
        sheet.ctx.doc.kinboxlist.append(line, line->lineid);
        line->double_line = true;
        line->divorce_mark = divorced;
        line->line_iconfig();
    };
    // Runs straight from the mother's left edge at 190 to the father's right edge at 130.
    marry({190, 110, 130, 110}, true);
    // Leaves the second wife's left edge at 330, climbs to 20 to pass above the mother's box, and
    // comes down again at 150 to reach the father at 130.
    marry({330, 80, 310, 80, 310, 20, 150, 20, 150, 80, 130, 80}, false);
    const QString path = sheet.path(QStringLiteral("remarried.svg"));
    sheet.dialogs.answer_file(path);
    ASSERT_EQ(svgout(sheet.ctx), path);

    const QByteArray svg = OutputSheet::read(path);
    EXPECT_EQ(svg.count("<g fill=\"none\""), 2);
    // One strand of the double line, 2.5 above the route's height of 110.
    EXPECT_TRUE(svg.contains("points=\"190,107.5 130,107.5\""));
    // A stroke of the divorce mark: it reaches 7 above and 7 below the route and crosses it at
    // 154.
    EXPECT_TRUE(svg.contains("points=\"151,117 157,103\""));
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist) {
        // The registry holds boxes and lines together. These lines are rebuilt objects, so their
        // flags have come through the export's restore.
        if (auto line = std::dynamic_pointer_cast<Setsuzoku>(entry.obj)) {
            EXPECT_TRUE(line->double_line);
            EXPECT_EQ(sheet.canvas.itemcget(entry.cid).double_gap, 3);
        }
    }

    for (const int id : sheet.canvas.find_withtag(tags::gridline))
        sheet.canvas.itemconfigure(id, {.fill = ""});
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist) {
        // Lines are left out here: filled white, they would vanish from the sheet and the
        // comparison would fail.
        if (sheet.canvas.type(entry.cid) == u"rectangle")
            sheet.canvas.itemconfigure(entry.cid, {.fill = "white"});
    }
    expect_same_drawing(sheet.canvas, svg, 0.03, QStringLiteral("svgout_remarried"));
}

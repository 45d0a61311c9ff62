/*
 * Checks the dialog that asks for a shift in columns and rows, and the command that shifts the
 * whole chart by the answer. The first tests drive the dialog by itself through its fields and
 * buttons and read its result list. The others queue an answer in the scripted dialogs, run
 * mov_all through the command table and look at the boxes on the canvas, the undo history and the
 * modified mark. The answer has to be queued first, because the dialog opens and closes within the
 * command's call.
 */
#include "app/sheetops_commands.h"
#include "chart/kinbox_sheet.h"
#include "edit/move_all.h"
#include "edit/move_dlg.h"
#include "state/tags.h"

#include <QFocusEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace
{

// The escape takes exactly four hex digits, so the 99 after it is plain text. U+301C, the wave
// dash, looks much like the fullwidth tilde U+FF5E, but the comparison below tells them apart.
const QString move_error = QStringLiteral("(+/-)1\u301c99までの半角数字");
const QString sideways = QStringLiteral("左右移動が範囲外です");
const QString upright = QStringLiteral("上下移動が範囲外です");

struct MoveSheet : KinboxSheet {
    MoveSheet() { install_sheetops_commands(ctx); }

    // Answers the move dialog with the two texts and OK.
    void move(const QString &columns, const QString &rows)
    {
        dialogs.answer_dialog_as<MoveDlg>([columns, rows](MoveDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("全体移動量"));
            dialog.entry1()->setText(columns);
            dialog.entry2()->setText(rows);
            dialog.okbutton()->click();
            // MoveDlg's own field `result` hides the method of that name, hence the QDialog:: in
            // front.
            return dialog.QDialog::result();
        });
        ctx.commands.mov_all();
    }

    // The rectangle as drawn on the canvas; the copy kept in the box is kukei, which is checked
    // separately.
    QList<double> rect_of(const std::shared_ptr<Kinbox> &box) { return canvas.coords(box->kuid); }
};

// The rectangle expected for a column and row counted from 0. Neighbours are xttl and yttl apart,
// 140 and 230 in the numbers below, so cell(0, 2) lies 140 to the left of cell(1, 0) and 460 below
// it.
QList<double> cell(int col, int row)
{
    const double x0 = xmargin + col * xttl, y0 = ymargin + row * yttl;
    return {x0, y0, x0 + xsize, y0 + ysize};
}

} // namespace

TEST(MoveDlg, FieldTexts)
{
    KinboxSheet sheet;
    MoveDlg dialog(sheet.ctx, nullptr, QStringLiteral("全体移動量"));
    for (const char *text : {"+5", "-5", "5", "99", "-99", "+1", ""})
        EXPECT_TRUE(dialog.is_valid(QString::fromUtf8(text))) << text;
    // A zero, a leading zero, a third digit, a blank, a fullwidth digit and a fraction are
    // refused, though the empty text above passes.
    for (const char *text : {"0", "05", "100", "++5", "|5", "-0", "+", " 5", "５", "1.5"})
        EXPECT_FALSE(dialog.is_valid(QString::fromUtf8(text))) << text;
}

TEST(MoveDlg, LabelsChecksAndResult)
{
    KinboxSheet sheet;
    MoveDlg dialog(sheet.ctx, nullptr, QStringLiteral("全体移動量"));
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("左(-)右(+)移動量（列数）:"),
                                   QStringLiteral("上(-)下(+)移動量（行数）:")}));
    EXPECT_TRUE(dialog.entry1()->text().isEmpty());

    // Leaving a field by the user's move of the focus checks it.
    dialog.entry2()->setText(QStringLiteral("05"));
    // sendEvent delivers the event before it returns, so the error is already recorded when the
    // next line looks for it.
    QFocusEvent tab_away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.entry2(), &tab_away);
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(sheet.dialogs.shown()[0].title, QStringLiteral("入力エラー"));
    EXPECT_EQ(sheet.dialogs.shown()[0].text, move_error);

    // OK with a bad field keeps the dialog open without a result.
    dialog.okbutton()->click();
    // The second entry still holds 05, so OK checks it again and adds its own error to the first.
    EXPECT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.result.isEmpty());

    // Blanks around a number are dropped at OK; an empty field gives 0.
    dialog.entry1()->setText(QStringLiteral(" -3 "));
    dialog.entry2()->setText(QString());
    dialog.okbutton()->click();
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
    EXPECT_EQ(dialog.result, (QList<int>{-3, 0}));
    EXPECT_EQ(sheet.dialogs.shown().size(), 2u);
}

TEST(MoveDlg, CancelGivesNothing)
{
    KinboxSheet sheet;
    MoveDlg dialog(sheet.ctx, nullptr, QStringLiteral("全体移動量"));
    // Even with a valid number typed, Cancel leaves the list empty, which keeps it apart from a
    // confirmed move of {0, 0}.
    dialog.entry1()->setText(QStringLiteral("2"));
    dialog.cancelbutton()->click();
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.result.isEmpty());
}

TEST(MoveAll, MovesEverythingAndUndoMovesItBack)
{
    MoveSheet sheet;
    const auto a = sheet.add_box(1, 0, {"長男", "一郎"});
    const auto b = sheet.add_box(2, 1, {"長女", "花子"});
    const QList<double> name_before = sheet.coords_of(tags::name, QStringLiteral("一"));
    // Adding the boxes must not count: the single record and the modified mark expected below have
    // to come from the move.
    sheet.ctx.doc.clear_history();
    sheet.ctx.doc.clear_modified();

    sheet.move(QStringLiteral("-1"), QStringLiteral("+2"));
    EXPECT_EQ(sheet.rect_of(a), cell(0, 2));
    EXPECT_EQ(sheet.rect_of(b), cell(1, 3));
    // Stored positions follow the canvas.
    EXPECT_EQ(a->kukei, cell(0, 2));
    const QList<double> name_after = sheet.coords_of(tags::name, QStringLiteral("一"));
    EXPECT_EQ(name_after[0], name_before[0] - 140);
    EXPECT_EQ(name_after[1], name_before[1] + 460);
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, undocode::MOVALL);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, undocode::ALL);
    // The record holds the way back in canvas units: one column left is -140 and is stored as 140,
    // two rows down are 2 * 230 = 460 and are stored as -460.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, Value(ValueList{140, -460}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.rect_of(a), cell(1, 0));
    EXPECT_EQ(sheet.rect_of(b), cell(2, 1));
    EXPECT_EQ(a->kukei, cell(1, 0));
    EXPECT_EQ(sheet.coords_of(tags::name, QStringLiteral("一")), name_before);
}

TEST(MoveAll, BoxInColumnOneMovesToTheLeftEdge)
{
    MoveSheet sheet;
    const auto a = sheet.add_box(1, 0, {"長男"});
    sheet.move(QStringLiteral("-1"), QString());
    // Landing exactly in column 0 is still within range.
    for (const auto &shown : sheet.dialogs.shown())
        EXPECT_NE(shown.kind, QStringLiteral("error"));
    EXPECT_EQ(sheet.rect_of(a), cell(0, 0));
}

TEST(MoveAll, RefusalsPastAnEdge)
{
    // One step further right gives 1951 + 140 = 2091, one further down 1811 + 230 = 2041, and both
    // are refused.
    struct Case {
        const char *name;
        int col, row;
        const char *columns, *rows;
        QString message;
    };
    // Column 13 reaches x 1951 on the 2000-wide sheet, row 7 reaches y 1811.
    const Case cases[] = {
        {"left edge", 0, 0, "-1", "", sideways},
        {"top edge", 1, 0, "", "-1", upright},
        {"right edge", 13, 0, "+1", "", sideways},
        {"bottom edge", 1, 7, "", "1", upright},
        {"left and bottom: the last test's message", 0, 7, "-1", "+1", upright},
        {"left and top: the top's message", 0, 0, "-1", "-1", upright},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MoveSheet sheet;
        const auto box = sheet.add_box(c.col, c.row, {"長男"});
        sheet.ctx.doc.clear_history();
        sheet.ctx.doc.clear_modified();
        sheet.move(QString::fromUtf8(c.columns), QString::fromUtf8(c.rows));
        ASSERT_FALSE(sheet.dialogs.shown().empty());
        EXPECT_EQ(sheet.dialogs.shown().back().kind, QStringLiteral("error"));
        EXPECT_EQ(sheet.dialogs.shown().back().title, QStringLiteral("入力エラー"));
        EXPECT_EQ(sheet.dialogs.shown().back().text, c.message);
        // A refused move leaves the box, the history and the modified mark as they were, even if
        // only one of the two directions is out of range.
        EXPECT_EQ(sheet.rect_of(box), cell(c.col, c.row));
        EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
        EXPECT_FALSE(sheet.ctx.doc.is_modified());
    }
}

TEST(MoveAll, EmptyFieldsPushARecordOfNoMove)
{
    MoveSheet sheet;
    const auto box = sheet.add_box(2, 2, {"長男"});
    sheet.ctx.doc.clear_history();
    sheet.ctx.doc.clear_modified();
    sheet.move(QString(), QString());
    EXPECT_EQ(sheet.rect_of(box), cell(2, 2));
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, Value(ValueList{0, 0}));
    // A confirmed move of nothing still counts as a change.
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
}

TEST(MoveAll, EmptyChartAsksNothing)
{
    MoveSheet sheet;
    // No answer is queued, since the command has to end before it opens the dialog.
    sheet.ctx.commands.mov_all();
    EXPECT_TRUE(sheet.dialogs.shown().empty());
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
}

TEST(MoveAll, CancelMovesNothing)
{
    MoveSheet sheet;
    const auto box = sheet.add_box(2, 2, {"長男"});
    sheet.ctx.doc.clear_history();
    sheet.dialogs.answer_dialog_as<MoveDlg>([](MoveDlg &dialog) {
        dialog.entry1()->setText(QStringLiteral("1"));
        dialog.cancelbutton()->click();
        return dialog.QDialog::result();
    });
    sheet.ctx.commands.mov_all();
    EXPECT_EQ(sheet.rect_of(box), cell(2, 2));
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
}

/*
 * Takes a sheet size from the dialog's two text fields through to the document, the canvas, the
 * grid and the undo list. The first two tests work on ScrlRgnDlg itself, one for its range check
 * and one for its fields, focus handling and buttons. The others run scroll_region, which opens
 * the dialog itself, so the answer has to be queued before the command is called. Every test
 * builds its own sheet, 2000 by 2000 at the start, and no state passes between them.
 */
#include "edit/scrl_rgn_dlg.h"
#include "edit/sheet_size.h"
#include "edit_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

// U+301C is the wave dash. The fullwidth tilde U+FF5E looks much the same but compares unequal, so
// the escape shows which one the message must contain.
const QString size_error = QStringLiteral("1000\u301c9999までの半角数字");

// A chart object standing for items already drawn on the sheet.
class Drawn : public ChartObject
{
  public:
    explicit Drawn(int absid) : ChartObject(kinds::box) { this->absid = absid; }
    void setcoords() override {}
    Value snapshot() override { return Value(); }
    void redraw() override {}
    void move_by(double, double) override {}
};

struct SizedSheet : Sheet {
    // Answers the size dialog with the two texts and OK.
    void ask(const QString &width, const QString &height)
    {
        // The texts are captured by value because the answer is stored here and runs only once
        // scroll_region opens the dialog.
        dialogs.answer_dialog_as<ScrlRgnDlg>([width, height](ScrlRgnDlg &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("作業シートサイズの変更"));
            dialog.xentry()->setText(width);
            dialog.yentry()->setText(height);
            dialog.okbutton()->click();
            return dialog.QDialog::result();
        });
        scroll_region(ctx);
    }

    // A box reaching to (right, bottom), registered.
    void add_chart(double right, double bottom)
    {
        // The box is 80 wide and 150 high, measured back from its right and bottom edges, since
        // those edges are what limit the sheet size.
        const int cid = canvas.create_rectangle(right - 80, bottom - 150, right, bottom,
                                                {.outline = QStringLiteral("black"),
                                                 .width = 0,
                                                 .tags = QStringList{tags::kinbox, tags::box}});
        // The entry's id repeats the 1 given to Drawn. It is fixed, so a second call on one sheet
        // would register a duplicate id.
        ctx.doc.kinboxlist.push_back({std::make_shared<Drawn>(1), cid, 1});
    }

    // Every grid line lies beneath every chart item.
    bool grid_beneath_chart() const
    {
        bool chart_seen = false;
        // This relies on find_all listing items from the bottom up: grid, grid, box passes, while
        // grid, box, grid fails at the last item.
        for (const int id : canvas.find_all()) {
            const bool grid = canvas.gettags(id).contains(tags::gridline);
            if (grid && chart_seen)
                return false;
            chart_seen = chart_seen || !grid;
        }
        return true;
    }
};

} // namespace

TEST(ScrlRgnDlg, FieldChecks)
{
    Sheet sheet;
    ScrlRgnDlg dialog(sheet.ctx, nullptr, QStringLiteral("作業シートサイズの変更"));
    // 999 and 10000 lie just outside the range. 0999 has four digits but a leading zero, 1e3
    // equals 1000 but is not all digits, and the fullwidth digits are refused although they read
    // as 1000.
    for (const char *text : {"999", "10000", "0999", "1e3", " 1000", "１０００", "-1000"})
        EXPECT_FALSE(dialog.is_valid(QString::fromUtf8(text))) << text;
    // Both ends of the range count as valid, and so does an empty field, which asks for no change
    // in that direction.
    for (const char *text : {"1000", "9999", "2500", ""})
        EXPECT_TRUE(dialog.is_valid(QString::fromUtf8(text))) << text;

    // At OK: blanks around a number are dropped, an empty field gives 0.
    using Size = std::optional<std::pair<int, int>>;
    // One dialog serves all the calls, so a refused pair must also clear the size left by the
    // accepted call before it.
    const auto at_ok = [&](const char *width, const char *height) {
        dialog.xentry()->setText(QString::fromUtf8(width));
        dialog.yentry()->setText(QString::fromUtf8(height));
        dialog.okbutton()->click();
        return dialog.result_size();
    };
    EXPECT_EQ(at_ok("1000", "9999"), Size({1000, 9999}));
    EXPECT_EQ(at_ok(" 3000 ", ""), Size({3000, 0}));
    EXPECT_EQ(at_ok("  ", ""), Size({0, 0}));
    // Each bad text is tried in both fields beside a good 2000, so checking only one field would
    // not pass.
    for (const char *text : {"999", "10000", "0999", "1e3"}) {
        EXPECT_EQ(at_ok(text, "2000"), std::nullopt) << text;
        EXPECT_EQ(at_ok("2000", text), std::nullopt) << text;
    }
}

TEST(ScrlRgnDlg, DialogFieldsButtonsAndErrors)
{
    Sheet sheet;
    // Only the width is changed, and before the dialog is built, so 2400 and 2000 show which
    // dimension each field was filled from.
    sheet.ctx.doc.set_sheet_size(2400, sheet.ctx.doc.ymax());
    ScrlRgnDlg dialog(sheet.ctx, nullptr, QStringLiteral("作業シートサイズの変更"));
    EXPECT_EQ(dialog.xentry()->text(), QStringLiteral("2400"));
    EXPECT_EQ(dialog.yentry()->text(), QStringLiteral("2000"));
    // Qt turns autoDefault on for push buttons inside a dialog, and Return would then click one.
    // The Return check below depends on it being off.
    EXPECT_FALSE(dialog.okbutton()->isDefault());
    EXPECT_FALSE(dialog.okbutton()->autoDefault());
    EXPECT_FALSE(dialog.cancelbutton()->autoDefault());

    // Leaving a field by the user's move of the focus checks it.
    dialog.yentry()->setText(QStringLiteral("0999"));
    QFocusEvent tab_away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.yentry(), &tab_away);
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, QStringLiteral("error"));
    EXPECT_EQ(sheet.dialogs.shown()[0].title, QStringLiteral("入力エラー"));
    EXPECT_EQ(sheet.dialogs.shown()[0].text, size_error);
    // The focus going to another window does not.
    QFocusEvent window_away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // A message box that opens takes the focus with this same reason, so a check here could answer
    // one bad text with repeated errors.
    QApplication::sendEvent(dialog.yentry(), &window_away);
    EXPECT_EQ(sheet.dialogs.shown().size(), 1u);

    // Return is not bound.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The height still reads 0999, so if Return reached OK a second error would be shown.
    QApplication::sendEvent(&dialog, &enter);
    EXPECT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_FALSE(dialog.result_size().has_value());

    // The refused OK reports the error again and leaves the dialog's result at Rejected, the value
    // a QDialog starts with.
    dialog.okbutton()->click();
    EXPECT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.result_size().has_value());

    // The width field was never touched, so the accepted pair is its initial 2400 with 0 for the
    // emptied height.
    dialog.yentry()->setText(QString());
    dialog.okbutton()->click();
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
    EXPECT_EQ(dialog.result_size(), (std::pair<int, int>{2400, 0}));
}

TEST(SheetSize, EmptyChartTakesTheSizeAsked)
{
    SizedSheet sheet;
    sheet.ask(QStringLiteral("1000"), QStringLiteral("1000"));
    EXPECT_EQ(sheet.ctx.doc.xmax(), 1000);
    EXPECT_EQ(sheet.ctx.doc.ymax(), 1000);
    EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, 1000, 1000));
    // The upper lines are 230 apart starting at 50, and the next one, 1200, would fall outside the
    // sheet.
    EXPECT_EQ(grid_positions(sheet.canvas, tags::upper),
              (std::vector<int>{50, 280, 510, 740, 970}));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("column")), series(130, 140, 970));
    // Across: 5 upper lines and 4 row lines (200 to 890). Down: 7 left lines (50 to 890) and 7
    // column lines (130 to 970).
    EXPECT_EQ(sheet.canvas.find_withtag(tags::gridline).size(), 9 + 14);
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, QStringLiteral("CHGSHEETSIZE"));
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, QStringLiteral("ALL"));
    // The record holds the size before the change, width first, which is what the undo puts back.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, Value(ValueList{2000, 2000}));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
}

TEST(SheetSize, NeverSmallerThanTheChartAndUndoRestoresIt)
{
    SizedSheet sheet;
    sheet.add_chart(1305, 1890);
    sheet.ask(QStringLiteral("1000"), QStringLiteral("1000"));
    // The chart's edges override the request and are rounded up to a full hundred: 1305 gives 1400
    // and 1890 gives 1900.
    EXPECT_EQ(sheet.ctx.doc.xmax(), 1400);
    EXPECT_EQ(sheet.ctx.doc.ymax(), 1900);
    EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, 1400, 1900));
    EXPECT_TRUE(sheet.grid_beneath_chart());

    // Cleared so that the modified flag checked below can only come from the undo.
    sheet.ctx.doc.clear_modified();
    undo(sheet.ctx);
    EXPECT_EQ(sheet.ctx.doc.xmax(), 2000);
    EXPECT_EQ(sheet.ctx.doc.ymax(), 2000);
    EXPECT_EQ(sheet.canvas.scrollregion(), QRectF(0, 0, 2000, 2000));
    EXPECT_EQ(grid_positions(sheet.canvas, tags::left), series(50, 140, 1870));
    EXPECT_EQ(grid_positions(sheet.canvas, QStringLiteral("row")), series(200, 230, 1810));
    EXPECT_EQ(sheet.canvas.find_withtag(tags::gridline).size(), 45);
    EXPECT_TRUE(sheet.grid_beneath_chart());
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    // An undo past the state counted as saved leaves the chart modified.
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    // A flag left set would keep later size changes out of the undo list, as the last test shows.
    EXPECT_FALSE(sheet.ctx.doc.undo_flg);
    // The size dialog itself is the first entry, so the undo message is at index 1.
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].kind, QStringLiteral("info"));
    EXPECT_EQ(sheet.dialogs.shown()[1].title, QStringLiteral("Undo情報"));
    EXPECT_EQ(sheet.dialogs.shown()[1].text, QStringLiteral("シートサイズ変更を取り消しました。"));
}

TEST(SheetSize, ChartEdgeOnAHundredStays)
{
    SizedSheet sheet;
    sheet.add_chart(1300, 1500);
    sheet.ask(QStringLiteral("1000"), QStringLiteral("1000"));
    // An exact hundred must not be pushed on to the next one, so 1300 stays 1300 rather than
    // becoming 1400.
    EXPECT_EQ(sheet.ctx.doc.xmax(), 1300);
    EXPECT_EQ(sheet.ctx.doc.ymax(), 1500);
}

TEST(SheetSize, EmptyFieldKeepsThatDirection)
{
    SizedSheet sheet;
    // The dialog turns the empty height into 0, which must be read as "keep 2000" and not as a
    // size.
    sheet.ask(QStringLiteral("3000"), QString());
    EXPECT_EQ(sheet.ctx.doc.xmax(), 3000);
    EXPECT_EQ(sheet.ctx.doc.ymax(), 2000);
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(SheetSize, RequestsThatChangeNothingLeaveNoTrace)
{
    struct Case {
        QString width;
        QString height;
    };
    const Case cases[] = {{QString(), QString()},
                          {QStringLiteral("2000"), QStringLiteral("2000")},
                          {QStringLiteral("2000"), QString()}};
    for (const Case &c : cases) {
        SizedSheet sheet;
        // The id of one grid line is kept because redrawing would replace the items, and the old
        // id would then no longer exist.
        const int grid = sheet.canvas.find_withtag(tags::gridline).first();
        sheet.ask(c.width, c.height);
        EXPECT_EQ(sheet.ctx.doc.xmax(), 2000);
        EXPECT_EQ(sheet.ctx.doc.ymax(), 2000);
        EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
        EXPECT_FALSE(sheet.ctx.doc.is_modified());
        EXPECT_TRUE(sheet.canvas.exists(grid)) << "grid not redrawn";
    }
}

TEST(SheetSize, CancelAndRefusedInput)
{
    SizedSheet sheet;
    sheet.dialogs.answer_dialog_as<ScrlRgnDlg>([](ScrlRgnDlg &dialog) {
        dialog.xentry()->setText(QStringLiteral("1e3"));
        dialog.okbutton()->click();
        // A refused OK has to leave the dialog open, so that Cancel can still be pressed in the
        // same answer.
        EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
        dialog.cancelbutton()->click();
        return dialog.QDialog::result();
    });
    scroll_region(sheet.ctx);
    EXPECT_EQ(sheet.ctx.doc.xmax(), 2000);
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[1].text, size_error);
}

TEST(SheetSize, NoRecordWhileAnUndoRuns)
{
    SizedSheet sheet;
    // Set by hand to imitate a running undo: the size still changes, but recording it would add a
    // new step to the list being undone.
    sheet.ctx.doc.undo_flg = true;
    sheet.ask(QStringLiteral("3000"), QStringLiteral("3000"));
    EXPECT_EQ(sheet.ctx.doc.xmax(), 3000);
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
}

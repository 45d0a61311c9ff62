/*
 * Checks line styles at three levels: the text checks for dash and width, the dialog driven by its
 * own buttons, and the linestyle() command with its undo record. The command works on the line in
 * ctx.cur_insta, so a right press or an assignment has to set that first, and the answers for the
 * dialog and the colour chooser are queued before it runs. Undoing a style change puts a new
 * object under the same absid, so the line is looked up again afterwards instead of being read
 * through the old pointer.
 */
#include "chart/button_legibility.h"
#include "chart/line_sheet.h"
#include "chart/object_from_state.h"
#include "io/object_stream.h"

#include <QFocusEvent>
#include <QMenu>
#include <gtest/gtest.h>

namespace
{

// Answers the style dialog: types the dash and width texts, picks `colour`
// through the chooser unless it is empty, then OK.
void answer_style(LineSheet &sheet, const QString &dash, const QString &width,
                  const QString &colour)
{
    // The script runs when the dialog opens, after this function has returned, so it captures the
    // texts by value.
    sheet.dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([=](Setsuzoku_Style_dialog &d) {
        d.dash_entry()->setText(dash);
        d.width_entry()->setText(width);
        if (!colour.isEmpty())
            d.color_button()->click();
        d.ok_button()->click();
        // A refused entry leaves result empty, and the script then reports Rejected instead of an
        // OK that did not go through.
        return d.result ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // Queued on the same condition as the button press above, so that the answer has a chooser to
    // use it.
    if (!colour.isEmpty())
        sheet.dialogs.answer_color(colour);
}

} // namespace

TEST(LineStyleDialog, ChecksOfDashAndWidth)
{
    // Empty text passes and gives an empty dash list. The other good samples are pairs of single
    // digits from 1 to 9, so "3,10" fails on its two-digit number, "0,5" on the zero and "3" on
    // the missing blank count.
    for (const QString ok : {"", "3,5", "6,2,2,2", "1,9"})
        EXPECT_TRUE(dash_ptrn_ok(ok)) << ok.toStdString();
    // The check does not strip blanks, so " 3,5" fails here, while the dialog trims its dash field
    // before asking.
    for (const QString bad : {"35", "3,,5", "3,10", "0,5", "3,5,", " 3,5", "3"})
        EXPECT_FALSE(dash_ptrn_ok(bad)) << bad.toStdString();
    for (const QString ok : {"1", "9", "10", "99"})
        EXPECT_TRUE(line_width_ok(ok)) << ok.toStdString();
    // "07" and "1 " are refused for their form, although both could be read as a number in range.
    for (const QString bad : {"0", "100", "07", "", "-1", "1 "})
        EXPECT_FALSE(line_width_ok(bad)) << bad.toStdString();
}

TEST(LineStyleDialog, ALightColourStaysLegibleOnItsButton)
{
    LineSheet sheet;
    // White comes in through the constructor and the pale yellow through the chooser; the contrast
    // has to hold on both paths.
    Setsuzoku_Style_dialog d(sheet.view, "t", sheet.ctx, LineStyle{{}, 1, "white"}, false);
    EXPECT_EQ(d.color_button()->text(), "white");
    EXPECT_GE(legibility(d.color_button()).contrast, 4.5);
    sheet.dialogs.answer_color("#ffffcc");
    d.color_button()->click();
    EXPECT_GE(legibility(d.color_button()).contrast, 4.5);
}

TEST(LineStyleDialog, OpensWithTheValuesAndGivesTheResult)
{
    LineSheet sheet;
    {
        // The dialog is never executed: its buttons are pressed directly and the outcome is read
        // from result. OK without an edit still gives a result.
        Setsuzoku_Style_dialog d(sheet.view, "接続ラインスタイル編集", sheet.ctx,
                                 LineStyle{{}, 1, "black"}, false);
        EXPECT_EQ(d.windowTitle(), "接続ラインスタイル編集");
        EXPECT_EQ(d.dash_entry()->text(), "");
        EXPECT_EQ(d.width_entry()->text(), "1");
        EXPECT_EQ(d.color_button()->text(), "black");
        d.ok_button()->click();
        ASSERT_TRUE(d.result);
        EXPECT_TRUE(d.result->dash.isEmpty());
        EXPECT_EQ(d.result->width, 1);
        EXPECT_EQ(d.result->color, "black");
    }
    {
        Setsuzoku_Style_dialog d(sheet.view, "t", sheet.ctx, LineStyle{{6, 2}, 12, "#112233"},
                                 false);
        EXPECT_EQ(d.dash_entry()->text(), "6,2");
        EXPECT_EQ(d.width_entry()->text(), "12");
        // Blanks around the text are dropped on OK, so this gives {3, 5}.
        d.dash_entry()->setText(" 3,5 ");
        d.width_entry()->setText("2");
        // A cancelled chooser changes nothing.
        sheet.dialogs.answer_color("");
        d.color_button()->click();
        EXPECT_EQ(d.color_button()->text(), "#112233");
        sheet.dialogs.answer_color("#ff0000");
        d.color_button()->click();
        EXPECT_EQ(d.color_button()->text(), "#ff0000");
        d.ok_button()->click();
        ASSERT_TRUE(d.result);
        EXPECT_EQ(d.result->dash, (QList<int>{3, 5}));
        EXPECT_EQ(d.result->width, 2);
        EXPECT_EQ(d.result->color, "#ff0000");
    }
}

TEST(LineStyleDialog, RefusalsKeepTheDialogOpen)
{
    LineSheet sheet;
    Setsuzoku_Style_dialog d(sheet.view, "t", sheet.ctx, LineStyle{{}, 1, "black"}, false);
    d.width_entry()->setText("100");
    d.ok_button()->click();
    EXPECT_FALSE(d.result);
    // With the width put right, the second refusal can only come from the dash text.
    d.width_entry()->setText("2");
    d.dash_entry()->setText("3,10");
    d.ok_button()->click();
    EXPECT_FALSE(d.result);
    // One message for each refused OK. The size is asserted because the entries are indexed next.
    ASSERT_EQ(sheet.dialogs.shown().size(), 2u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "入力エラー");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "1〜99までの値を半角で入力してください");
    EXPECT_EQ(sheet.dialogs.shown()[1].text, "描画ドット数と空白ドット数を半角カンマ区切りで");

    // Leaving the emptied width field says so at once, with the other text.
    sheet.dialogs.clear_shown();
    // setText() moves no focus, so a FocusOut event plays the leaving. sendEvent() delivers it
    // before returning, and the message can be checked at once.
    d.width_entry()->setText("");
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(d.width_entry(), &leave);
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "1〜99までの値を半角入力");
    // An error box taking the focus is no leaving of the field.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // Qt gives this reason when the window itself becomes inactive. If it counted as leaving the
    // field, one message box could bring up the next.
    QApplication::sendEvent(d.width_entry(), &away);
    EXPECT_EQ(sheet.dialogs.shown().size(), 1u);
}

TEST(LineStyle, MenuEntryRestylesAndUndoPutsTheOldStyleBack)
{
    LineSheet sheet;
    sheet.box(1, 0);
    sheet.box(2, 0);
    auto line = sheet.join(1, 0, 2, 0, "fuhu");
    // Kept for comparison with the undo record, which has to hold the state from before the
    // change.
    const Value before = line->snapshot();
    sheet.ctx.doc.clear_modified();

    // The middle of the line between the two boxes. The press makes this line cur_insta, which
    // linestyle() works on.
    sheet.right_click(300, 110);
    ASSERT_EQ(sheet.ctx.cur_insta, line);
    sheet.menus.line_pop_menu->close();
    answer_style(sheet, "3,5", "3", "#ff0000");
    sheet.ctx.commands.linestyle();
    EXPECT_EQ(line->dash_ptrn, (QList<int>{3, 5}));
    EXPECT_EQ(line->line_width, 3);
    EXPECT_EQ(line->line_color, "#ff0000");
    const ItemOptions look = sheet.canvas.itemcget(line->lineid);
    EXPECT_EQ(look.fill, "#ff0000");
    EXPECT_EQ(look.width, 3);
    // The active width is one more than the line width, here 3 + 1.
    EXPECT_EQ(look.activewidth, 4);
    EXPECT_EQ(look.dash, (QList<int>{3, 5}));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    const UndoRecord &r = sheet.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "CHG");
    EXPECT_EQ(r.target, "LINE");
    EXPECT_EQ(r.instadmp, before);

    undo(sheet.ctx);
    auto rebuilt = std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(sheet.ctx, line->absid));
    ASSERT_NE(rebuilt, line);
    // Exactly one line item may be left; a second one would be the drawing of the replaced object.
    EXPECT_EQ(sheet.canvas.find_withtag("line"), QList<int>{rebuilt->lineid});
    EXPECT_EQ(sheet.canvas.itemcget(rebuilt->lineid).fill, "black");
    // 2 is the width that a "fuhu" line starts with.
    EXPECT_EQ(sheet.canvas.itemcget(rebuilt->lineid).width, 2);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.back().cid, rebuilt->lineid);
    // The rebuilt line takes presses again.
    sheet.ctx.set_mode(modes::Del);
    sheet.click(290, 110);
    EXPECT_TRUE(sheet.canvas.find_withtag("line").isEmpty());
}

TEST(LineStyle, CancelGivesTheLineItsColourBack)
{
    LineSheet sheet;
    sheet.box(1, 0);
    sheet.box(2, 0);
    auto line = sheet.join(1, 0, 2, 0, "fuhu");
    const std::size_t records = sheet.ctx.doc.undolist().size();
    // Capturing by reference works here because linestyle() runs the script before the test ends.
    // The line is light blue for as long as its dialog is open.
    sheet.dialogs.answer_dialog_as<Setsuzoku_Style_dialog>([&](Setsuzoku_Style_dialog &d) {
        EXPECT_EQ(sheet.canvas.itemcget(line->lineid).fill, "lightblue");
        d.color_button()->click();
        EXPECT_EQ(d.color_button()->text(), "#00ff00");
        d.cancel_button()->click();
        return int(QDialog::Rejected);
    });
    sheet.dialogs.answer_color("#00ff00");
    sheet.ctx.cur_insta = line;
    sheet.ctx.commands.linestyle();
    // The line's own colour has to come back, neither the light blue nor the green picked in the
    // dialog.
    EXPECT_EQ(sheet.canvas.itemcget(line->lineid).fill, "black");
    EXPECT_EQ(line->line_color, "black");
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), records);
}

TEST(LineStyle, AMarriageLineKeepsTheWidthTheUserGaveIt)
{
    LineSheet sheet;
    sheet.box(1, 0);
    sheet.box(2, 0);
    auto line = sheet.join(1, 0, 2, 0, "fuhu");
    sheet.ctx.cur_insta = line;
    // 4 differs from the starting width of 2, so a drawing that fell back to the default would
    // show.
    answer_style(sheet, "", "4", "");
    sheet.ctx.commands.linestyle();
    // This change keeps the width at 4, so its record holds a line that is already 4 wide. Undoing
    // the first change instead would bring back 2 and prove nothing.
    answer_style(sheet, "", "4", "#0000ff");
    sheet.ctx.commands.linestyle();

    // Undo of the later change draws the line from its snapshot.
    undo(sheet.ctx);
    auto rebuilt = std::dynamic_pointer_cast<Setsuzoku>(kinbox_insta(sheet.ctx, line->absid));
    EXPECT_EQ(rebuilt->line_width, 4);
    EXPECT_EQ(sheet.canvas.itemcget(rebuilt->lineid).width, 4);

    // So does reading it back from a chart file.
    const ReadResult back = read_object_stream(write_object_stream(rebuilt->snapshot()));
    ASSERT_TRUE(back.ok());
    // The old drawing goes before the loaded line takes over its list entry under the same absid.
    // The old object's frtoids can still be read for the last check.
    rebuilt->delete_item();
    auto loaded = std::dynamic_pointer_cast<Setsuzoku>(object_from_state(sheet.ctx, back.value));
    ASSERT_TRUE(loaded);
    sheet.ctx.doc.kinboxlist.replace(loaded->absid, loaded);
    loaded->redraw();
    EXPECT_EQ(sheet.canvas.itemcget(loaded->lineid).width, 4);
    EXPECT_EQ(loaded->frtoids, rebuilt->frtoids);
}

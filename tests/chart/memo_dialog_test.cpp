/*
 * Runs the memo text dialog and the memo style dialog as shown, active windows, because focus is
 * part of what is tested. Keys and focus changes go straight to the widgets, and settle() then
 * lets Qt work off pending events before the state is read. The two Open structs build a dialog
 * together with the context it needs; the one for styles also supplies scripted dialogs, whose log
 * gives the error count. Accepted input appears in the dialog's result, which stays empty after a
 * refusal or a cancel.
 */
#include "chart/button_legibility.h"
#include "chart/memo_dialog.h"
#include "chart/memo_font_size_dialog.h"
#include "state/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/xte_stand_in.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Showing, activating and focusing can depend on queued events, so these have to be processed
// before focusWidget() is relied on.
void settle()
{
    QApplication::processEvents();
}

// Sends both halves of a key stroke directly to the widget. The text matters as much as the key
// code: a text editor inserts the event's text, so a letter without it would type nothing.
void key(QWidget *target, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    settle();
}

void focus(QWidget *w)
{
    // With the Tab reason, the widget left behind sees an ordinary change of field, not a window
    // losing its activation.
    w->setFocus(Qt::TabFocusReason);
    settle();
}

struct OpenMemoDialog {
    // Members are destroyed in reverse order, so the context outlives the dialog that was given
    // it.
    AppContext ctx;
    std::unique_ptr<Memo_dialog> dialog;

    OpenMemoDialog(const QString &text, bool tate, bool xte = false)
    {
        // Set before the dialog is built, so that the flag is in place from the start.
        ctx.chkres.xte = xte;
        dialog =
            std::make_unique<Memo_dialog>(nullptr, QStringLiteral("メモ入力"), ctx, text, tate);
        dialog->show();
        dialog->activateWindow();
        settle();
    }
};

struct OpenStyleDialog {
    AppContext ctx;
    ScriptedDialogs dialogs;
    std::unique_ptr<MemoFontSize_dialog> dialog;

    OpenStyleDialog()
    {
        // The context points to the member beside it. Both are declared ahead of the dialog, so
        // they still exist while it is destroyed.
        ctx.dialogs = &dialogs;
        // The starting style is size 8, not bold, italic and black.
        dialog = std::make_unique<MemoFontSize_dialog>(
            nullptr, QStringLiteral("フォントサイズ・スタイル設定"), ctx,
            MemoStyle{8, 0, 1, QStringLiteral("black")});
        dialog->show();
        dialog->activateWindow();
        settle();
    }

    // The error boxes shown so far.
    int errors() const
    {
        int n = 0;
        for (const ScriptedDialogs::Shown &s : dialogs.shown()) {
            // The log also holds the colour choosers, so only entries of kind "error" count, and
            // their wording is checked on the way.
            if (s.kind == "error") {
                EXPECT_EQ(s.title, "入力エラー");
                EXPECT_EQ(s.text, "1〜99までの値を半角で入力してください");
                ++n;
            }
        }
        return n;
    }
};

} // namespace

TEST(MemoDialog, StartsFromTheMemoAndGivesTheTrimmedTextWithItsColumns)
{
    OpenMemoDialog open("前のメモ", false);
    Memo_dialog &d = *open.dialog;
    EXPECT_EQ(d.windowTitle(), "メモ入力");
    EXPECT_EQ(d.memo_text()->toPlainText(), "前のメモ");
    EXPECT_TRUE(d.yoko_button()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.memo_text());

    // The ideographic space in front and the line break behind both have to be trimmed off.
    d.memo_text()->setPlainText("\u3000メモ\n");
    d.tate_button()->setChecked(true);
    d.ok_button()->click();
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.result->text, "メモ");
    // The vertical form is one string for this single column, with a line break between its
    // characters.
    EXPECT_EQ(d.result->tatememo, QStringList{"メ\nモ"});
    EXPECT_TRUE(d.result->is_tate);
    // Only the ends are trimmed; the line break between the two characters stays.
    EXPECT_EQ(trim_memo_text("\t 一\n二 \u3000\n"), "一\n二");
}

TEST(MemoDialog, ReturnTypesALineBreakTabMovesOnEscapeCancels)
{
    OpenMemoDialog open("", true);
    Memo_dialog &d = *open.dialog;
    EXPECT_TRUE(d.tate_button()->isChecked());
    key(d.memo_text(), Qt::Key_A, "a");
    key(d.memo_text(), Qt::Key_Return, "\r");
    key(d.memo_text(), Qt::Key_B, "b");
    EXPECT_EQ(d.memo_text()->toPlainText(), "a\nb");
    EXPECT_TRUE(d.isVisible());
    // Tab hands the focus on without changing the text, so Escape is then sent to whichever widget
    // has the focus.
    key(d.memo_text(), Qt::Key_Tab, "\t");
    EXPECT_NE(QApplication::focusWidget(), d.memo_text());
    EXPECT_EQ(d.memo_text()->toPlainText(), "a\nb");
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.result);
}

TEST(MemoDialog, InputMethodIsSwitchedOncePerOpening)
{
    XteStandIn xte;
    {
        OpenMemoDialog open("", true, true);
        // Leaving the text and coming back would send the keys a second time if every focus
        // counted.
        focus(open.dialog->tate_button());
        focus(open.dialog->memo_text());
        EXPECT_EQ(xte.recorded(), switch_keys);
    }
    OpenMemoDialog again("", true, true);
    EXPECT_EQ(xte.recorded(), switch_keys.repeated(2));

    XteStandIn none;
    OpenMemoDialog without("", true, false);
    // The focus takes the same way as before, but with the flag off nothing may be sent.
    focus(without.dialog->tate_button());
    focus(without.dialog->memo_text());
    EXPECT_TRUE(none.recorded().isEmpty());
}

TEST(MemoStyleDialog, SizesOf1To99InHalfWidthDigitsOnly)
{
    // Full-width digits would pass a digit test that goes by Unicode, and "9\n" would pass a
    // regular expression that ends in a plain $.
    for (const char *bad : {"0", "100", "08", "１２", "", " 12", "1a", "9\n"})
        EXPECT_FALSE(memo_size_ok(bad)) << bad;
    for (const char *good : {"1", "9", "10", "99"})
        EXPECT_TRUE(memo_size_ok(good)) << good;
}

TEST(MemoStyleDialog, LeavingABadSizeComplainsAndOkTrimsIt)
{
    OpenStyleDialog open;
    MemoFontSize_dialog &d = *open.dialog;
    EXPECT_EQ(d.size_entry()->text(), "8");
    EXPECT_FALSE(d.bold_box()->isChecked());
    EXPECT_TRUE(d.italic_box()->isChecked());
    EXPECT_EQ(d.color_button()->text(), "black");
    EXPECT_EQ(QApplication::focusWidget(), d.size_entry());

    d.size_entry()->setText(" 12");
    // Leaving the field checks the text untrimmed, so " 12" gives an error and the focus comes
    // back.
    focus(d.bold_box());
    EXPECT_EQ(open.errors(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.size_entry());

    // OK trims first and accepts 12. click() moves no focus, so leaving the field adds no second
    // error.
    d.ok_button()->click();
    ASSERT_TRUE(d.result);
    EXPECT_EQ(*d.result, (MemoStyle{12, 0, 1, "black"}));
    EXPECT_EQ(open.errors(), 1);
}

TEST(MemoStyleDialog, OkWithABadSizeStaysOpenAndCancelGivesNothing)
{
    OpenStyleDialog open;
    MemoFontSize_dialog &d = *open.dialog;
    d.size_entry()->setText("100");
    d.ok_button()->click();
    EXPECT_EQ(open.errors(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.result);
    // Cancel closes the dialog without complaining about the size that is still bad.
    d.cancel_button()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.result);
    EXPECT_EQ(open.errors(), 1);
}

TEST(MemoStyleDialog, ALightColourStaysLegibleOnItsButton)
{
    OpenStyleDialog open;
    MemoFontSize_dialog &d = *open.dialog;
    open.dialogs.answer_color("#ffffcc");
    d.color_button()->click();
    EXPECT_EQ(d.color_button()->text(), "#ffffcc");
    EXPECT_GE(legibility(d.color_button()).contrast, 4.5);
}

TEST(MemoStyleDialog, TheColourComesFromTheChooserAndStaysOnCancel)
{
    OpenStyleDialog open;
    MemoFontSize_dialog &d = *open.dialog;
    open.dialogs.answer_color("#123456");
    d.color_button()->click();
    EXPECT_EQ(d.color_button()->text(), "#123456");
    // An empty answer stands for a cancelled chooser.
    open.dialogs.answer_color("");
    d.color_button()->click();
    EXPECT_EQ(d.color(), "#123456");
    ASSERT_EQ(open.dialogs.shown().size(), 2u);
    EXPECT_EQ(open.dialogs.shown()[0].title, "メモ：カラー選択");
    // The second chooser was opened with the colour picked in the first.
    EXPECT_EQ(open.dialogs.shown()[1].text, "#123456");
    d.bold_box()->setChecked(true);
    d.ok_button()->click();
    EXPECT_EQ(*d.result, (MemoStyle{8, 1, 1, "#123456"}));
}

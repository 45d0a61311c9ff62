/*
 * Drives the dialog for a box's five texts as a user would, with focus changes, key events and
 * button clicks, and checks what it shows and what it hands back. OpenDialog builds a context and
 * a visible dialog from start texts; a test then acts on the fields and usually ends with
 * confirm(), which clicks OK and returns the result. That result carries the texts as stored and
 * their vertical forms for drawing. XteStandIn takes the place of the external input method
 * switcher and records the calls, so it has to exist before the dialog opens.
 */
#include "chart/kinbox_dialog.h"
#include "state/app_context.h"
#include "support/xte_stand_in.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

struct OpenDialog {
    // Declared before dialog, so that it is built first and destroyed last: the dialog is
    // constructed from it and goes away before it.
    AppContext ctx;
    std::unique_ptr<Kinbox_dialog> dialog;

    explicit OpenDialog(const PersonTexts &start, bool xte = false)
    {
        // Set before the dialog is built and shown, because showing it already gives the first
        // field the focus, which can switch the input method.
        ctx.chkres.xte = xte;
        dialog = std::make_unique<Kinbox_dialog>(nullptr, QStringLiteral("相続人属性の編集"), ctx,
                                                 start);
        dialog->show();
        // QApplication::focusWidget() reports a widget of the active window, so the focus checks
        // need the window activated and the pending events handled first.
        dialog->activateWindow();
        QApplication::processEvents();
    }

    void focus(QWidget *field)
    {
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    static void key(QWidget *target, int key, const QString &text = {})
    {
        // sendEvent delivers at once and does not take ownership, so the events can live on the
        // stack. A key the target ignores travels on to its parents, which is how Escape in a
        // field reaches the dialog.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }

    KinboxDialogResult confirm()
    {
        dialog->ok_button()->click();
        // The qualified name is needed because the dialog's own member result hides
        // QDialog::result(). The member stays empty unless the dialog was confirmed, and the
        // fallback below lets a failing test run on instead of reading an empty optional.
        EXPECT_EQ(dialog->QDialog::result(), int(QDialog::Accepted));
        return dialog->result.value_or(KinboxDialogResult{});
    }
};

} // namespace

TEST(KinboxDialogTest, ShowsTheFiveTextsInTheirRows)
{
    OpenDialog open({"長男", "山田\n太郎", "昭和5", "平成2年", "東京都"});
    Kinbox_dialog &d = *open.dialog;
    EXPECT_EQ(d.windowTitle(), "相続人属性の編集");
    EXPECT_EQ(d.zoku_entry()->text(), "長男");
    EXPECT_EQ(d.name_text()->toPlainText(), "山田\n太郎");
    EXPECT_EQ(d.birth_entry()->text(), "昭和5");
    EXPECT_EQ(d.die_entry()->text(), "平成2年");
    EXPECT_EQ(d.addr_text()->toPlainText(), "東京都");
    EXPECT_EQ(QApplication::focusWidget(), d.zoku_entry());
    EXPECT_EQ(d.ok_button()->text(), "OK");
    EXPECT_EQ(d.cancel_button()->text(), "Cancel");

    auto *grid = static_cast<QGridLayout *>(d.layout());
    // The grid cell holding a widget, directly or in the layout around it.
    auto place = [grid](QWidget *w) {
        // indexOf gives -1 for a widget that is not a direct item of the grid. The loop then looks
        // through the nested layouts and stops as soon as one of them holds the widget.
        int index = grid->indexOf(w);
        for (int i = 0; index < 0 && i < grid->count(); ++i) {
            if (QLayout *inner = grid->itemAt(i)->layout(); inner && inner->indexOf(w) >= 0)
                index = i;
        }
        int row, col, rows, cols;
        grid->getItemPosition(index, &row, &col, &rows, &cols);
        return std::vector<int>{row, col, rows, cols};
    };
    // The four numbers are row, column, row span and column span. The name starts in row 1 and
    // spans 3, so the birth date follows in row 4; the address takes rows 6 to 8.
    EXPECT_EQ(place(d.zoku_entry()), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(place(d.name_text()), (std::vector<int>{1, 1, 3, 2}));
    EXPECT_EQ(place(d.birth_entry()), (std::vector<int>{4, 1, 1, 2}));
    EXPECT_EQ(place(d.die_entry()), (std::vector<int>{5, 1, 1, 2}));
    EXPECT_EQ(place(d.addr_text()), (std::vector<int>{6, 1, 3, 2}));
    std::map<QString, std::vector<int>> labels;
    for (QLabel *label : d.findChildren<QLabel *>())
        labels[label->text()] = place(label);
    EXPECT_EQ(labels, (std::map<QString, std::vector<int>>{{"続\u3000\u3000柄", {0, 0, 1, 1}},
                                                           {"氏\u3000\u3000名", {1, 0, 3, 1}},
                                                           {"生年月日", {4, 0, 1, 1}},
                                                           {"死亡年月日", {5, 0, 1, 1}},
                                                           {"住\u3000\u3000所", {6, 0, 3, 1}}}));
    // The one-line entries keep 2 pixels around them, the text fields none.
    const QRect zoku = d.zoku_entry()->geometry(), name = d.name_text()->geometry(),
                birth = d.birth_entry()->geometry(), die = d.die_entry()->geometry(),
                addr = d.addr_text()->geometry();
    // QRect::bottom() is top + height - 1, hence the extra 1 in these gaps. An entry next to a
    // text field gives 2 + 0 = 2, two entries next to each other give 2 + 2 = 4.
    EXPECT_EQ(name.top() - zoku.bottom() - 1, 2);
    EXPECT_EQ(birth.top() - name.bottom() - 1, 2);
    EXPECT_EQ(die.top() - birth.bottom() - 1, 4);
    EXPECT_EQ(addr.top() - die.bottom() - 1, 2);
    // The right edge of the widest label marks where the field column begins.
    int label_right = 0;
    for (QLabel *label : d.findChildren<QLabel *>())
        label_right = std::max(label_right, label->geometry().right());
    EXPECT_EQ(name.left() - label_right - 1, 0);
    EXPECT_EQ(birth.left() - label_right - 1, 2);
    EXPECT_EQ(d.name_text()->font().family(), QFont("IPA明朝").family());
    EXPECT_EQ(d.name_text()->font().pointSize(), 12);
}

TEST(KinboxDialogTest, TabMovesOnReturnNeverConfirmsEscapeCancels)
{
    OpenDialog open({"", "", "", "", ""});
    Kinbox_dialog &d = *open.dialog;
    open.focus(d.name_text());
    OpenDialog::key(d.name_text(), Qt::Key_A, "a");
    OpenDialog::key(d.name_text(), Qt::Key_Return, "\r");
    OpenDialog::key(d.name_text(), Qt::Key_B, "b");
    EXPECT_EQ(d.name_text()->toPlainText(), "a\nb");
    OpenDialog::key(d.name_text(), Qt::Key_Tab, "\t");
    EXPECT_EQ(QApplication::focusWidget(), d.birth_entry());
    EXPECT_EQ(d.name_text()->toPlainText(), "a\nb");

    open.focus(d.addr_text());
    OpenDialog::key(d.addr_text(), Qt::Key_Tab, "\t");
    EXPECT_EQ(QApplication::focusWidget(), d.ok_button());

    // Return is tried on a one-line entry and on the OK button itself, two places where a dialog
    // would commonly take it as a confirmation.
    for (QWidget *w :
         {static_cast<QWidget *>(d.zoku_entry()), static_cast<QWidget *>(d.ok_button())}) {
        open.focus(w);
        OpenDialog::key(w, Qt::Key_Return, "\r");
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.result);
    }
    open.focus(d.die_entry());
    OpenDialog::key(d.die_entry(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.QDialog::result(), int(QDialog::Rejected));
    EXPECT_FALSE(d.result);
}

TEST(KinboxDialogTest, ResultHoldsTheTextsAndTheirVerticalForms)
{
    {
        OpenDialog open({"", "", "", "", ""});
        const KinboxDialogResult r = open.confirm();
        EXPECT_EQ(r.texts, PersonTexts{});
        EXPECT_EQ(r.tate_zoku, "");
        // Empty text still yields one column holding an empty string, not an empty list.
        EXPECT_EQ(r.tate_name, QStringList{""});
        EXPECT_EQ(r.tate_birth, "");
        EXPECT_EQ(r.tate_die, "");
        EXPECT_EQ(r.tate_addr, QStringList{""});
    }
    // One-line entries keep their outer blanks in the stored text, while the text fields lose
    // theirs, including the ideographic space and the last line break. The vertical forms drop the
    // blanks in both cases, and the hyphen in 1-2 becomes a full-width one.
    OpenDialog open({" 長男 ", "\u3000山田\n太郎\n", " 昭和5年 ", "", "東京都\n千代田区1-2\n"});
    const KinboxDialogResult r = open.confirm();
    EXPECT_EQ(r.texts,
              (PersonTexts{" 長男 ", "山田\n太郎", " 昭和5年 ", "", "東京都\n千代田区1-2"}));
    EXPECT_EQ(r.tate_zoku, "長\n男");
    EXPECT_EQ(r.tate_name, QStringList({"山\n田", "太\n郎"}));
    EXPECT_EQ(r.tate_birth, "昭\n和\n5\n年");
    EXPECT_EQ(r.tate_addr, QStringList({"東\n京\n都", "千\n代\n田\n区\n1\n－\n2"}));
}

TEST(KinboxDialogTest, InputMethodIsSwitchedOncePerFieldThroughXte)
{
    XteStandIn xte;
    OpenDialog open({"", "", "", "", ""}, true);
    Kinbox_dialog &d = *open.dialog;
    const std::vector<QWidget *> fields{d.zoku_entry(), d.name_text(), d.birth_entry(),
                                        d.die_entry(), d.addr_text()};
    for (QWidget *field : fields)
        open.focus(field);
    open.focus(d.zoku_entry());
    open.focus(d.addr_text());
    // Opening focuses the first field and the loop reaches the other four, which makes five
    // switches. Going back to the first and last fields adds none.
    EXPECT_EQ(xte.recorded(), switch_keys.repeated(5));

    // Each opening starts afresh.
    OpenDialog again({"", "", "", "", ""}, true);
    again.focus(again.dialog->name_text());
    // Five from the first dialog, one for the first field of the new dialog and one for its name
    // field.
    EXPECT_EQ(xte.recorded(), switch_keys.repeated(7));
}

TEST(KinboxDialogTest, WithoutXteNothingIsStarted)
{
    XteStandIn xte;
    OpenDialog open({"", "", "", "", ""}, false);
    open.focus(open.dialog->name_text());
    open.focus(open.dialog->addr_text());
    EXPECT_TRUE(xte.recorded().isEmpty());

    // Reported present but missing from the search path: the dialog works on.
    XteStandIn missing(false);
    OpenDialog broken({"長男", "", "", "", ""}, true);
    broken.focus(broken.dialog->name_text());
    EXPECT_EQ(broken.confirm().texts.zoku, "長男");
}

// The buttons beside the dates rewrite both of them, and OK stores what the
// fields show; the rest of the texts is left alone.
TEST(KinboxDialogTest, KanjiNumeralButtonsRewriteBothDates)
{
    // The birth date has full-width digits and the other date ASCII ones; both must be read.
    // Converting back gives ASCII digits, so the full-width form does not return.
    OpenDialog open({"長男", "山田\n太郎", "昭和１０年５月３日", "令和6年12月31日", "東京都1-2"});
    open.focus(open.dialog->die_entry());
    open.dialog->kansuji_button()->click();
    EXPECT_EQ(open.dialog->birth_entry()->text(), "昭和十年五月三日");
    EXPECT_EQ(open.dialog->die_entry()->text(), "令和六年十二月三十一日");
    // The click leaves the focus where it was.
    EXPECT_TRUE(open.dialog->die_entry()->hasFocus());
    open.dialog->sanyosuji_button()->click();
    EXPECT_EQ(open.dialog->birth_entry()->text(), "昭和10年5月3日");
    EXPECT_EQ(open.dialog->die_entry()->text(), "令和6年12月31日");
    open.dialog->kansuji_button()->click();
    const KinboxDialogResult r = open.confirm();
    EXPECT_EQ(r.texts, (PersonTexts{"長男", "山田\n太郎", "昭和十年五月三日",
                                    "令和六年十二月三十一日", "東京都1-2"}));
    EXPECT_EQ(r.tate_birth, "昭\n和\n十\n年\n五\n月\n三\n日");
    EXPECT_EQ(r.tate_die.split('\n').size(), 11);
}

// With the setting on, OK writes the dates in kanji numerals.
TEST(KinboxDialogTest, SettingConvertsTheDatesOnOk)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        OpenDialog open({"妻", "山田花子", "平成1年1月8日", "", ""});
        // Changed while the dialog is already open, so the value has to be read when OK is
        // clicked, not when the dialog is built.
        open.ctx.kinboxdic.mutable_dict().set(Value("kansuji_on_ok"), on);
        const KinboxDialogResult r = open.confirm();
        // Year 1 becomes 元, the name of an era's first year, whereas month 1 becomes the plain
        // numeral 一.
        EXPECT_EQ(r.texts.birth, on ? "平成元年一月八日" : "平成1年1月8日");
        EXPECT_EQ(r.tate_birth,
                  on ? "平\n成\n元\n年\n一\n月\n八\n日" : "平\n成\n1\n年\n1\n月\n8\n日");
    }
}

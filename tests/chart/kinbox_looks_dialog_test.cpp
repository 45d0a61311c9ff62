#include "chart/button_legibility.h"
#include "chart/kinbox_looks_dialog.h"
#include "chart/kinbox_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace
{

// A sheet whose looks dialog starts from the initial style record.
struct LooksSheet : KinboxSheet {
    // This comes from the initial record and not from the document's default styles, so a test can
    // change the defaults and still tell the two sources apart.
    const BoxStyle start = BoxStyle::from_record(box_init_style());
};

// The first five values double as indexes for size_entry, so they must stay first and in this
// order.
enum class Field {
    size0,
    size1,
    size2,
    size3,
    size4,
    outline_width,
    diag_width,
    outline_dash,
    diag_dash
};

QLineEdit *entry_of(KinboxLooks_dialog &d, Field field)
{
    switch (field) {
    case Field::outline_width:
        return d.outline_width_entry();
    case Field::diag_width:
        return d.diag_width_entry();
    case Field::outline_dash:
        return d.outline_dash_entry();
    case Field::diag_dash:
        return d.diag_dash_entry();
    // The size fields end up here, and their enum value 0 to 4 is the index.
    default:
        return d.size_entry(int(field));
    }
}

// A row with both messages empty describes an accepted input, so the same table covers both
// outcomes.
struct Refused {
    Field field;
    QString text;
    QString on_leave; // message when the field is left; empty when accepted there
    QString on_ok;    // message at OK; empty when accepted there
};

} // namespace

TEST(LooksDialog, RefusedInputsAndTheirMessages)
{
    // The wording is spelled out here instead of being taken from looks_check, so a changed
    // message makes the test fail. Number fields have one text for leaving and another for OK,
    // while dash patterns use the same text for both.
    const QString left = QStringLiteral("1〜99までの値を半角で");
    const QString ok = QStringLiteral("1〜99までの半角数字");
    const QString dash = QStringLiteral("描画ドット数と空白ドット数を半角カンマ区切りで");
    const Refused cases[] = {
        {Field::size0, "0", left, ok},
        {Field::size1, "100", left, ok},
        {Field::size2, "", left, ok},
        {Field::size3, "１２", left, ok}, // full-width digits
        {Field::size4, "1a", left, ok},
        {Field::size4, "08", left, ok},
        {Field::size1, " 12", left, ""}, // blanks count when leaving, not at OK
        {Field::outline_width, "0", left, ok},
        {Field::outline_width, "", left, ok},
        {Field::diag_width, "100", left, ok},
        {Field::outline_dash, "3", dash, dash},
        {Field::outline_dash, "3, 5", dash, dash},
        {Field::outline_dash, "10,5", dash, dash},
        {Field::diag_dash, "0,5", dash, dash},
        {Field::diag_dash, "3,5,", dash, dash},
        {Field::diag_dash, ",3,5", dash, dash},
        {Field::outline_dash, " 3,5 ", dash, ""},
        {Field::outline_dash, "3,5", "", ""},
        {Field::diag_dash, "1,2,3", "", ""},
        {Field::diag_dash, "", "", ""},
        {Field::size0, "99", "", ""},
        {Field::size0, "1", "", ""},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(QString("field %1 text '%2'").arg(int(c.field)).arg(c.text).toStdString());
        // Every case gets its own sheet and dialog, so no message, result or focus carries over
        // from the row before.
        LooksSheet sheet;
        KinboxLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);
        QLineEdit *entry = entry_of(dialog, c.field);
        entry->setText(c.text);
        // The focus is first put on another field, because a new dialog already has it on
        // size_entry(0) and the jump there after a refusal could not be seen. field_left is then
        // called directly, which keeps the check independent of real focus events.
        dialog.outline_width_entry()->setFocus();
        dialog.field_left(entry);
        if (c.on_leave.isEmpty()) {
            EXPECT_TRUE(sheet.dialogs.shown().empty());
        } else {
            // This must stop the test when it fails, since the next lines read element 0.
            ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
            EXPECT_EQ(sheet.dialogs.shown()[0].kind, "error");
            EXPECT_EQ(sheet.dialogs.shown()[0].title, "入力エラー");
            EXPECT_EQ(sheet.dialogs.shown()[0].text, c.on_leave);
            // A refusal sends the focus to the first size field, whichever field was refused.
            EXPECT_EQ(dialog.focusWidget(), dialog.size_entry(0));
        }
        EXPECT_EQ(entry->text(), c.text); // the field keeps what was typed

        // The message from leaving the field is dropped so that the one from OK is counted alone.
        // The focus is moved away again for the same reason as before.
        sheet.dialogs.clear_shown();
        dialog.outline_width_entry()->setFocus();
        dialog.ok();
        if (c.on_ok.isEmpty()) {
            EXPECT_TRUE(sheet.dialogs.shown().empty());
            // OK judges all fields, so this also relies on the untouched ones holding valid start
            // values.
            EXPECT_TRUE(dialog.result);
        } else {
            ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
            EXPECT_EQ(sheet.dialogs.shown()[0].text, c.on_ok);
            EXPECT_FALSE(dialog.result);
            EXPECT_EQ(dialog.focusWidget(), dialog.size_entry(0));
        }
    }
}

TEST(LooksDialog, OkReportsTheFirstFailureInFieldOrder)
{
    // After the five sizes, widths and dash patterns alternate. The lone "3" is a dash pattern
    // without a blank count, which makes it the one failure here.
    LooksFields f{{"10", "12", "10", "10", "8"}, "1", "3", "1", ""};
    EXPECT_EQ(looks_check::validate(f), looks_check::dash);
    f.diag_width = "0"; // numbers are checked before dash patterns
    // The dash pattern is still wrong at this point, so two failures compete and the number
    // message wins.
    EXPECT_EQ(looks_check::validate(f), looks_check::number_ok);
    f = {{"10", "12", "10", "10", "8"}, "1", "", "1", " 2,4 "};
    EXPECT_EQ(looks_check::validate(f), QString());
    // Outer blanks are trimmed before parsing, in line with validate accepting the same text just
    // above.
    EXPECT_EQ(looks_check::dash_pattern(" 2,4 "), (QList<int>{2, 4}));
    EXPECT_EQ(looks_check::dash_pattern(""), QList<int>{});
    // An unusable width gives 1 instead of an error, so refusing bad input is left to validate.
    EXPECT_EQ(looks_check::width_value(""), 1);
    EXPECT_EQ(looks_check::width_value("0"), 1);
    EXPECT_EQ(looks_check::width_value("7"), 7);
}

TEST(LooksDialog, LeavingAFieldByTabChecksIt)
{
    LooksSheet sheet;
    KinboxLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);
    dialog.size_entry(2)->setText("0");
    // Both events are FocusOut and differ just in their reason. The check has to ignore focus
    // changes made by the program, otherwise moving the focus from code would raise messages.
    QFocusEvent by_program(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(dialog.size_entry(2), &by_program);
    EXPECT_TRUE(sheet.dialogs.shown().empty());
    QFocusEvent by_tab(QEvent::FocusOut, Qt::TabFocusReason);
    // sendEvent delivers before it returns, so the message can be read on the next line.
    QApplication::sendEvent(dialog.size_entry(2), &by_tab);
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].text, looks_check::number_left);
}

TEST(LooksDialog, ResultHoldsEveryFieldWithItsColour)
{
    LooksSheet sheet;
    KinboxLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);
    EXPECT_EQ(dialog.size_entry(1)->text(), "12");
    EXPECT_EQ(dialog.size_entry(4)->text(), "8");
    // The colour buttons are numbered 0 to 4 for the texts, 5 for the outline, 6 for the
    // background and 7 for the diagonals, and each shows its colour as its text. The label must
    // therefore stay readable on any colour, which the contrast limit below checks.
    EXPECT_EQ(dialog.color_button(6)->text(), "#E4E4E4");
    for (int i = 0; i < 8; ++i)
        EXPECT_GE(legibility(dialog.color_button(i)).contrast, 4.5) << i;
    EXPECT_EQ(dialog.diag_kind()->checkedId(), 0);
    EXPECT_EQ(dialog.focusWidget(), dialog.size_entry(0));

    // setText does not count as leaving the field, so the blanks are judged by the OK rules and "
    // 20 " ends up as 20.
    dialog.size_entry(1)->setText(" 20 ");
    dialog.bold_check(1)->setChecked(true);
    dialog.italic_check(4)->setChecked(true);
    dialog.outline_width_entry()->setText("3");
    dialog.outline_dash_entry()->setText("4,2");
    // The button ids are the stored kinds, so button 3 gives diag_kind 3 in the result.
    dialog.diag_kind()->button(3)->click();
    dialog.diag_width_entry()->setText("2");
    dialog.diag_dash_entry()->setText("1,1");
    sheet.dialogs.answer_color("#ff0000");
    dialog.color_button(1)->click();
    sheet.dialogs.answer_color("#00ff00");
    dialog.color_button(6)->click();
    sheet.dialogs.answer_color(""); // a cancelled chooser changes nothing
    dialog.color_button(7)->click();
    EXPECT_EQ(dialog.color_button(1)->text(), "#ff0000");
    dialog.ok_button()->click();

    BoxStyle expected;
    expected.texts = {BoxTextStyle{10, 0, 0, "black"}, BoxTextStyle{20, 1, 0, "#ff0000"},
                      BoxTextStyle{10, 0, 0, "black"}, BoxTextStyle{10, 0, 0, "black"},
                      BoxTextStyle{8, 0, 1, "black"}};
    expected.outline_dash = {4, 2};
    expected.outline_width = 3;
    expected.outline_color = "black";
    expected.bg_color = "#00ff00";
    expected.diag_kind = 3;
    expected.diag_width = 2;
    expected.diag_dash = {1, 1};
    expected.diag_color = "black";
    EXPECT_EQ(dialog.result, expected);
    std::vector<QString> titles;
    for (const auto &shown : sheet.dialogs.shown())
        titles.push_back(shown.title);
    EXPECT_EQ(titles,
              (std::vector<QString>{"氏名：カラー選択", "背景：カラー選択", "斜線：カラー選択"}));
}

TEST(LooksDialog, ResetButtonsFillTheFieldsAndEachColourButtonKeepsItsRow)
{
    LooksSheet sheet;
    ValueList defaults = box_init_style().items();
    // Slot 4 is the address text as size, bold and italic. Slot 6 holds the seven colours in
    // button order, and its "navy" stands at the address index, so a button tied to the wrong row
    // would show "red".
    defaults[4] = ValueList{9, 1, 1};
    defaults[6] = ValueList{"red", "red", "red", "red", "navy", "red", "white"};
    defaults[7] = ValueList{2, 4, ValueList{2, 2}, "blue"};
    sheet.ctx.doc.default_box_styles = defaults;
    // The dialog starts from the initial record and not from the changed defaults, so filling in
    // the defaults has a visible effect.
    KinboxLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);

    dialog.init_default_style();
    EXPECT_EQ(dialog.size_entry(4)->text(), "9");
    EXPECT_TRUE(dialog.bold_check(4)->isChecked());
    EXPECT_EQ(dialog.diag_kind()->checkedId(), 2);
    EXPECT_EQ(dialog.diag_dash_entry()->text(), "2,2");
    EXPECT_EQ(dialog.color_button(4)->text(), "navy");
    EXPECT_GE(legibility(dialog.color_button(6)).contrast, 4.5);
    sheet.dialogs.answer_color("#123456");
    // The pick must reach the address row alone: its title names the address, and colour 0 keeps
    // its "red".
    dialog.color_button(4)->click();
    EXPECT_EQ(sheet.dialogs.shown().back().title, "住所：カラー選択");
    EXPECT_EQ(dialog.color(4), "#123456");
    EXPECT_EQ(dialog.color(0), "red");

    dialog.init_button()->click();
    EXPECT_EQ(dialog.size_entry(4)->text(), "8");
    EXPECT_FALSE(dialog.bold_check(4)->isChecked());
    EXPECT_EQ(dialog.diag_kind()->checkedId(), 0);
    EXPECT_EQ(dialog.color(4), "black");
    sheet.dialogs.answer_color("#abcdef");
    // Choosing a colour after a refill checks that the refill has not changed which row the button
    // serves.
    dialog.color_button(4)->click();
    EXPECT_EQ(sheet.dialogs.shown().back().title, "住所：カラー選択");
    dialog.default_button()->click();
    // Filling in the defaults replaces the colour just picked, so "#abcdef" is gone.
    EXPECT_EQ(dialog.color(4), "navy");
    dialog.ok_button()->click();
    ASSERT_TRUE(dialog.result);
    EXPECT_EQ(dialog.result->texts[BoxStyle::addr], (BoxTextStyle{9, 1, 1, "navy"}));
    // The outline's dash and width were left alone in the changed record, so they keep their
    // initial values.
    EXPECT_TRUE(dialog.result->outline_dash.isEmpty());
    EXPECT_EQ(dialog.result->outline_width, 1);
    EXPECT_EQ(dialog.result->outline_color, "red");
    EXPECT_EQ(dialog.result->bg_color, "white");
}

TEST(LooksDialog, SetToDefaultStandsAfterCancelWithItsOwnRecord)
{
    LooksSheet sheet;
    // This has to be a copy, because it is compared after the document's own record has been
    // replaced.
    const Value before = sheet.ctx.doc.default_box_styles;
    KinboxLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);
    dialog.size_entry(0)->setText("14");
    dialog.diag_kind()->button(1)->click();
    sheet.dialogs.answer_color("#0000ff");
    dialog.color_button(5)->click();

    // A refused field stops it: nothing changes.
    dialog.diag_dash_entry()->setText("3");
    dialog.setto_default_button()->click();
    EXPECT_EQ(sheet.ctx.doc.default_box_styles, before);
    // A refused attempt must leave no undo record either, so that one undo step matches one real
    // change.
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_EQ(sheet.dialogs.shown().back().text, looks_check::dash);

    dialog.diag_dash_entry()->setText("");
    dialog.setto_default_button()->click();
    EXPECT_EQ(sheet.dialogs.shown().back().title, "スタイルの既定値");
    EXPECT_EQ(sheet.dialogs.shown().back().text, "Boxスタイルの既定値を変更しました。");
    // Cancel discards the result, but the default record was already written by the button before
    // it and stays.
    dialog.cancel_button()->click();
    EXPECT_FALSE(dialog.result);

    const Value &now = sheet.ctx.doc.default_box_styles;
    EXPECT_EQ(now[0], Value(ValueList{14, 0, 0}));
    // Slot 6, index 5 is the outline colour, matching colour button 5 clicked above.
    EXPECT_EQ(now[6][5], Value("#0000ff"));
    EXPECT_EQ(now[7], Value(ValueList{1, 1, ValueList{}, "black"}));
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, "CHGBOXDEF");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, "ALL");
    // The undo record keeps the whole former record and not just the changed slots, so undoing can
    // put it back in one piece.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, before);
}

TEST(LooksDialog, DefaultRecordDialogHasNoSetToDefaultButton)
{
    LooksSheet sheet;
    KinboxDefaultLooks_dialog dialog(nullptr, "t", sheet.ctx, sheet.start);
    // The accessor returns null in this dialog, so callers have to test it before use. The search
    // by button text below makes sure that no such button exists under another name.
    EXPECT_EQ(dialog.setto_default_button(), nullptr);
    EXPECT_NE(dialog.default_button(), nullptr);
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        EXPECT_NE(button->text(), "既定値に設定する");
}

/*
 * Tests the dialogs that change how boxes look: for one box, for all boxes and for the defaults of
 * new ones. A scripted function fills in each dialog when a command opens it, and the outcome is
 * then read from the canvas, the box objects and the undo list. Undo is checked by comparing the
 * chart's whole stream with one taken before the change. The script has to be queued before the
 * command is called, and popstyle works on the box in cur_insta.
 */
#include "edit/looks_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPen>
#include <gtest/gtest.h>

namespace
{

// Takes the pen actually used for drawing, so the tests see more than the options stored for the
// item.
QPen pen_of(const Canvas &c, int id)
{
    return c.drawn_look(id).pen;
}

// A dash pattern as drawn, in pixels.
QList<double> dash_in_pixels(const QPen &pen)
{
    // Qt gives dash lengths in units of the pen width. A dash of 6,3 on a pen 3 wide is stored as
    // 2,1, and multiplying by 3 gives the pixels back.
    QList<double> pixels;
    for (qreal d : pen.dashPattern())
        pixels.append(d * pen.widthF());
    return pixels;
}

// Changes every look the dialog offers.
void change_everything(KinboxLooks_dialog &d, ScriptedDialogs &dialogs)
{
    // The index follows the text fields: relationship, name, birth, death, address. Fields 0, 2
    // and 4 become bold, 3 and 4 italic, so the last is both and the name neither.
    const int sizes[5] = {14, 20, 11, 9, 10};
    for (int i = 0; i < 5; ++i) {
        d.size_entry(i)->setText(QString::number(sizes[i]));
        d.bold_check(i)->setChecked(i % 2 == 0);
        d.italic_check(i)->setChecked(i >= 3);
    }
    // Colours 0 to 4 belong to the five texts, 5 to the outline, 6 to the background and 7 to the
    // diagonals.
    const QString colours[8] = {"#ff0000", "#00aa00", "#0000ff", "#884400",
                                "#aa00aa", "#112233", "#ffffcc", "#ff8800"};
    for (int i = 0; i < 8; ++i) {
        // The answer is queued first, because the click asks for the colour at once.
        dialogs.answer_color(colours[i]);
        d.color_button(i)->click();
    }
    d.outline_width_entry()->setText("3");
    d.outline_dash_entry()->setText("6,3");
    d.diag_kind()->button(constants::both_diag)->click();
    d.diag_width_entry()->setText("2");
    d.diag_dash_entry()->setText("4,2");
}

} // namespace

TEST(BoxLooks, FullChangeOfOneBoxIsReadBackFromTheCanvas)
{
    LooksSheet sheet;
    auto box = sheet.add_box(1, 1, {"長男", "山田太郎", "昭和1年", "平成2年", "東京都"});
    const QByteArray before = sheet.chart_stream();
    // Cleared so that the modified flag seen at the end comes from the dialog and not from adding
    // the box.
    sheet.ctx.doc.clear_modified();
    sheet.answer_looks([&sheet](KinboxLooks_dialog &d) {
        EXPECT_EQ(d.windowTitle(), "ボックス表示設定");
        // The box waits in light blue while its dialog is open.
        EXPECT_EQ(*sheet.canvas.itemcget(sheet.box_at(0)->kuid).fill, "lightblue");
        change_everything(d, sheet.dialogs);
    });
    sheet.ctx.cur_insta = box;
    sheet.ctx.commands.popstyle();

    Canvas &c = sheet.canvas;
    const ItemOptions rect = c.itemcget(box->kuid);
    EXPECT_EQ(*rect.fill, "#ffffcc");
    EXPECT_EQ(*rect.outline, "#112233");
    const QPen outline = pen_of(c, box->kuid);
    EXPECT_EQ(outline.widthF(), 3);
    EXPECT_EQ(dash_in_pixels(outline), (QList<double>{6, 3}));
    EXPECT_EQ(outline.color(), QColor("#112233"));

    const QString fields[5] = {"zoku", "name", "birth", "die", "addr"};
    const QString colours[5] = {"#ff0000", "#00aa00", "#0000ff", "#884400", "#aa00aa"};
    const int sizes[5] = {14, 20, 11, 9, 10};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(fields[i].toStdString());
        // The tag is searched on the whole canvas, which works here because the sheet has a single
        // box. A field may consist of several items, and each must carry the new look.
        const QList<int> items = c.find_withtag(fields[i]);
        ASSERT_FALSE(items.isEmpty());
        for (const int id : items) {
            const ItemOptions text = c.itemcget(id);
            EXPECT_EQ(*text.fill, colours[i]);
            EXPECT_EQ(*text.font, (CanvasFont{"IPA明朝", sizes[i], i % 2 == 0, i >= 3}));
            // Points become pixels at 96 per inch, rounded down: 14 gives 18, 20 gives 26, 11
            // gives 14, 9 gives 12 and 10 gives 13.
            EXPECT_EQ(c.bbox(id)[3] - c.bbox(id)[1], sizes[i] * 96 / 72);
        }
    }
    // The relationship stands one point size in from the right edge.
    EXPECT_EQ(c.coords(c.find_withtag("zoku").front())[0], box->kukei[2] - 14);

    const QList<int> diags = c.find_withtag(tags::diag_of(box->absid));
    ASSERT_EQ(diags.size(), 2);
    const QList<double> k = box->kukei;
    // The first line rises from bottom left to top right, the second falls from top left to bottom
    // right.
    EXPECT_EQ(c.coords(diags[0]), (QList<double>{k[0], k[3], k[2], k[1]}));
    EXPECT_EQ(c.coords(diags[1]), (QList<double>{k[0], k[1], k[2], k[3]}));
    for (const int id : diags) {
        const QPen pen = pen_of(c, id);
        EXPECT_EQ(pen.widthF(), 2);
        EXPECT_EQ(dash_in_pixels(pen), (QList<double>{4, 2}));
        EXPECT_EQ(pen.color(), QColor("#ff8800"));
    }

    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    // The first record is the adding of the box, the second the change of its looks.
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "CHG");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].target, "BOX");
    undo(sheet.ctx);
    EXPECT_EQ(sheet.chart_stream(), before);
    EXPECT_EQ(c.find_withtag(tags::diag).size(), 0);
    EXPECT_EQ(*c.itemcget(sheet.box_at(0)->kuid).fill, "#E4E4E4");
}

TEST(BoxLooks, DiagonalKindsDrawTheirLines)
{
    LooksSheet sheet;
    auto box = sheet.add_box(0, 0, {"", "", "", "", ""});
    const QList<double> k = box->kukei;
    // Indexed by the kind's number: 0 has no line, 1 the rising one, 2 the falling one and 3 both.
    const QList<QList<QList<double>>> expected = {
        {},
        {{k[0], k[3], k[2], k[1]}},
        {{k[0], k[1], k[2], k[3]}},
        {{k[0], k[3], k[2], k[1]}, {k[0], k[1], k[2], k[3]}}};
    // Starting with both lines and ending with none makes each step remove something, so a line
    // left over from the kind before would show up.
    for (int kind : {3, 1, 2, 0}) {
        sheet.answer_looks([kind](KinboxLooks_dialog &d) { d.diag_kind()->button(kind)->click(); });
        sheet.ctx.cur_insta = box;
        sheet.ctx.commands.popstyle();
        QList<QList<double>> lines;
        for (const int id : sheet.canvas.find_withtag(tags::diag_of(box->absid)))
            lines.append(sheet.canvas.coords(id));
        EXPECT_EQ(lines, expected[kind]) << kind;
    }
}

TEST(BoxLooks, OkWithoutChangePushesARecordAndCancelPushesNone)
{
    LooksSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "", "", "", ""});
    sheet.ctx.doc.clear_modified();
    sheet.cancel_looks();
    sheet.ctx.cur_insta = box;
    sheet.ctx.commands.popstyle();
    // The one record is from adding the box. Cancel must also take back the light blue that marks
    // the box while the dialog is open.
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(*sheet.canvas.itemcget(box->kuid).fill, "#E4E4E4");

    // OK counts as a change even when nothing was edited: it pushes a record and marks the chart
    // modified. The box is still the current one from the first call.
    sheet.answer_looks([](KinboxLooks_dialog &) {});
    sheet.ctx.commands.popstyle();
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "CHG");
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(*sheet.canvas.itemcget(box->kuid).fill, "#E4E4E4");
}

TEST(BoxLooks, StyleAllOnASheetWithoutBoxesOpensNoDialog)
{
    LooksSheet sheet;
    // No dialog answer is scripted, since the command must stop at the message.
    sheet.ctx.commands.box_style_all();
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].kind, "info");
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "Boxスタイル設定");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "Boxが登録されていません。");
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
}

TEST(BoxLooks, StyleAllOnAThousandBoxesIsOneRecordAndOneUndo)
{
    LooksSheet sheet;
    // Each box in looks and texts of its own, so that undo must give each
    // its own back.
    for (int i = 0; i < 1000; ++i) {
        const QString text = QString::number(i);
        // The copy buffer supplies the looks and texts when a box is created with style. The fill
        // colour differs for each box and fits six hex digits, as 999 * 16000 = 15984000 is below
        // 16777216.
        sheet.ctx.copy_buf = ValueList{
            ValueList{text, text, "", "", ""},
            ValueList{text, ValueList{text}, "", "", ""},
            ValueList{8 + i % 7, i % 2, 0},
            ValueList{12, 0, i % 3 == 0 ? 1 : 0},
            ValueList{10, 0, 0},
            ValueList{10, 0, 0},
            ValueList{8, 0, 0},
            ValueList{i % 5 == 0 ? ValueList{2, 2} : ValueList{}, 1 + i % 3},
            ValueList{"black", "black", "black", "black", "black", "black",
                      QString("#%1").arg(i * 16000, 6, 16, QChar('0'))},
            ValueList{i % 4, 1, ValueList{}, "black"},
        };
        // Forty boxes to a row: box 41 stands in column 1 of row 1, counted from 0.
        const double x0 = xmargin + (i % 40) * xttl, y0 = ymargin + (i / 40) * yttl;
        auto box =
            Kinbox::create(sheet.ctx, {x0, y0, x0 + xsize, y0 + ysize}, constants::with_style);
        // Boxes are created and listed directly, which leaves no undo records, so the command's
        // own record can be checked as the single one.
        sheet.ctx.doc.kinboxlist.append(box, box->kuid);
    }
    const QByteArray before = sheet.chart_stream();
    const qsizetype items_before = sheet.canvas.find_all().size();
    // The dialog starts from the initial looks even when the defaults differ.
    ValueList defaults = sheet.ctx.doc.default_box_styles.items();
    // The second group holds the name's size; the dialog must still show 12 for it, not 30.
    defaults[1] = ValueList{30, 1, 1};
    sheet.ctx.doc.default_box_styles = defaults;
    sheet.ctx.doc.clear_modified();
    sheet.answer_looks([&sheet](KinboxLooks_dialog &d) {
        EXPECT_EQ(d.windowTitle(), "ボックス表示一括変更");
        const QString sizes[5] = {"10", "12", "10", "10", "8"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d.size_entry(i)->text(), sizes[i]);
        EXPECT_FALSE(d.bold_check(1)->isChecked());
        EXPECT_EQ(d.color(0), "black");
        EXPECT_EQ(d.color(6), "#E4E4E4");
        d.size_entry(1)->setText("16");
        d.diag_kind()->button(constants::r_diag)->click();
        sheet.dialogs.answer_color("#ff0000");
        d.color_button(1)->click();
    });
    sheet.ctx.commands.box_style_all();

    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, "CHGSTYLEALL");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, "ALL");
    // One record holds a snapshot of all thousand boxes, so a single undo brings them all back.
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp.size(), 1000u);
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    // The first, a middle and the last box stand for the rest.
    for (std::size_t i : {0u, 499u, 999u}) {
        auto box = sheet.box_at(i);
        EXPECT_EQ(box->size_name, 16);
        EXPECT_EQ(box->name_color, "#ff0000");
        EXPECT_EQ(box->bg_color, "#E4E4E4");
        EXPECT_EQ(box->name, QString::number(i)); // the texts stay
        EXPECT_EQ(sheet.canvas.find_withtag(tags::diag_of(box->absid)).size(), 1);
    }
    EXPECT_EQ(sheet.canvas.find_withtag(tags::diag).size(), 1000);

    undo(sheet.ctx);
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_EQ(sheet.chart_stream(), before);
    EXPECT_EQ(sheet.canvas.find_all().size(), items_before);
    // The number is the same as after the change by coincidence: 250 boxes of each kind give 250 *
    // (0 + 1 + 1 + 2) = 1000 lines. The stream compared above is what shows that the kinds came
    // back.
    EXPECT_EQ(sheet.canvas.find_withtag(tags::diag).size(), 1000); // kinds 0, 1, 2, 3 in turn
    // The list keeps each box's canvas id beside the box, and the two must still agree after undo
    // has redrawn them.
    for (const KinboxEntry &entry : sheet.ctx.doc.kinboxlist)
        EXPECT_EQ(entry.cid, std::dynamic_pointer_cast<Kinbox>(entry.obj)->kuid);
    auto some = sheet.box_at(5);
    EXPECT_EQ(*sheet.canvas.itemcget(some->kuid).fill,
              QString("#%1").arg(5 * 16000, 6, 16, QChar('0')));
}

TEST(BoxLooks, DefaultStyleChangeAppliesToNewBoxesOnlyAndUndoes)
{
    LooksSheet sheet;
    auto old_box = sheet.add_box(0, 0, {"長男", "", "", "", ""});
    // Kept as the expected content of the undo record and of the defaults after undo.
    const Value before = sheet.ctx.doc.default_box_styles;
    sheet.answer_looks<KinboxDefaultLooks_dialog>([](KinboxDefaultLooks_dialog &d) {
        EXPECT_EQ(d.windowTitle(), "Boxスタイル既定値の編集");
        d.size_entry(0)->setText("15");
        d.diag_kind()->button(constants::l_diag)->click();
    });
    sheet.ctx.commands.edit_box_default_style();
    EXPECT_EQ(sheet.dialogs.shown().back().text, "Boxスタイルの既定値を変更しました。");
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "CHGBOXDEF");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].instadmp, before);
    // The box made earlier keeps its size of 10 and gets no diagonal, as defaults are applied when
    // a box is created.
    EXPECT_EQ(old_box->size_zoku, 10);
    EXPECT_EQ(sheet.canvas.find_withtag(tags::diag).size(), 0);

    auto new_box = sheet.add_box(1, 0, {"長女", "", "", "", ""});
    EXPECT_EQ(new_box->size_zoku, 15);
    EXPECT_EQ(sheet.canvas.find_withtag(tags::diag_of(new_box->absid)).size(), 1);

    // Taking the record off without undoing it leaves the new box on the sheet and brings the
    // change of defaults to the top.
    sheet.ctx.doc.take_undo(); // the new box's record
    // Earlier messages are cleared so that the one counted below is from undo.
    sheet.dialogs.clear_shown();
    undo(sheet.ctx);
    EXPECT_EQ(sheet.ctx.doc.default_box_styles, before);
    // Undo restores the defaults but does not reach back to a box already created with them.
    EXPECT_EQ(new_box->size_zoku, 15);
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "Undo情報");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "Boxスタイル既定値の変更を\n取り消しました。");

    sheet.cancel_looks<KinboxDefaultLooks_dialog>();
    sheet.ctx.commands.edit_box_default_style();
    // The record left is the first box's; Cancel adds none and leaves the defaults as they were.
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.default_box_styles, before);
}

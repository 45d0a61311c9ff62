/*
 * Sends mouse events to boxes on a sheet and checks deleting, editing and the context menu, along
 * with the undo of each change. A press, double-click or right-click reaches a box through its
 * canvas items, and the current mode decides what a press does. Changes push a record holding the
 * earlier state, from which undo restores the box. Since a restored box can be another object with
 * other canvas ids, tests fetch it again by its id through registered(). Dialog answers are queued
 * before the event that opens the dialog.
 */
#include "app/menu_wiring.h"
#include "chart/kinbox_sheet.h"
#include "chart/routing.h"
#include "state/tags.h"

#include <gtest/gtest.h>
#include <tuple>

namespace
{

using Look = std::tuple<QString, QList<double>, QStringList, QString, QString, QString>;

// What the sheet shows of a box: every item's kind, place, tags, text,
// colours and font, in drawing order.
std::vector<Look> looks_of(KinboxSheet &sheet, const Kinbox &box)
{
    // Items are gathered as rectangle, texts, then diagonals. Canvas ids are left out of the
    // result, because a redrawn box gets new ones and two looks could otherwise not be compared.
    std::vector<Look> found;
    QList<int> ids{box.kuid};
    ids += sheet.canvas.find_withtag(tags::atrb(box.absid));
    ids += sheet.canvas.find_withtag(tags::diag_of(box.absid));
    for (const int id : ids) {
        // Options differ by kind of item: a rectangle has no text or font, for example. The
        // defaults turn what is absent into empty strings, so that all kinds fit one tuple.
        const ItemOptions o = sheet.canvas.itemcget(id);
        found.emplace_back(sheet.canvas.type(id), sheet.canvas.coords(id), sheet.canvas.gettags(id),
                           o.text.value_or(""), o.fill.value_or("") + "/" + o.outline.value_or(""),
                           o.font ? o.font->family + QString::number(o.font->size) : "");
    }
    return found;
}

std::shared_ptr<Kinbox> registered(KinboxSheet &sheet, int aid)
{
    // The cast gives null when the object found is not a Kinbox, so callers that go on after a
    // failed lookup need to test it.
    return std::dynamic_pointer_cast<Kinbox>(kinbox_insta(sheet.ctx, aid));
}

} // namespace

TEST(KinboxEvents, DeleteInModeDelThenUndoBringsTheSameBoxBack)
{
    KinboxSheet sheet;
    ValueList styles = sheet.ctx.doc.default_box_styles.items();
    // Set before the boxes are added, so that both get a diagonal and the delete and undo have one
    // to remove and redraw.
    styles[7] = ValueList{constants::l_diag, 1, ValueList{}, "black"};
    sheet.ctx.doc.default_box_styles = styles;
    sheet.add_box(0, 0, {"長男", "山田\n太郎", "昭和5", "平成2年", "東京都"});
    auto box = sheet.add_box(1, 0, {"妻", "花子", "", "", ""});
    // Moves the box one column, from 205 to 345, so that undo has to restore a place other than
    // the one it was created in.
    sheet.press(205, 100);
    sheet.drag_to(345, 100);
    sheet.release(345, 100);
    const Value before = box->snapshot();
    const std::vector<Look> shown = looks_of(sheet, *box);
    sheet.ctx.doc.clear_modified();

    sheet.ctx.mode = modes::Del;
    sheet.press(345, 100);
    sheet.release(345, 100);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_FALSE(sheet.canvas.exists(box->kuid));
    EXPECT_TRUE(sheet.canvas.find_withtag("2atrb").isEmpty());
    EXPECT_TRUE(sheet.canvas.find_withtag("2diag").isEmpty());
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    // Two ADD records, one for the move and one for the deletion.
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 4u);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "DEL");
    EXPECT_EQ(sheet.ctx.doc.undolist().back().target, "BOX");
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp, Value(ValueList{before}));

    undo(sheet.ctx);
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
    const KinboxEntry &entry = sheet.ctx.doc.kinboxlist.back();
    EXPECT_EQ(entry.aid, 2);
    auto back = registered(sheet, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(entry.cid, back->kuid);
    EXPECT_NE(back->kuid, box->kuid);
    Value expected = before;
    // The rectangle is a new canvas item, so its id is the one part of the state allowed to differ
    // from the snapshot.
    expected.mutable_state().set(Value("kuid"), back->kuid);
    EXPECT_EQ(back->to_state(), expected);
    std::vector<Look> again = looks_of(sheet, *back);
    EXPECT_EQ(again, shown);

    // Its handlers are bound again: a press in mode Del deletes it anew.
    sheet.press(345, 100);
    sheet.release(345, 100);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
}

TEST(KinboxEvents, DoubleClickOnTheNameEditsInEveryMode)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", ""});
    sheet.ctx.doc.clear_modified();
    const QList<int> before = sheet.canvas.find_withtag("1atrb");

    // OK without a change pushes nothing, yet draws the texts anew.
    sheet.ctx.mode = modes::Lin;
    QStringList opened_with;
    // A callback instead of a canned answer, because the fields must be read while the dialog is
    // open, before OK closes it.
    sheet.dialogs.answer_dialog_as<Kinbox_dialog>([&opened_with](Kinbox_dialog &d) {
        opened_with = {d.zoku_entry()->text(), d.name_text()->toPlainText()};
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
    // The name is centred at x = 90, the middle of 50 and 130, so this point hits its text. The
    // later point (65, 100) lies beside the texts and hits the rectangle.
    sheet.double_click(90, 115);
    EXPECT_EQ(opened_with, (QStringList{"長男", "山田"}));
    EXPECT_EQ(sheet.dialogs.shown().back().title, "相続人属性の編集");
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
    const QList<int> after = sheet.canvas.find_withtag("1atrb");
    EXPECT_EQ(after.size(), before.size());
    // No old id may remain: even an unchanged OK deletes the text items and draws new ones.
    EXPECT_TRUE(
        std::none_of(after.begin(), after.end(), [&](int id) { return before.contains(id); }));
    EXPECT_EQ(sheet.coords_of("name", "山"), (QList<double>{90, 109}));

    // A change pushes the state before it; undo puts the box back.
    sheet.ctx.mode = modes::Del;
    sheet.answer_texts({"長男", "山田一郎", "", "", ""});
    sheet.double_click(90, 115);
    EXPECT_EQ(box->name, "山田一郎");
    // Characters stand 16 apart around a fixed middle of 117. Two of them sit at 109 and 125; four
    // run from 93 to 141, so the last one is at 117 + 24.
    EXPECT_EQ(sheet.coords_of("name", "郎").value(1), 141);
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "CHG");
    // The record keeps the name from before the edit, which is what undo needs.
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp["name"].as_text(), "山田");
    EXPECT_TRUE(sheet.ctx.doc.is_modified());

    undo(sheet.ctx);
    auto back = registered(sheet, 1);
    EXPECT_EQ(back->name, "山田");
    EXPECT_TRUE(sheet.coords_of("name", "郎").isEmpty());
    EXPECT_EQ(sheet.canvas.find_withtag("1atrb").size(), before.size());

    // Cancel changes nothing; the rectangle takes the double-click as well.
    sheet.ctx.mode = modes::Nor;
    sheet.answer_cancel();
    sheet.double_click(65, 100);
    EXPECT_EQ(back->name, "山田");
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

TEST(KinboxEvents, ContextMenuShowsWhatCanBeChosen)
{
    KinboxSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", ""});
    QMenu *menu = sheet.menus.popup_menu;
    // The entry found is used without a null check, so the label has to match a menu entry
    // exactly.
    auto enabled = [menu](const char *label) { return find_entry(menu, label)->isEnabled(); };

    sheet.right_click(90, 115);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(sheet.ctx.cur_insta, sheet.ctx.doc.kinboxlist.front().obj);
    EXPECT_TRUE(enabled("編集"));
    EXPECT_TRUE(enabled("削除"));
    // No commands have been assigned for these entries yet, so they stay disabled whatever the
    // mode.
    for (const char *waiting : {"コピー", "貼り付け", "スタイル", "連動メモ追加"})
        EXPECT_FALSE(enabled(waiting)) << waiting;
    // Hidden after each look, or the later checks that no menu appears would see the one still
    // open.
    menu->hide();

    // Entries whose commands are served follow the menu's rules.
    sheet.ctx.commands.copytobuffer = [] {};
    sheet.ctx.commands.paste_on_box = [](int) {};
    sheet.ctx.commands.popstyle = [] {};
    sheet.ctx.commands.addboxmemo = [] {};
    sheet.ctx.enable_paste = true;
    sheet.right_click(65, 100);
    EXPECT_TRUE(enabled("コピー") && enabled("貼り付け") && enabled("スタイル"));
    EXPECT_TRUE(enabled("連動メモ追加"));
    menu->hide();
    // Mode Box rules out the linked memo, and paste follows enable_paste; both entries have a
    // command by now, so these conditions alone disable them.
    sheet.ctx.mode = modes::Box;
    sheet.ctx.enable_paste = false;
    sheet.right_click(65, 100);
    EXPECT_FALSE(enabled("連動メモ追加"));
    EXPECT_FALSE(enabled("貼り付け"));
    menu->hide();

    // No menu while one line end is picked or a memo waits to be linked.
    sheet.ctx.mode = modes::Lin;
    // One entry stands for one picked line end, with the second still to be chosen.
    sheet.ctx.line_target = ValueList{ValueList{KukeiOBJ, 1, ValueList{}}};
    sheet.right_click(65, 100);
    EXPECT_FALSE(menu->isVisible());
    sheet.ctx.mode = modes::Nor;
    sheet.ctx.boxmemo_flg = true;
    sheet.right_click(90, 115);
    EXPECT_FALSE(menu->isVisible());
    sheet.ctx.boxmemo_flg = false;

    // "編集" and "削除" act on the box the menu was opened on.
    sheet.right_click(90, 115);
    sheet.answer_texts({"長男", "山田太郎", "", "", ""});
    find_entry(menu, "編集")->trigger();
    EXPECT_EQ(box->name, "山田太郎");
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "CHG");
    menu->hide();
    // Opened afresh, so that the deletion acts on the box under this click.
    sheet.right_click(90, 115);
    find_entry(menu, "削除")->trigger();
    menu->hide();
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "DEL");
    undo(sheet.ctx);
    // The deletion recorded the state after the edit, so undoing that one step brings back the
    // edited name and not the first one.
    EXPECT_EQ(registered(sheet, 1)->name, "山田太郎");
}

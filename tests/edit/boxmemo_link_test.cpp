#include "app/line_commands.h"
#include "app/looks_commands.h"
#include "app/menu_wiring.h"
#include "chart/memo_sheet.h"

#include <gtest/gtest.h>

namespace
{

// A sheet with boxes, memos, the context menus and the box-link commands,
// taking real mouse events.
struct LinkSheet : MemoSheet {
    LinkSheet()
    {
        install_looks_commands(ctx);
        install_line_commands(ctx); // Escape
        box = add_box(0, 0, {"長男", "山田", "", "", ""});
        ctx.doc.clear_history();
    }

    // Every memo is linked to a box exactly when the box lists it, once, and
    // its items carry the box's tag then; no item carries a stale one.
    void expect_link_invariant()
    {
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            const auto memo = std::dynamic_pointer_cast<MemoText>(entry.obj);
            if (!memo)
                continue;
            const int listed = int(box->memoids.count(memo->absid));
            const bool linked = memo->boxid && *memo->boxid == box->absid;
            EXPECT_EQ(listed, linked ? 1 : 0) << memo->absid;
            for (const int id : canvas.find_withtag(tags::memo_of(memo->absid)))
                EXPECT_EQ(canvas.gettags(id).contains(tags::boxmemo(box->absid)), linked);
        }
        for (const int mid : box->memoids)
            EXPECT_TRUE(std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, mid)));
    }

    // Chooses an entry of the context menu posted by a right-click at (x, y).
    void menu_entry(double x, double y, QMenu *menu, const QString &label)
    {
        right_click(x, y);
        ASSERT_TRUE(menu->isVisible());
        QAction *entry = find_entry(menu, label);
        ASSERT_TRUE(entry && entry->isEnabled()) << label.toStdString();
        menu->hide();
        entry->trigger();
    }

    QString memo_fill(int aid)
    {
        return *canvas.itemcget(canvas.find_withtag(tags::memo_of(aid)).front()).fill;
    }

    std::shared_ptr<Kinbox> box;
};

} // namespace

TEST(BoxMemoLink, PlaceALinkedMemoUnlinkItAndUndoTwice)
{
    LinkSheet sheet;
    AppContext &ctx = sheet.ctx;
    sheet.menu_entry(90, 100, sheet.menus.popup_menu, "連動メモ追加");
    EXPECT_TRUE(ctx.boxmemo_flg);
    EXPECT_EQ(*sheet.canvas.itemcget(sheet.box->kuid).fill, "#66cccc");
    // While the mode is on, no box menu opens.
    sheet.right_click(90, 100);
    EXPECT_FALSE(sheet.menus.popup_menu->isVisible());

    // A press inside the box still places the memo, linked to it.
    sheet.answer_memo("メモ");
    sheet.press(70, 160);
    sheet.release(70, 160);
    EXPECT_FALSE(ctx.boxmemo_flg);
    EXPECT_EQ(ctx.boxmemo_bind, 0);
    EXPECT_EQ(*sheet.canvas.itemcget(sheet.box->kuid).fill, "#E4E4E4");
    ASSERT_EQ(ctx.doc.kinboxlist.size(), 2u);
    auto memo = std::dynamic_pointer_cast<MemoText>(ctx.doc.kinboxlist.back().obj);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->boxid, sheet.box->absid);
    sheet.expect_link_invariant();
    ASSERT_EQ(ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(ctx.doc.undolist()[0].did, "ADD");

    // A press after the mode ended makes no memo.
    sheet.press(600, 600);
    sheet.release(600, 600);
    EXPECT_EQ(ctx.doc.kinboxlist.size(), 2u);

    const QList<double> at =
        sheet.canvas.coords(sheet.canvas.find_withtag(tags::memo_of(memo->absid)).front());
    sheet.dialogs.clear_shown();
    sheet.menu_entry(at[0], at[1] + 3, sheet.menus.memo_pop_menu, "通常メモに変更");
    EXPECT_FALSE(memo->boxid.has_value());
    EXPECT_TRUE(sheet.box->memoids.isEmpty());
    sheet.expect_link_invariant();
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "メモ");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "通常メモに変更しました。");
    ASSERT_EQ(ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(ctx.doc.undolist()[1].did, "BOXOUT");
    EXPECT_EQ(ctx.doc.undolist()[1].target, "MEMO");
    EXPECT_EQ(ctx.doc.undolist()[1].instadmp, Value(ValueList{memo->absid, sheet.box->absid}));

    sheet.dialogs.clear_shown();
    undo(ctx);
    EXPECT_EQ(memo->boxid, sheet.box->absid);
    sheet.expect_link_invariant();
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "undo");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "通常メモへの変更を取り消しました。（→連動メモ）");

    undo(ctx);
    EXPECT_EQ(ctx.doc.kinboxlist.size(), 1u);
    EXPECT_TRUE(sheet.canvas.find_withtag(tags::memo).isEmpty());
    sheet.expect_link_invariant();
}

TEST(BoxMemoLink, FreeMemoWaitsForABoxAndEscapeOrTheMenuBarEndsTheWait)
{
    LinkSheet sheet;
    AppContext &ctx = sheet.ctx;
    auto memo = sheet.add_memo(600, 600, "メモ");
    const QString colour = sheet.memo_fill(memo->absid);
    ctx.doc.clear_history();

    sheet.menu_entry(600, 603, sheet.menus.memo_pop_menu, "連動メモに変更");
    EXPECT_TRUE(ctx.boxmemo_flg);
    EXPECT_EQ(sheet.memo_fill(memo->absid), "#66cccc");
    // A click on the empty sheet links nothing; the memo keeps waiting, in
    // its own colour once the pointer has left it.
    sheet.press(900, 300);
    sheet.release(900, 300);
    EXPECT_TRUE(ctx.boxmemo_flg);
    EXPECT_EQ(sheet.memo_fill(memo->absid), colour);
    EXPECT_TRUE(ctx.doc.undolist().empty());
    // Escape, as the window's binding runs it.
    ASSERT_TRUE(ctx.commands.key_ev);
    ctx.commands.key_ev();
    EXPECT_FALSE(ctx.boxmemo_flg);
    EXPECT_EQ(sheet.memo_fill(memo->absid), colour);

    sheet.menu_entry(600, 603, sheet.menus.memo_pop_menu, "連動メモに変更");
    sheet.dialogs.clear_shown();
    sheet.press(90, 100);
    sheet.release(90, 100);
    EXPECT_FALSE(ctx.boxmemo_flg);
    EXPECT_EQ(sheet.memo_fill(memo->absid), colour);
    EXPECT_EQ(memo->boxid, sheet.box->absid);
    sheet.expect_link_invariant();
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "連動メモに変更しました。");
    ASSERT_EQ(ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(ctx.doc.undolist()[0].did, "BOXIN");
    EXPECT_TRUE(ctx.doc.is_modified());
    // The press that linked started no drag of the box.
    EXPECT_TRUE(sheet.box->skukei.isEmpty());

    sheet.dialogs.clear_shown();
    undo(ctx);
    EXPECT_FALSE(memo->boxid.has_value());
    sheet.expect_link_invariant();
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "連動メモへの変更を取り消しました。（→通常メモ）");
}

TEST(BoxMemoLink, CancelledMemoDialogEndsThePlacing)
{
    LinkSheet sheet;
    AppContext &ctx = sheet.ctx;
    sheet.menu_entry(90, 100, sheet.menus.popup_menu, "連動メモ追加");
    sheet.answer_memo_cancel();
    sheet.press(600, 600);
    sheet.release(600, 600);
    EXPECT_FALSE(ctx.boxmemo_flg);
    EXPECT_EQ(*sheet.canvas.itemcget(sheet.box->kuid).fill, "#E4E4E4");
    EXPECT_EQ(ctx.doc.kinboxlist.size(), 1u);
    EXPECT_TRUE(ctx.doc.undolist().empty());
}

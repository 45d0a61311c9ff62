/*
 * Builds the context menus on a test sheet and checks which entries they list, how the entries
 * look when a menu is posted, and which command an entry runs. The posting functions derive texts
 * and enabled states from ctx.mode, ctx.enable_paste and their arguments, so the tests set those
 * before each post. Triggered entries reach their work through ctx.commands, where the tests put
 * functions that note the call.
 */
#include "app/context_menus.h"
#include "app/menu_wiring.h"
#include "edit/edit_fixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{

// Gives one string per action, in menu order. A submenu is written after its entry by a recursive
// call, so an entry A with the entries B and C below it becomes "A>B|C".
QStringList labels(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *entry : menu->actions()) {
        QString line = entry->isSeparator() ? QStringLiteral("-") : entry->text();
        if (entry->menu())
            line += QStringLiteral(">") + labels(entry->menu()).join(QChar('|'));
        lines << line;
    }
    return lines;
}

// A box object with empty overrides: the menus need something to point at, but nothing here draws
// or moves it.
class Stub : public ChartObject
{
  public:
    Stub() : ChartObject(kinds::box) {}
    void setcoords() override {}
    Value snapshot() override { return Value(); }
    void redraw() override {}
    void move_by(double, double) override {}
};

struct MenuSheet : Sheet {
    MenuSheet()
    {
        // Built in the body, when the base's ctx and the parent widget both exist.
        menus = build_context_menus(ctx, &parent);
        // The entries' own rules are tested here; every command is there.
        ctx.commands.addboxmemo = ctx.commands.chgboxmemo = [] {};
        ctx.commands.paste_on_box = ctx.commands.pastefrombuf = [](int) {};
    }
    // Closes the menus a test may have left open, also when it ended early on a failure. The row
    // and column menus are absent because no test here posts them.
    ~MenuSheet()
    {
        for (QMenu *menu :
             {menus.popup_menu, menus.paste_menu, menus.memo_pop_menu, menus.line_pop_menu})
            menu->hide();
    }
    QWidget parent;
    ContextMenus menus;
};

// The paste entry as labels() writes it, shared by the box menu and the paste menu.
const QString paste_entries = QStringLiteral("貼り付け>スタイル付き|スタイルなし|スタイルのみ");

} // namespace

TEST(ContextMenus, Entries)
{
    MenuSheet sheet;
    EXPECT_EQ(
        labels(sheet.menus.popup_menu),
        (QStringList{QStringLiteral("編集"), QStringLiteral("コピー"), paste_entries,
                     QStringLiteral("スタイル"), QStringLiteral("-"),
                     QStringLiteral("連動メモ追加"), QStringLiteral("-"), QStringLiteral("削除")}));
    EXPECT_EQ(labels(sheet.menus.paste_menu), QStringList{paste_entries});
    EXPECT_EQ(labels(sheet.menus.memo_pop_menu),
              (QStringList{QStringLiteral("編集"), QStringLiteral("スタイル"), QStringLiteral("-"),
                           QStringLiteral("連動メモに変更"), QStringLiteral("-"),
                           QStringLiteral("削除")}));
    // Separators count as actions: edit is 0, style 1, the separator 2, so the entry that changes
    // the memo's kind is 3. Its pointer is kept because its text changes on posting.
    EXPECT_EQ(sheet.menus.memopop_iboxmemo, sheet.menus.memo_pop_menu->actions()[3]);
    EXPECT_EQ(
        labels(sheet.menus.line_pop_menu),
        (QStringList{QStringLiteral("スタイル"), QStringLiteral("-"), QStringLiteral("削除")}));
    EXPECT_EQ(
        labels(sheet.menus.onerow_pop_menu),
        (QStringList{QStringLiteral("１行挿入"), QStringLiteral("-"), QStringLiteral("１行削除")}));
    EXPECT_EQ(
        labels(sheet.menus.onecolumn_pop_menu),
        (QStringList{QStringLiteral("１列挿入"), QStringLiteral("-"), QStringLiteral("１列削除")}));
}

TEST(ContextMenus, StatesWhenPosted)
{
    MenuSheet sheet;
    AppContext &ctx = sheet.ctx;
    auto box = std::make_shared<Stub>();
    QAction *paste = find_entry(sheet.menus.popup_menu, QStringLiteral("貼り付け"));
    QAction *addmemo = find_entry(sheet.menus.popup_menu, QStringLiteral("連動メモ追加"));

    ctx.mode = modes::Nor;
    post_popup_menu(ctx, sheet.menus, box, QPoint(100, 100));
    EXPECT_TRUE(sheet.menus.popup_menu->isVisible());
    EXPECT_EQ(ctx.cur_insta, box);
    // Paste is off because enable_paste has not been set yet.
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_TRUE(addmemo->isEnabled());
    sheet.menus.popup_menu->hide();

    // Both inputs change together and the two entries swap states: paste follows enable_paste,
    // while adding a memo follows the mode.
    ctx.enable_paste = true;
    ctx.mode = modes::Del;
    post_popup_menu(ctx, sheet.menus, box, QPoint(100, 100));
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_FALSE(addmemo->isEnabled());
    sheet.menus.popup_menu->hide();

    PointerPlace place{300, 400, QPoint(30, 40)};
    post_paste_menu(ctx, sheet.menus, place);
    // The sheet position 300 is what is kept, not the 30 of the QPoint beside it.
    EXPECT_EQ(ctx.evobj.x, 300);
    EXPECT_TRUE(find_entry(sheet.menus.paste_menu, QStringLiteral("貼り付け"))->isEnabled());
    sheet.menus.paste_menu->hide();
    ctx.enable_paste = false;
    post_paste_menu(ctx, sheet.menus, place);
    EXPECT_FALSE(find_entry(sheet.menus.paste_menu, QStringLiteral("貼り付け"))->isEnabled());
    sheet.menus.paste_menu->hide();

    // The mode is still Del from above, which disables the entry; the argument true selects its
    // text.
    post_memo_pop_menu(ctx, sheet.menus, box, true, QPoint(10, 10));
    EXPECT_EQ(sheet.menus.memopop_iboxmemo->text(), QStringLiteral("通常メモに変更"));
    EXPECT_FALSE(sheet.menus.memopop_iboxmemo->isEnabled());
    sheet.menus.memo_pop_menu->hide();
    ctx.mode = modes::Nor;
    post_memo_pop_menu(ctx, sheet.menus, box, false, QPoint(10, 10));
    EXPECT_EQ(sheet.menus.memopop_iboxmemo->text(), QStringLiteral("連動メモに変更"));
    EXPECT_TRUE(sheet.menus.memopop_iboxmemo->isEnabled());
}

TEST(ContextMenus, EntriesRunTheirCommandsWithTheirArguments)
{
    MenuSheet sheet;
    AppContext &ctx = sheet.ctx;
    QStringList ran;
    // These functions replace the ones set when the sheet was built, after the menus were made. An
    // entry passes only if it looks its command up when triggered, not if it kept a copy from
    // building time.
    ctx.commands.paste_on_box = [&](int option) { ran << QStringLiteral("box %1").arg(option); };
    ctx.commands.pastefrombuf = [&](int option) { ran << QStringLiteral("sheet %1").arg(option); };
    ctx.commands.onercrmv = [&](const QString &rc) { ran << QStringLiteral("rmv ") + rc; };
    ctx.commands.linedelete = [&] { ran << QStringLiteral("line delete"); };
    // Action 2 of the box menu is the paste entry, whose submenu holds the three styles.
    find_entry(sheet.menus.popup_menu->actions()[2]->menu(), QStringLiteral("スタイルのみ"))
        ->trigger();
    find_entry(sheet.menus.paste_menu->actions()[0]->menu(), QStringLiteral("スタイル付き"))
        ->trigger();
    find_entry(sheet.menus.paste_menu->actions()[0]->menu(), QStringLiteral("スタイルなし"))
        ->trigger();
    find_entry(sheet.menus.onecolumn_pop_menu, QStringLiteral("１列削除"))->trigger();
    find_entry(sheet.menus.line_pop_menu, QStringLiteral("削除"))->trigger();
    // The paste options count from 1 in submenu order: with style 1, without style 2, style only
    // 3. The prefixes "box" and "sheet" show which of the two paste commands ran.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("box 3"), QStringLiteral("sheet 1"),
                                QStringLiteral("sheet 2"), QStringLiteral("rmv column"),
                                QStringLiteral("line delete")}));
}

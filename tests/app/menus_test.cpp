#include "app/menus.h"
#include "shell_fixture.h"

#include <QActionGroup>
#include <QMenu>

namespace
{

// One line per entry: the label, "-" for a separator, ">" after a submenu,
// " (off)" when disabled, " (o)"/" (*)" for an unchecked/checked radio entry.
QStringList dump(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *entry : menu->actions()) {
        if (entry->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        QString line = entry->text();
        if (entry->menu())
            line += QStringLiteral(">");
        if (entry->isCheckable())
            line += entry->isChecked() ? QStringLiteral(" (*)") : QStringLiteral(" (o)");
        if (!entry->isEnabled())
            line += QStringLiteral(" (off)");
        lines << line;
    }
    return lines;
}

QStringList file_menu(bool pdf, bool ps)
{
    const QString pdf_state = pdf ? QString() : QStringLiteral(" (off)");
    return {QStringLiteral("新規"),
            QStringLiteral("開く"),
            QStringLiteral("上書き保存"),
            QStringLiteral("名前を付けて保存"),
            QStringLiteral("-"),
            QStringLiteral("SVG出力"),
            QStringLiteral("PDF出力") + pdf_state,
            QStringLiteral("Inkscapeで開く") + pdf_state,
            QStringLiteral("-"),
            QStringLiteral("分割印刷用PS出力") + (ps ? QString() : QStringLiteral(" (off)")),
            QStringLiteral("-"),
            QStringLiteral("終了")};
}

} // namespace

TEST(Menus, BarHoldsTheFourCascadesWithMnemonics)
{
    Shell shell(linux_env());
    QStringList titles;
    for (const QAction *cascade : shell.window->modebar()->actions())
        titles << cascade->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&F)ファイル"), QStringLiteral("&E)編集"),
                                   QStringLiteral("&M)標準モード"), QStringLiteral("&H)ヘルプ")}));
    EXPECT_FALSE(shell.window->modebar()->isNativeMenuBar());
    const MainMenus &menus = shell.window->menus();
    for (const QMenu *menu : {menus.filemenu, menus.editmenu, menus.modemenu, menus.helpmenu})
        EXPECT_FALSE(menu->isTearOffEnabled());
}

TEST(Menus, FileEntriesFollowTheEnvironment)
{
    struct Case {
        const char *name;
        Chkres chkres;
        bool pdf;
        bool ps;
    };
    const Case cases[] = {
        {"Linux without Inkscape", linux_env(false, true), false, false},
        {"Linux with Inkscape, without poster", linux_env(true, false), true, false},
        {"Linux with Inkscape and poster", linux_env(true, true), true, true},
        {"Windows with Inkscape", other_env(QStringLiteral("Windows")), true, false},
        {"Windows without Inkscape", other_env(QStringLiteral("Windows"), false), false, false},
        {"macOS with Inkscape", other_env(QStringLiteral("Darwin")), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell(c.chkres);
        EXPECT_EQ(dump(shell.window->menus().filemenu), file_menu(c.pdf, c.ps));
    }
}

TEST(Menus, EditModeAndHelpEntries)
{
    Shell shell(linux_env());
    const MainMenus &menus = shell.window->menus();
    EXPECT_EQ(dump(menus.editmenu),
              (QStringList{QStringLiteral("元に戻す"), QStringLiteral("-"),
                           QStringLiteral("全体移動"), QStringLiteral("Boxスタイル>"),
                           QStringLiteral("シートサイズ"), QStringLiteral("表示フォンt>")}));
    const QList<QAction *> edit = menus.editmenu->actions();
    EXPECT_EQ(dump(edit[3]->menu()), (QStringList{QStringLiteral("スタイル一括変更"),
                                                  QStringLiteral("既定値を変更する")}));
    EXPECT_EQ(dump(edit[5]->menu()), QStringList{QStringLiteral("「IPA明朝」を変更する")});
    EXPECT_EQ(menus.fontmenu, edit[5]->menu());

    EXPECT_EQ(dump(menus.modemenu),
              (QStringList{QStringLiteral("標準モード (*)"), QStringLiteral("Box追加 (o)"),
                           QStringLiteral("Line追加 (o)"), QStringLiteral("Memo追加 (o)"),
                           QStringLiteral("-"), QStringLiteral("行・列>"), QStringLiteral("-"),
                           QStringLiteral("削除モード (o)")}));
    EXPECT_EQ(dump(menus.modemenu->actions()[5]->menu()),
              (QStringList{QStringLiteral("挿入モード (o)"), QStringLiteral("削除モード (o)")}));
    EXPECT_TRUE(menus.modegroup->isExclusive());
    EXPECT_EQ(menus.modegroup->actions().size(), 7);

    EXPECT_EQ(dump(menus.helpmenu),
              (QStringList{QStringLiteral("バージョン"), QStringLiteral("実行環境")}));
}

TEST(Menus, EntriesRunTheirCommandSlotsFilledAfterBuilding)
{
    Shell shell(linux_env());
    QStringList ran;
    shell.ctx.commands.saveas = [&] { ran << QStringLiteral("saveas"); };
    shell.ctx.commands.edit_box_default_style = [&] { ran << QStringLiteral("default"); };
    const MainMenus &menus = shell.window->menus();
    find_entry(menus.filemenu, QStringLiteral("名前を付けて保存"))->trigger();
    find_entry(menus.editmenu->actions()[3]->menu(), QStringLiteral("既定値を変更する"))->trigger();
    // A slot that no part has filled yet does nothing.
    find_entry(menus.editmenu, QStringLiteral("全体移動"))->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("saveas"), QStringLiteral("default")}));
}

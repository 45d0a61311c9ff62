/*
 * Checks the menus as text: dump turns a menu into lines, which are compared with the expected
 * labels, states and order. Other tests trigger entries or press keys and record which command
 * slot ran. Slots are replaced after the shell has been built, so the entries have to look up
 * their command when used. The enabled state depends on the environment, on the undo history, on
 * the paste flag and on whether the command slot is filled, and the later tests hold the other
 * conditions favourable while they vary the last one.
 */
#include "app/menus.h"
#include "io/object_stream.h"
#include "shell_fixture.h"

#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <map>

namespace
{

// One line per entry: the label, "-" for a separator, ">" after a submenu,
// " (off)" when disabled, " (o)"/" (*)" for an unchecked/checked radio entry.
QStringList dump(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *entry : menu->actions()) {
        // Separators are handled first, since their text and state mean nothing here.
        if (entry->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        QString line = entry->text();
        if (entry->menu())
            line += QStringLiteral(">");
        if (entry->isCheckable())
            line += entry->isChecked() ? QStringLiteral(" (*)") : QStringLiteral(" (o)");
        // The disabled mark goes on last, after the submenu and radio marks, because the tests
        // further down look for it at the end of the line.
        if (!entry->isEnabled())
            line += QStringLiteral(" (off)");
        lines << line;
    }
    return lines;
}

// The expected dump of the file menu. The pdf flag governs two entries, PDF output and opening in
// Inkscape; ps governs only the split printing entry. The rest are expected to be enabled whatever
// the environment.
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
            QStringLiteral("印刷..."),
            QStringLiteral("印刷プレビュー"),
            QStringLiteral("法定相続情報一覧図として出力..."),
            QStringLiteral("-"),
            QStringLiteral("バックアップから開く..."),
            QStringLiteral("-"),
            QStringLiteral("終了")};
}

} // namespace

TEST(Menus, BarHoldsTheCascadesWithMnemonics)
{
    Shell shell(linux_env());
    QStringList titles;
    // The text is taken with its ampersands, so the comparison covers the mnemonic letters too.
    for (const QAction *cascade : shell.window->modebar()->actions())
        titles << cascade->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&F)ファイル"), QStringLiteral("&E)編集"),
                                   QStringLiteral("&V)表示"), QStringLiteral("&M)標準モード"),
                                   QStringLiteral("&H)ヘルプ")}));
    // A native menu bar would be taken out of the window on systems that have one, such as macOS.
    EXPECT_FALSE(shell.window->modebar()->isNativeMenuBar());
    const MainMenus &menus = shell.window->menus();
    for (const QMenu *menu :
         {menus.filemenu, menus.editmenu, shell.window->viewmenu(), menus.modemenu, menus.helpmenu})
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
    // In the first case the poster program is there but Inkscape is not, and both flags are false:
    // poster alone does not enable the split printing entry. Elsewhere pdf follows Inkscape, and
    // ps is expected on Linux only.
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
    EXPECT_EQ(
        dump(menus.editmenu),
        (QStringList{QStringLiteral("元に戻す (off)"), QStringLiteral("やり直し (off)"),
                     QStringLiteral("-"), QStringLiteral("全体移動"),
                     QStringLiteral("Boxスタイル>"), QStringLiteral("シートサイズ"),
                     QStringLiteral("表示フォンt>"), QStringLiteral("表題を設定..."),
                     QStringLiteral("-"), QStringLiteral("新しい婚姻ラインを二重線にする (o)"),
                     QStringLiteral("OKで日付を漢数字にする (o)")}));
    // The indices used below count separators as well: undo 0, redo 1, separator 2, move all 3,
    // box style 4, sheet size 5, font 6.
    const QList<QAction *> edit = menus.editmenu->actions();
    EXPECT_EQ(dump(edit[4]->menu()), (QStringList{QStringLiteral("スタイル一括変更"),
                                                  QStringLiteral("既定値を変更する")}));
    EXPECT_EQ(dump(edit[6]->menu()), QStringList{QStringLiteral("「IPA明朝」を変更する")});
    // The separate pointer must lead to the very submenu that hangs in the edit menu, not to a
    // copy.
    EXPECT_EQ(menus.fontmenu, edit[6]->menu());

    EXPECT_EQ(dump(menus.modemenu),
              (QStringList{QStringLiteral("標準モード (*)"), QStringLiteral("Box追加 (o)"),
                           QStringLiteral("Line追加 (o)"), QStringLiteral("Memo追加 (o)"),
                           QStringLiteral("-"), QStringLiteral("行・列>"), QStringLiteral("-"),
                           QStringLiteral("削除モード (o)")}));
    // Index 5 counts the separator after the four modes. This submenu has a delete entry with the
    // same label as the one in the menu above it, so finding it by label alone would be ambiguous.
    EXPECT_EQ(dump(menus.modemenu->actions()[5]->menu()),
              (QStringList{QStringLiteral("挿入モード (o)"), QStringLiteral("削除モード (o)")}));
    EXPECT_TRUE(menus.modegroup->isExclusive());
    // Five entries of the mode menu and two of its submenu share one exclusive group, so choosing
    // in one menu unchecks the entry of the other.
    EXPECT_EQ(menus.modegroup->actions().size(), 7);

    EXPECT_EQ(dump(menus.helpmenu),
              (QStringList{QStringLiteral("バージョン"), QStringLiteral("実行環境")}));
}

// The two settings start as the settings file says; choosing one turns it
// over and writes it beside the registered font.
TEST(Menus, SettingEntriesFollowAndWriteTheSettingsFile)
{
    QTemporaryDir dir;
    const QString dicfile = dir.filePath(QStringLiteral("kinbox_init.dic"));
    {
        // The file object ends with this block, so the settings are on disk before the shell reads
        // them.
        QFile file(dicfile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The key for the double line is left out on purpose, so its entry must start unchecked
        // from the default.
        file.write(
            write_object_stream(ValueDict{{"subfontname", "IPA明朝"}, {"kansuji_on_ok", true}}));
    }
    Shell shell(linux_env(), dicfile);
    QMenu *edit = shell.window->menus().editmenu;
    QAction *pair = find_entry(edit, QStringLiteral("新しい婚姻ラインを二重線にする"));
    QAction *kansuji = find_entry(edit, QStringLiteral("OKで日付を漢数字にする"));
    ASSERT_TRUE(pair && kansuji);
    EXPECT_FALSE(pair->isChecked());
    EXPECT_TRUE(kansuji->isChecked());

    // Each trigger turns its setting over: the double line goes from false to true, the numerals
    // from true to false.
    pair->trigger();
    kansuji->trigger();
    EXPECT_TRUE(pair->isChecked());
    EXPECT_FALSE(kansuji->isChecked());
    QFile file(dicfile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read back from disk, so the test sees what was written and not just the state of the
    // entries.
    const ReadResult read = read_object_stream(file.readAll());
    ASSERT_TRUE(read.ok());
    // The font name must still be there: writing one setting may not drop the others. The key that
    // was absent before has been added.
    EXPECT_EQ(read.value, Value(ValueDict{{"subfontname", "IPA明朝"},
                                          {"kansuji_on_ok", false},
                                          {"fuhu_double_line", true}}));
    // Changing a setting must neither ask nor report anything.
    EXPECT_TRUE(shell.dialogs.shown().empty());
}

TEST(Menus, EntriesRunTheirCommandSlotsFilledAfterBuilding)
{
    Shell shell(linux_env());
    QStringList ran;
    // The menus exist already at this point. An entry that had copied its command while being
    // built would run the old one and leave the list short.
    shell.ctx.commands.saveas = [&] { ran << QStringLiteral("saveas"); };
    shell.ctx.commands.edit_box_default_style = [&] { ran << QStringLiteral("default"); };
    const MainMenus &menus = shell.window->menus();
    find_entry(menus.filemenu, QStringLiteral("名前を付けて保存"))->trigger();
    find_entry(menus.editmenu->actions()[4]->menu(), QStringLiteral("既定値を変更する"))->trigger();
    // A slot that no part has filled yet does nothing.
    find_entry(menus.editmenu, QStringLiteral("全体移動"))->trigger();
    // The exact list also shows that each entry ran its command once, and in the order triggered.
    EXPECT_EQ(ran, (QStringList{QStringLiteral("saveas"), QStringLiteral("default")}));
}

namespace
{

// The least a chart object can be: it gives the context menus something to be posted for, and its
// overrides do nothing.
class Stub : public ChartObject
{
  public:
    Stub() : ChartObject(kinds::box) {}
    void setcoords() override {}
    Value snapshot() override { return Value(); }
    void redraw() override {}
    void move_by(double, double) override {}
};

// Opens every menu and context menu of the window, cascades included, as the
// user would, and gives the dump of each, keyed by its place.
std::map<QString, QStringList> open_all(Shell &shell)
{
    AppContext &ctx = shell.ctx;
    const MainMenus &menus = shell.window->menus();
    std::map<QString, QStringList> seen;
    // Shows one menu and notes its entries. popup() returns at once, unlike exec(), and makes the
    // menu emit aboutToShow, on which entries can bring their state up to date.
    auto open = [&seen](const QString &name, QMenu *menu) {
        menu->popup(QPoint(10, 10));
        for (QAction *entry : menu->actions()) {
            if (QMenu *below = entry->menu()) {
                // The submenus are not really opened, so their signal is emitted by hand; without
                // it their entries could be dumped in a stale state.
                emit below->aboutToShow();
                // The key joins both names, so the submenu's lines do not overwrite those of the
                // menu above.
                seen[name + QStringLiteral(" > ") + entry->text()] = dump(below);
            }
        }
        seen[name] = dump(menu);
        menu->hide();
    };
    open(QStringLiteral("file"), menus.filemenu);
    open(QStringLiteral("edit"), menus.editmenu);
    open(QStringLiteral("help"), menus.helpmenu);
    auto box = std::make_shared<Stub>();
    // Each context menu is first posted through post_menu, with the object or place it is meant
    // for, and then opened once more to be read.
    ctx.post_menu.popup_menu(box, QPoint(10, 10));
    open(QStringLiteral("box"), shell.window->context_menus().popup_menu);
    ctx.post_menu.paste_menu(PointerPlace{100, 100, QPoint(10, 10)});
    open(QStringLiteral("sheet"), shell.window->context_menus().paste_menu);
    ctx.post_menu.memo_pop_menu(box, false, QPoint(10, 10));
    open(QStringLiteral("memo"), shell.window->context_menus().memo_pop_menu);
    ctx.post_menu.line_pop_menu(box, QPoint(10, 10));
    open(QStringLiteral("line"), shell.window->context_menus().line_pop_menu);
    // The word passed picks the menu: "row" leads to the single row menu and "column" to the
    // single column one.
    ctx.post_menu.rc_pop_menu(QStringLiteral("row"), QPoint(10, 10));
    open(QStringLiteral("row"), shell.window->context_menus().onerow_pop_menu);
    ctx.post_menu.rc_pop_menu(QStringLiteral("column"), QPoint(10, 10));
    open(QStringLiteral("column"), shell.window->context_menus().onecolumn_pop_menu);
    return seen;
}

// Two steps of no known kind, one of them undone.
void something_to_undo_and_redo(AppContext &ctx)
{
    // Two steps are pushed and one is taken back, which leaves one to undo and one to redo. Both
    // entries then meet their history rule.
    push_undo(ctx, QStringLiteral("ADD"), QStringLiteral("ALL"), Value());
    push_undo(ctx, QStringLiteral("ADD"), QStringLiteral("ALL"), Value());
    undo(ctx);
}

} // namespace

TEST(Menus, EntriesWhoseCommandIsMissingAreDisabledInEveryMenu)
{
    Shell shell(linux_env());
    // Empties all the slots, including those the shell had filled.
    shell.ctx.commands = Commands{};
    something_to_undo_and_redo(shell.ctx);
    // With paste allowed and steps both ways in the history, those rules cannot be what disables
    // an entry.
    shell.ctx.enable_paste = true;
    const QString off = QStringLiteral(" (off)");
    for (const auto &[place, entries] : open_all(shell)) {
        SCOPED_TRACE(place.toStdString());
        for (const QString &entry : entries) {
            if (entry != QStringLiteral("-")) {
                // The mark has to end the line, so an unfilled slot disables radio entries and
                // submenu entries just the same. Separators carry no mark and are skipped above.
                EXPECT_TRUE(entry.endsWith(off)) << entry.toStdString();
            }
        }
    }
}

TEST(Menus, EntriesWhoseCommandIsThereFollowOnlyTheirRules)
{
    Shell shell(linux_env());
    Commands &c = shell.ctx.commands;
    // Slots of the plain type are filled through pointers with a command that does nothing; being
    // filled is all that counts. Slots not listed keep what the shell gave them.
    for (Commands::Command *slot : {&c.init_kinbox,   &c.loadfrom,
                                    &c.saveover,      &c.saveas,
                                    &c.svgout,        &c.pdfout,
                                    &c.inkscape,      &c.psout,
                                    &c.to_destroy,    &c.undo,
                                    &c.redo,          &c.mov_all,
                                    &c.box_style_all, &c.edit_box_default_style,
                                    &c.scroll_region, &c.changedispfont,
                                    &c.verinfo,       &c.showenv,
                                    &c.popedit,       &c.copytobuffer,
                                    &c.popstyle,      &c.addboxmemo,
                                    &c.popdelete,     &c.memoedit,
                                    &c.memosize,      &c.chgboxmemo,
                                    &c.memodelete,    &c.linestyle,
                                    &c.linedelete})
        *slot = [] {};
    // These take an argument, so they have another type and cannot go into the list above.
    c.paste_on_box = c.pastefrombuf = [](int) {};
    c.onercins = c.onercrmv = [](const QString &) {};
    something_to_undo_and_redo(shell.ctx);
    // Without this the paste entries would stay disabled by their own rule, although their
    // commands are there.
    shell.ctx.enable_paste = true;
    for (const auto &[place, entries] : open_all(shell)) {
        SCOPED_TRACE(place.toStdString());
        for (const QString &entry : entries)
            EXPECT_FALSE(entry.endsWith(QStringLiteral(" (off)"))) << entry.toStdString();
    }
}

TEST(Menus, StandardKeysRunTheirEntriesAndAreShownInTheMenus)
{
    struct Case {
        QKeyCombination keys;
        const char *ran;
    };
    // Redo appears twice: Ctrl+Y and Ctrl+Shift+Z must both run it.
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, "new"},   {Qt::CTRL | Qt::Key_O, "open"},
        {Qt::CTRL | Qt::Key_S, "save"},  {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "saveas"},
        {Qt::CTRL | Qt::Key_Q, "quit"},  {Qt::CTRL | Qt::Key_Z, "undo"},
        {Qt::CTRL | Qt::Key_Y, "redo"},  {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "redo"},
        {Qt::CTRL | Qt::Key_P, "print"},
    };
    Shell shell(linux_env());
    QStringList ran;
    // Makes a command that notes its name in the list. The list is captured by reference, so it
    // has to outlive the commands; the name is a string literal, so keeping its pointer is enough.
    const auto record = [&ran](const char *name) {
        return [&ran, name] { ran << QString::fromLatin1(name); };
    };
    shell.ctx.commands.init_kinbox = record("new");
    shell.ctx.commands.loadfrom = record("open");
    shell.ctx.commands.saveover = record("save");
    shell.ctx.commands.saveas = record("saveas");
    shell.ctx.commands.to_destroy = record("quit");
    shell.ctx.commands.undo = record("undo");
    shell.ctx.commands.redo = record("redo");
    shell.ctx.commands.print = record("print");
    // Undo and redo are offered only when there is something to undo or redo.
    shell.window->menus().undoentry->setEnabled(true);
    shell.window->menus().redoentry->setEnabled(true);
    shell.window->show();
    QApplication::setActiveWindow(shell.window.get());
    // Qt passes shortcuts only to the active window, so keys sent earlier would run nothing. The
    // wait lets events through until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.window.get()));
    shell.window->view()->setFocus();

    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.keys).toString().toStdString());
        // Cleared for each key, so the comparison fails if a key runs no command, the wrong one or
        // more than one.
        ran.clear();
        QTest::keyClick(shell.window->view(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.ran)});
    }

    const MainMenus &menus = shell.window->menus();
    const auto keys_of = [](const QMenu *menu, const char *label) {
        // shortcut() gives only an action's first key sequence, so for redo it is Ctrl+Y that is
        // expected, not its second key.
        return find_entry(menu, QString::fromUtf8(label))->shortcut().toString();
    };
    EXPECT_EQ(keys_of(menus.filemenu, "上書き保存"), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(keys_of(menus.filemenu, "名前を付けて保存"), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_EQ(keys_of(menus.editmenu, "やり直し"), QStringLiteral("Ctrl+Y"));
}

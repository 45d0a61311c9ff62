/*
 * Builds the File, Edit, mode and Help menus and returns pointers to the parts that are needed
 * again later. Ordinary entries run a slot of ctx.commands, mode entries call ctx.set_mode, and
 * setting entries hand their key and new state to set_setting. The handlers refer to ctx, so it
 * must outlive the menus. disable_by_environment works on the finished File menu and finds entries
 * by label, so the labels in both functions must agree.
 */
#include "app/menus.h"

#include "app/menu_wiring.h"
#include "app/mode_menu_bar.h"
#include "app/modes.h"
#include "state/user_settings.h"

#include <QActionGroup>
#include <QKeySequence>

namespace
{

QMenu *cascade(ModeMenuBar *bar, const QString &label)
{
    // The added marker makes the label's first character the mnemonic: "F)ファイル" becomes "&F)ファイル"
    // and opens with Alt+F. A lookup by label has to strip the marker first, as
    // MainWindow::label_set does.
    QMenu *menu = bar->addMenu(QChar('&') + label);
    menu->setTearOffEnabled(false);
    return menu;
}

QAction *mode_entry(QMenu *menu, QActionGroup *group, AppContext &ctx, Mode mode)
{
    QAction *entry = menu->addAction(mode_look(mode).radio);
    entry->setCheckable(true);
    // MainWindow::on_mode_change compares this number with ctx.mode to find the entry to tick.
    entry->setData(int(mode));
    entry->setChecked(ctx.mode == mode);
    group->addAction(entry);
    // setChecked() does not emit triggered, so a tick set by on_mode_change does not lead back
    // into set_mode().
    QObject::connect(entry, &QAction::triggered, menu, [&ctx, mode] { ctx.set_mode(mode); });
    return entry;
}

// A checkable entry for a yes/no setting of the settings file, checked as
// the settings read at start-up say.
QAction *setting_entry(QMenu *menu, const QString &label, AppContext &ctx, const QString &key)
{
    QAction *entry = menu->addAction(label);
    entry->setCheckable(true);
    entry->setChecked(setting_on(ctx.kinboxdic, key));
    // For a checkable entry, triggered carries the state after the click, so ticking stores true
    // and unticking false.
    QObject::connect(entry, &QAction::triggered, menu, [&ctx, key](bool on) {
        if (ctx.commands.set_setting)
            ctx.commands.set_setting(key, on);
    });
    set_served_check(entry, [&ctx] { return bool(ctx.commands.set_setting); });
    return entry;
}

// Sets an entry's keys, shown beside its label. The keys are named outright:
// the platform's standard sequences lack some of them on Linux (Ctrl+Y,
// Ctrl+Shift+S without a desktop session).
QAction *with_keys(QAction *entry, std::initializer_list<QKeySequence> keys)
{
    entry->setShortcuts(QList<QKeySequence>(keys));
    return entry;
}

} // namespace

QString mkfntlabel(const QString &font)
{
    return QStringLiteral("「") + font + QStringLiteral("」を変更する");
}

MainMenus build_menus(AppContext &ctx, ModeMenuBar *bar)
{
    MainMenus menus;

    QMenu *file = menus.filemenu = cascade(bar, QStringLiteral("F)ファイル"));
    with_keys(add_command(file, QStringLiteral("新規"), ctx, &Commands::init_kinbox),
              {QKeySequence(Qt::CTRL | Qt::Key_N)});
    with_keys(add_command(file, QStringLiteral("開く"), ctx, &Commands::loadfrom),
              {QKeySequence(Qt::CTRL | Qt::Key_O)});
    with_keys(add_command(file, QStringLiteral("上書き保存"), ctx, &Commands::saveover),
              {QKeySequence(Qt::CTRL | Qt::Key_S)});
    with_keys(add_command(file, QStringLiteral("名前を付けて保存"), ctx, &Commands::saveas),
              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    add_command(file, QStringLiteral("SVG出力"), ctx, &Commands::svgout);
    add_command(file, QStringLiteral("PDF出力"), ctx, &Commands::pdfout);
    add_command(file, QStringLiteral("Inkscapeで開く"), ctx, &Commands::inkscape);
    file->addSeparator();
    add_command(file, QStringLiteral("分割印刷用PS出力"), ctx, &Commands::psout);
    file->addSeparator();
    with_keys(add_command(file, QStringLiteral("印刷..."), ctx, &Commands::print),
              {QKeySequence(Qt::CTRL | Qt::Key_P)});
    add_command(file, QStringLiteral("印刷プレビュー"), ctx, &Commands::printpreview);
    add_command(file, QStringLiteral("法定相続情報一覧図として出力..."), ctx, &Commands::ichiranzu);
    file->addSeparator();
    add_command(file, QStringLiteral("バックアップから開く..."), ctx, &Commands::open_backups);
    file->addSeparator();
    with_keys(add_command(file, QStringLiteral("終了"), ctx, &Commands::to_destroy),
              {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu *edit = menus.editmenu = cascade(bar, QStringLiteral("E)編集"));
    menus.undoentry = with_keys(add_command(edit, QStringLiteral("元に戻す"), ctx, &Commands::undo),
                                {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // The first key is the one shown beside the label: the menu displays Ctrl+Y, and Ctrl+Shift+Z
    // works as well.
    menus.redoentry = with_keys(
        add_command(edit, QStringLiteral("やり直し"), ctx, &Commands::redo),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    add_command(edit, QStringLiteral("全体移動"), ctx, &Commands::mov_all);
    QMenu *boxstyle = edit->addMenu(QStringLiteral("Boxスタイル"));
    add_command(boxstyle, QStringLiteral("スタイル一括変更"), ctx, &Commands::box_style_all);
    add_command(boxstyle, QStringLiteral("既定値を変更する"), ctx,
                &Commands::edit_box_default_style);
    add_command(edit, QStringLiteral("シートサイズ"), ctx, &Commands::scroll_region);
    menus.fontmenu = edit->addMenu(QStringLiteral("表示フォンt"));
    // This must stay the first entry of the submenu, because setfntmenulabel in the main window
    // renames whatever entry comes first.
    add_command(menus.fontmenu, mkfntlabel(ctx.dispfontname), ctx, &Commands::changedispfont);
    add_command(edit, QStringLiteral("表題を設定..."), ctx, &Commands::set_title);
    edit->addSeparator();
    setting_entry(edit, QStringLiteral("新しい婚姻ラインを二重線にする"), ctx,
                  settingkeys::fuhu_double_line);
    setting_entry(edit, QStringLiteral("OKで日付を漢数字にする"), ctx, settingkeys::kansuji_on_ok);

    // The title has to equal ctx.label_str, since MainWindow::label_set finds this cascade by that
    // text and changes nothing if no cascade matches.
    QMenu *mode = menus.modemenu = cascade(bar, ctx.label_str);
    menus.modecascade = mode->menuAction();
    // One exclusive group spans this menu and the submenu for rows and columns, so choosing an
    // entry in either unticks the current one in the other.
    menus.modegroup = new QActionGroup(mode);
    menus.modegroup->setExclusive(true);
    mode_entry(mode, menus.modegroup, ctx, modes::Nor);
    mode_entry(mode, menus.modegroup, ctx, modes::Box);
    mode_entry(mode, menus.modegroup, ctx, modes::Lin);
    mode_entry(mode, menus.modegroup, ctx, modes::Tex);
    mode->addSeparator();
    QMenu *rc = mode->addMenu(QStringLiteral("行・列"));
    mode_entry(rc, menus.modegroup, ctx, modes::RcIns);
    mode_entry(rc, menus.modegroup, ctx, modes::RcRmv);
    mode->addSeparator();
    mode_entry(mode, menus.modegroup, ctx, modes::Del);

    QMenu *help = menus.helpmenu = cascade(bar, QStringLiteral("H)ヘルプ"));
    add_command(help, QStringLiteral("バージョン"), ctx, &Commands::verinfo);
    add_command(help, QStringLiteral("実行環境"), ctx, &Commands::showenv);

    return menus;
}

// Entries turned off here stay off between openings, because disable_unserved_entries re-enables
// only those it disabled itself.
void disable_by_environment(const Chkres &chkres, QMenu *filemenu)
{
    if (!chkres.inkscape) {
        // find_entry returns null for an unknown label and the result is used at once, so a label
        // changed in build_menus must be changed here too.
        find_entry(filemenu, QStringLiteral("PDF出力"))->setEnabled(false);
        find_entry(filemenu, QStringLiteral("Inkscapeで開く"))->setEnabled(false);
    }
    // All three conditions must hold, and a poster result that is unset counts as absent: Linux
    // with Inkscape but no poster value still disables the entry.
    if (chkres.os != QStringLiteral("Linux") || !chkres.inkscape || !chkres.poster.value_or(false))
        find_entry(filemenu, QStringLiteral("分割印刷用PS出力"))->setEnabled(false);
}

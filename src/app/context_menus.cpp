/*
 * Builds the window's context menus once and posts them on request. Chart objects reach them
 * through the posters in `ctx.post_menu`; for a box, memo, line or the free sheet, the matching
 * post function stores the target in the context, sets the entries that depend on state and pops
 * the menu up. The same menu objects serve every post, so whatever an entry showed last time must
 * be set again.
 */
#include "app/context_menus.h"

#include "app/menu_wiring.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"

namespace
{

// The memo menu's link entry switches between these two labels, and `build_context_menus` also
// finds the entry by the first one.
const QString to_boxmemo = QStringLiteral("連動メモに変更");
const QString to_plainmemo = QStringLiteral("通常メモに変更");

// `slot` points to a member of `Commands`, so one function builds the paste entries for both boxes
// and the free sheet; the three entries differ only in the style constant passed on.
void add_paste_entries(QMenu *paste, AppContext &ctx, std::function<void(int)> Commands::*slot)
{
    add_command(paste, QStringLiteral("スタイル付き"), ctx, slot, constants::with_style);
    add_command(paste, QStringLiteral("スタイルなし"), ctx, slot, constants::no_style);
    add_command(paste, QStringLiteral("スタイルのみ"), ctx, slot, constants::only_style);
}

void post(QMenu *menu, QPoint screen)
{
    // `popup` returns at once, before the user chooses, so whatever the command needs must already
    // be in the context. `constFirst` requires a menu with at least one entry.
    menu->popup(screen, menu->actions().constFirst());
}

// Fills the slots through which chart objects and grid lines post these menus.
void install_posters(AppContext &ctx, const ContextMenus &menus)
{
    MenuPoster &poster = ctx.post_menu;
    // The lambdas take `menus` by value because the caller's struct is a local that ends with
    // `build_context_menus`. The copied pointers stay good for as long as the parent widget keeps
    // the menus.
    poster.popup_menu = [&ctx, menus](std::shared_ptr<ChartObject> box, QPoint screen) {
        post_popup_menu(ctx, menus, std::move(box), screen);
    };
    poster.paste_menu = [&ctx, menus](const PointerPlace &evobj) {
        post_paste_menu(ctx, menus, evobj);
    };
    poster.memo_pop_menu = [&ctx, menus](std::shared_ptr<ChartObject> memo, bool linked,
                                         QPoint screen) {
        post_memo_pop_menu(ctx, menus, std::move(memo), linked, screen);
    };
    poster.line_pop_menu = [&ctx, menus](std::shared_ptr<ChartObject> line, QPoint screen) {
        post_line_pop_menu(ctx, menus, std::move(line), screen);
    };
    // Any text other than "row" gets the column menu. This poster stores no target in the context.
    poster.rc_pop_menu = [menus](const QString &rc, QPoint screen) {
        QMenu *menu =
            rc == QStringLiteral("row") ? menus.onerow_pop_menu : menus.onecolumn_pop_menu;
        // Keeps `post` from taking the first entry of an empty list.
        if (!menu->actions().isEmpty())
            post(menu, screen);
    };
}

} // namespace

ContextMenus build_context_menus(AppContext &ctx, QWidget *parent)
{
    ContextMenus menus;
    // The menu is stored in the struct and in a short local name at once, as for the menus below.
    QMenu *box = menus.popup_menu = new QMenu(parent);
    add_command(box, QStringLiteral("編集"), ctx, &Commands::popedit);
    add_command(box, QStringLiteral("コピー"), ctx, &Commands::copytobuffer);
    add_paste_entries(box->addMenu(QStringLiteral("貼り付け")), ctx, &Commands::paste_on_box);
    add_command(box, QStringLiteral("スタイル"), ctx, &Commands::popstyle);
    box->addSeparator();
    add_command(box, QStringLiteral("連動メモ追加"), ctx, &Commands::addboxmemo);
    box->addSeparator();
    add_command(box, QStringLiteral("削除"), ctx, &Commands::popdelete);

    QMenu *sheet = menus.paste_menu = new QMenu(parent);
    add_paste_entries(sheet->addMenu(QStringLiteral("貼り付け")), ctx, &Commands::pastefrombuf);

    QMenu *memo = menus.memo_pop_menu = new QMenu(parent);
    add_command(memo, QStringLiteral("編集"), ctx, &Commands::memoedit);
    add_command(memo, QStringLiteral("スタイル"), ctx, &Commands::memosize);
    memo->addSeparator();
    add_command(memo, to_boxmemo, ctx, &Commands::chgboxmemo);
    memo->addSeparator();
    add_command(memo, QStringLiteral("削除"), ctx, &Commands::memodelete);
    // The pointer is kept because the label changes later: once the entry reads `to_plainmemo`, a
    // search for `to_boxmemo` would not find it.
    menus.memopop_iboxmemo = find_entry(memo, to_boxmemo);

    QMenu *line = menus.line_pop_menu = new QMenu(parent);
    add_command(line, QStringLiteral("スタイル"), ctx, &Commands::linestyle);
    line->addSeparator();
    add_command(line, QStringLiteral("削除"), ctx, &Commands::linedelete);

    QMenu *row = menus.onerow_pop_menu = new QMenu(parent);
    // Rows and columns share the insert and delete slots; the text argument tells the command
    // which of the two is meant.
    add_command(row, QStringLiteral("１行挿入"), ctx, &Commands::onercins, QStringLiteral("row"));
    row->addSeparator();
    add_command(row, QStringLiteral("１行削除"), ctx, &Commands::onercrmv, QStringLiteral("row"));

    QMenu *column = menus.onecolumn_pop_menu = new QMenu(parent);
    add_command(column, QStringLiteral("１列挿入"), ctx, &Commands::onercins,
                QStringLiteral("column"));
    column->addSeparator();
    add_command(column, QStringLiteral("１列削除"), ctx, &Commands::onercrmv,
                QStringLiteral("column"));

    // Runs after the menus are filled, so an entry added below this loop would be missed.
    for (QMenu *menu : {box, sheet, memo, line, row, column})
        disable_unserved_entries(menu);
    install_posters(ctx, menus);
    return menus;
}

void post_popup_menu(AppContext &ctx, const ContextMenus &menus, std::shared_ptr<ChartObject> box,
                     QPoint screen)
{
    // Set before posting, since the chosen command runs only after this function has returned.
    ctx.cur_insta = std::move(box);
    // This is the submenu's own entry, so disabling it closes off all three paste variants. The
    // result of `find_entry` is used unchecked: the text here must match the label given in
    // `build_context_menus`.
    find_entry(menus.popup_menu, QStringLiteral("貼り付け"))->setEnabled(ctx.enable_paste);
    find_entry(menus.popup_menu, QStringLiteral("連動メモ追加"))
        ->setEnabled(memo_links_offered(ctx));
    post(menus.popup_menu, screen);
}

void post_paste_menu(AppContext &ctx, const ContextMenus &menus, const PointerPlace &evobj)
{
    // The free sheet has no object to act on, so the pointer's place is recorded and `cur_insta`
    // stays as it was.
    ctx.evobj = evobj;
    find_entry(menus.paste_menu, QStringLiteral("貼り付け"))->setEnabled(ctx.enable_paste);
    post(menus.paste_menu, evobj.screen);
}

void post_memo_pop_menu(AppContext &ctx, const ContextMenus &menus,
                        std::shared_ptr<ChartObject> memo, bool linked, QPoint screen)
{
    ctx.cur_insta = std::move(memo);
    // The label names what the click will do, not the present state: a linked memo is offered the
    // change to a plain one.
    menus.memopop_iboxmemo->setText(linked ? to_plainmemo : to_boxmemo);
    menus.memopop_iboxmemo->setEnabled(memo_links_offered(ctx));
    post(menus.memo_pop_menu, screen);
}

void post_line_pop_menu(AppContext &ctx, const ContextMenus &menus,
                        std::shared_ptr<ChartObject> line, QPoint screen)
{
    ctx.cur_insta = std::move(line);
    post(menus.line_pop_menu, screen);
}

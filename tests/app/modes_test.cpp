/*
 * Drives a started main window through its mode entries and menu bar, and checks what follows in
 * label, colours, mouse handling and menu upkeep. A mode is chosen by triggering its radio entry,
 * and the effect is read from shell.ctx, from the mode cascade in the bar or from a grabbed pixel.
 * Where a test counts calls, its lambdas replace handlers in shell.ctx, so they are assigned after
 * the Shell constructor has run install_commands.
 */
#include "app/menu_wiring.h"
#include "app/modes.h"
#include "canvas/canvas_color.h"
#include "chart/routing.h"
#include "shell_fixture.h"

#include <QActionGroup>
#include <QImage>
#include <QMenu>

namespace
{

// Matches on the mode number stored in the action's data, not on the text, because two modes share
// the radio text 削除モード.
QAction *radio(const Shell &shell, Mode mode)
{
    for (QAction *entry : shell.window->menus().modegroup->actions()) {
        if (entry->data().toInt() == int(mode))
            return entry;
    }
    return nullptr;
}

// The mode needs an entry in modegroup: the nullptr that radio gives for an unknown mode is not
// checked here.
void choose(const Shell &shell, Mode mode)
{
    radio(shell, mode)->trigger();
}

// Renders the bar and samples two pixels in from the entry's top left corner, to hit its
// background rather than the label.
QColor pixel_inside_cascade(const Shell &shell)
{
    ModeMenuBar *bar = shell.window->modebar();
    const QRect rect = bar->actionGeometry(shell.window->menus().modecascade);
    const QImage image = bar->grab().toImage();
    return image.pixelColor(rect.left() + 2, rect.top() + 2);
}

} // namespace

TEST(Modes, CascadeShowsTheChosenModeAndNormalRestoresTheDefaultLook)
{
    Shell shell(linux_env());
    QAction *cascade = shell.window->menus().modecascade;
    ModeMenuBar *bar = shell.window->modebar();
    // Taken before any mode is chosen, as the reference for the look that Nor must bring back.
    const QColor default_pixel = pixel_inside_cascade(shell);
    for (const ModeLook &look : mode_table()) {
        // Nor is the state returned to after each other mode, so it is checked at the end of each
        // pass instead.
        if (look.mode == modes::Nor)
            continue;
        SCOPED_TRACE(look.label.toStdString());
        choose(shell, look.mode);
        EXPECT_EQ(shell.ctx.mode, look.mode);
        EXPECT_EQ(shell.ctx.label_str, look.label);
        // The ampersand makes M the entry's keyboard mnemonic in Qt; ctx.label_str holds the same
        // label without it.
        EXPECT_EQ(cascade->text(), QChar('&') + look.label);
        EXPECT_EQ(bar->cascade_foreground(cascade), canvas_color(look.fcolor));
        EXPECT_EQ(bar->cascade_background(cascade), canvas_color(look.bcolor));
        EXPECT_EQ(pixel_inside_cascade(shell), canvas_color(look.bcolor));
        EXPECT_TRUE(radio(shell, look.mode)->isChecked());

        // Going back inside the loop shows that each mode's colours are cleared, and starts the
        // next mode from the default look.
        choose(shell, modes::Nor);
        EXPECT_EQ(cascade->text(), QStringLiteral("&M)標準モード"));
        EXPECT_EQ(shell.ctx.label_str, QStringLiteral("M)標準モード"));
        // An invalid QColor stands for no colour of the entry's own, which is why the pixel must
        // equal default_pixel again.
        EXPECT_FALSE(bar->cascade_foreground(cascade).isValid());
        EXPECT_FALSE(bar->cascade_background(cascade).isValid());
        EXPECT_EQ(pixel_inside_cascade(shell), default_pixel);
    }
}

TEST(Modes, TableLabelsAndColours)
{
    // Each string joins radio, label, fcolor and bcolor with bars. The vectors are compared in
    // order, so moving a row in mode_table fails too.
    const std::vector<std::pair<Mode, QString>> expected{
        {Mode::Nor, QStringLiteral("標準モード|M)標準モード||")},
        {Mode::Box, QStringLiteral("Box追加|M)Box追加|black|yellow")},
        {Mode::Lin, QStringLiteral("Line追加|M)Line追加|white|blue")},
        {Mode::Tex, QStringLiteral("Memo追加|M)Memo追加|white|green")},
        {Mode::Del, QStringLiteral("削除モード|M)削除モード|red|white")},
        {Mode::RcIns, QStringLiteral("挿入モード|M)行列挿入モード|blue|yellow")},
        {Mode::RcRmv, QStringLiteral("削除モード|M)行列削除モード|red|yellow")},
    };
    std::vector<std::pair<Mode, QString>> table;
    for (const ModeLook &look : mode_table())
        table.emplace_back(look.mode,
                           QStringList{look.radio, look.label, look.fcolor, look.bcolor}.join('|'));
    EXPECT_EQ(table, expected);
}

TEST(Modes, PressesReachOnlyTheCurrentModesHandler)
{
    const QPointF free_cell(90, 125); // inside cell (0, 0)
    // Only the last mode of an order may act. Repeats such as Box, Box, Box would show handlers
    // piling up, as one click would then make three boxes; Box, RcIns shows that a handler is
    // removed when the next mode has none here.
    const std::vector<std::vector<Mode>> orders{
        {modes::Box},
        {modes::Tex},
        {modes::Box, modes::Tex},
        {modes::Tex, modes::Box},
        {modes::Box, modes::Box, modes::Box},
        {modes::Tex, modes::Tex, modes::Box, modes::Box},
        {modes::Box, modes::Lin, modes::Tex, modes::Del, modes::Box},
        {modes::Tex, modes::Nor},
        {modes::Box, modes::RcIns},
        {modes::Box, modes::Tex, modes::RcRmv, modes::Tex},
    };
    for (const auto &order : orders) {
        // A new shell for each order keeps handlers bound by the previous one out of the count.
        Shell shell(linux_env());
        int boxes = 0;
        int memos = 0;
        shell.ctx.commands.new_kinbox = [&](double x0, double y0, double x1, double y1) {
            // The box fills the whole cell around the press: (90, 125) is the centre of 50 to 130
            // across and 50 to 200 down.
            EXPECT_EQ(std::vector<double>({x0, y0, x1, y1}),
                      std::vector<double>({50, 50, 130, 200}));
            ++boxes;
        };
        shell.ctx.commands.new_memotext = [&](double cx, double cy) {
            // A memo goes to the clicked point itself. The tolerance of 1 covers click_sheet,
            // which maps the point to a whole view pixel and so may shift it slightly.
            EXPECT_NEAR(cx, free_cell.x(), 1);
            EXPECT_NEAR(cy, free_cell.y(), 1);
            ++memos;
        };
        QStringList trace;
        for (const Mode mode : order) {
            choose(shell, mode);
            trace << mode_look(mode).radio;
        }
        SCOPED_TRACE(trace.join(QStringLiteral(" > ")).toStdString());
        click_sheet(shell.window->view(), free_cell, Qt::LeftButton);
        const Mode last = order.back();
        EXPECT_EQ(boxes, last == modes::Box ? 1 : 0);
        EXPECT_EQ(memos, last == modes::Tex ? 1 : 0);
        // The id is nonzero just while a press handler is bound, so Tex followed by Nor must leave
        // it at 0.
        EXPECT_EQ(shell.ctx.mode_func_id != 0, last == modes::Box || last == modes::Tex);
    }
}

TEST(Modes, MenuBarPressRunsTheMenuDuties)
{
    Shell shell(linux_env());
    ModeMenuBar *bar = shell.window->modebar();
    QAction *undo_entry = shell.window->menus().editmenu->actions().constFirst();
    const auto press_bar = [&] {
        const QPoint pos =
            bar->actionGeometry(shell.window->menus().editmenu->menuAction()).center();
        QMouseEvent press(QEvent::MouseButtonPress, pos, bar->mapToGlobal(pos), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press before it returns, so the entry's state can be checked
        // straight after the call.
        QApplication::sendEvent(bar, &press);
        // Hidden again so that the next press opens the menu anew.
        shell.window->menus().editmenu->hide();
    };

    press_bar();
    EXPECT_FALSE(undo_entry->isEnabled());
    // One step in the history is enough to enable the undo entry at the next press; undoing it
    // empties the history again.
    push_undo(shell.ctx, undocode::MOVALL, undocode::ALL, ValueList{0, 0});
    press_bar();
    EXPECT_TRUE(undo_entry->isEnabled());
    undo(shell.ctx);
    press_bar();
    EXPECT_FALSE(undo_entry->isEnabled());

    int line_cancels = 0;
    int link_cancels = 0;
    shell.ctx.commands.line_cancel = [&] { ++line_cancels; };
    shell.ctx.boxmemo_func = [&] { ++link_cancels; };
    choose(shell, modes::Lin);
    // One pick is a line only half made, which the next menu press must cancel.
    shell.ctx.line_target = ValueList{ValueList{KukeiOBJ, 3, ValueList{}}};
    shell.ctx.boxmemo_flg = true;
    press_bar();
    EXPECT_EQ(line_cancels, 1);
    EXPECT_EQ(link_cancels, 1);

    // Two picks make a line already under way elsewhere: nothing to cancel.
    shell.ctx.line_target.append(ValueList{KukeiOBJ, 4, ValueList{}});
    // The counting lambda leaves the flag alone, so it is cleared by hand; left true, the next
    // press would count a second link cancel. Both totals staying at 1 means that press called
    // neither.
    shell.ctx.boxmemo_flg = false;
    press_bar();
    EXPECT_EQ(line_cancels, 1);
    EXPECT_EQ(link_cancels, 1);
}

TEST(Modes, MenusOpenedWithoutTheMouseRunTheDutiesToo)
{
    Shell shell(linux_env());
    QMenu *edit = shell.window->menus().editmenu;
    QAction *undo_entry = edit->actions().constFirst();
    push_undo(shell.ctx, undocode::MOVALL, undocode::ALL, ValueList{0, 0});
    // Forced off first, so that finding it enabled after popup proves that opening the menu
    // refreshed it.
    undo_entry->setEnabled(false);
    edit->popup(QPoint(10, 10));
    EXPECT_TRUE(undo_entry->isEnabled());
    edit->hide();

    int link_cancels = 0;
    shell.ctx.boxmemo_flg = true;
    shell.ctx.boxmemo_func = [&] { ++link_cancels; };
    // Another menu than the edit menu, to show that the cancel does not depend on which one opens.
    // The flag was set after the edit menu closed, so just this opening counts.
    shell.window->menus().helpmenu->popup(QPoint(10, 10));
    shell.window->menus().helpmenu->hide();
    EXPECT_EQ(link_cancels, 1);
}

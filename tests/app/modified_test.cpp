/*
 * Checks the chart's modified flag against its undo history, through the menu entries, the quit
 * question and the document's signals. FlagShell adds a temporary folder and helpers to Shell, so
 * a test reads as a list of user steps. Dialog answers are queued before the step that asks for
 * them, since the question comes up while the menu entry or command is still running. Steps within
 * a test share one chart, so their order matters.
 */
#include "chart/kinbox_dialog.h"
#include "shell_fixture.h"
#include "state/grid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace
{

using Answer = DialogService::Answer;

struct FlagShell : Shell {
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration.
    const QString file = folder.filePath(QStringLiteral("chart.sav"));

    FlagShell() : Shell(linux_env())
    {
        // Both paths lead into the temporary folder, so files written under them vanish with the
        // test. They are set after the base constructor has already started the window.
        ctx.bkfbase = folder.filePath(QStringLiteral("program"));
        ctx.bkfuserbase = folder.filePath(QStringLiteral("user"));
        QDir().mkpath(ctx.bkfbase);
    }

    // Queues the dialog's answer, then asks for a box filling the first row's cell in column col.
    // Column 0 starts at xmargin and each further one xttl to the right.
    void add_box(int col)
    {
        dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
            // The name goes in before the click, so that OK finds it filled.
            d.name_text()->setPlainText(QStringLiteral("山田"));
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
        const double x0 = xmargin + col * xttl;
        ctx.commands.new_kinbox(x0, ymargin, x0 + xsize, ymargin + ysize);
    }

    // Triggers the real menu action instead of calling the command, so the wiring from menu to
    // command is tested as well.
    void entry(QMenu *menu, const char *label)
    {
        find_entry(menu, QString::fromUtf8(label))->trigger();
    }
    void file_entry(const char *label) { entry(window->menus().filemenu, label); }
    void edit_entry(const char *label) { entry(window->menus().editmenu, label); }
};

// One step: the name shown on failure, the action, and the flag expected right after it.
struct Act {
    const char *what;
    std::function<void(FlagShell &)> run;
    bool modified;
};

} // namespace

// The chart counts as modified exactly when its history stands elsewhere
// than at the last save or open: undo past the save marks it, redo back to
// it clears the mark, and so does undo back to an opened chart.
TEST(Modified, FollowsTheSavedStateThroughUndoAndRedo)
{
    // The saved state is a point in the history, not a number of steps. The save happens after two
    // steps; undo goes back to one, and a new box makes two again, but the saved step has been
    // replaced. So the flag stays true there, and through the undo and redo that follow, until the
    // chart is saved over.
    const std::vector<Act> acts{
        {"first box", [](FlagShell &s) { s.add_box(0); }, true},
        {"second box", [](FlagShell &s) { s.add_box(1); }, true},
        {"save as",
         [](FlagShell &s) {
             s.dialogs.answer_file(s.file);
             s.file_entry("名前を付けて保存");
         },
         false},
        {"undo past the save", [](FlagShell &s) { s.edit_entry("元に戻す"); }, true},
        {"redo back to it", [](FlagShell &s) { s.edit_entry("やり直し"); }, false},
        {"undo again", [](FlagShell &s) { s.edit_entry("元に戻す"); }, true},
        {"new step after the undo", [](FlagShell &s) { s.add_box(2); }, true},
        {"undo the new step", [](FlagShell &s) { s.edit_entry("元に戻す"); }, true},
        {"redo the new step", [](FlagShell &s) { s.edit_entry("やり直し"); }, true},
        {"save over", [](FlagShell &s) { s.file_entry("上書き保存"); }, false},
        {"step after the save", [](FlagShell &s) { s.add_box(3); }, true},
        {"open, not saving the step",
         [](FlagShell &s) {
             // Answers are used in the order queued: the file is asked for first, then whether to
             // save the step.
             s.dialogs.answer_file(s.file);
             s.dialogs.answer_yesnocancel(Answer::No);
             s.file_entry("開く");
         },
         false},
        {"step after the open", [](FlagShell &s) { s.add_box(4); }, true},
        {"undo back to the opened chart", [](FlagShell &s) { s.edit_entry("元に戻す"); }, false},
        {"redo", [](FlagShell &s) { s.edit_entry("やり直し"); }, true},
        {"new, not saving",
         [](FlagShell &s) {
             s.dialogs.answer_yesnocancel(Answer::No);
             s.file_entry("新規");
         },
         false},
        {"step after new", [](FlagShell &s) { s.add_box(0); }, true},
        {"undo back to the new chart", [](FlagShell &s) { s.edit_entry("元に戻す"); }, false},
    };
    FlagShell shell;
    for (const Act &act : acts) {
        SCOPED_TRACE(act.what);
        act.run(shell);
        EXPECT_EQ(shell.ctx.doc.is_modified(), act.modified);
    }
    // Nothing left over means that opening and starting anew did ask whether to save.
    EXPECT_EQ(shell.dialogs.pending(), 0u);
}

TEST(Modified, QuitAsksAfterAnUndoPastTheSaveAndNotAfterTheRedoBack)
{
    FlagShell shell;
    for (int col = 0; col < 3; ++col)
        shell.add_box(col);
    // The save stands at three boxes; two undos leave one, so quitting has to ask.
    shell.dialogs.answer_file(shell.file);
    shell.file_entry("名前を付けて保存");
    shell.edit_entry("元に戻す");
    shell.edit_entry("元に戻す");

    // Cancel must stop the quit, and the rest of the test needs the window still open.
    shell.dialogs.answer_yesnocancel(Answer::Cancel);
    shell.file_entry("終了");
    ASSERT_EQ(shell.dialogs.shown().back().kind, QStringLiteral("yesnocancel"));
    EXPECT_EQ(shell.dialogs.shown().back().text, QStringLiteral("変更内容を保存しますか？"));
    EXPECT_TRUE(shell.window->isVisible());

    // Two redos bring back the three saved boxes.
    shell.edit_entry("やり直し");
    shell.edit_entry("やり直し");
    // Emptied so that any question asked by the second quit would show up in the check below.
    shell.dialogs.clear_shown();
    shell.file_entry("終了");
    EXPECT_TRUE(shell.dialogs.shown().empty());
    EXPECT_FALSE(shell.window->isVisible());
}

TEST(Modified, TheWindowHearsOfEveryChange)
{
    FlagShell shell;
    std::vector<bool> modified;
    int changes = 0;
    // Connected after the shell has started, so signals sent during start are not recorded.
    QObject::connect(&shell.ctx.doc, &ChartDocument::modifiedChanged,
                     [&](bool now) { modified.push_back(now); });
    QObject::connect(&shell.ctx.doc, &ChartDocument::chartChanged, [&] { ++changes; });
    shell.add_box(0);
    shell.dialogs.answer_file(shell.file);
    shell.file_entry("名前を付けて保存");
    shell.edit_entry("元に戻す");
    shell.edit_entry("やり直し");
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true, false}));
    // Box, undo and redo change the chart; saving changes just the flag, so four steps give three.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(shell.window->windowTitle(),
              QStringLiteral("相続関係図：chart.sav（%1）").arg(shell.file));
}

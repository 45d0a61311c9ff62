#include "chart/kinbox.h"
#include "chart/kinbox_dialog.h"
#include "shell_fixture.h"
#include "state/tags.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace
{

void choose(const Shell &shell, Mode mode)
{
    for (QAction *entry : shell.window->menus().modegroup->actions()) {
        if (entry->data().toInt() == int(mode))
            entry->trigger();
    }
}

} // namespace

// The program's own wiring, driven as a user would: choose "Box追加" in the
// mode menu, click a cell, fill the dialog, then delete the box in delete
// mode and take both steps back with "元に戻す".
TEST(BoxWorkflow, AddDeleteAndUndoThroughTheMainWindow)
{
    Shell shell(linux_env());
    CanvasView *view = shell.window->view();
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);

    choose(shell, modes::Box);
    shell.dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
        d.zoku_entry()->setText(QStringLiteral("長男"));
        d.name_text()->setPlainText(QStringLiteral("山田\n太郎"));
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
    click_sheet(view, QPointF(230, 350), Qt::LeftButton);

    ASSERT_EQ(shell.ctx.doc.kinboxlist.size(), 1u);
    auto box = std::dynamic_pointer_cast<Kinbox>(shell.ctx.doc.kinboxlist.front().obj);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->kukei, (QList<double>{190, 280, 270, 430}));
    EXPECT_EQ(shell.ctx.canvas->find_withtag(QStringLiteral("name")).size(),
              4); // two columns of two
    ASSERT_EQ(shell.ctx.doc.undolist().size(), 1u);

    choose(shell, modes::Del);
    click_sheet(view, QPointF(195, 285), Qt::LeftButton);
    EXPECT_TRUE(shell.ctx.doc.kinboxlist.empty());
    ASSERT_EQ(shell.ctx.doc.undolist().size(), 2u);

    QAction *undo_entry = shell.window->menus().editmenu->actions().front();
    undo_entry->trigger();
    ASSERT_EQ(shell.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(shell.ctx.doc.kinboxlist.front().aid, box->absid);
    undo_entry->trigger();
    EXPECT_TRUE(shell.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(shell.ctx.canvas->find_withtag(tags::kinbox).isEmpty());
}

#include "app/status_bar.h"
#include "chart/kinbox_dialog.h"
#include "edit/chart_files.h"
#include "shell_fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// Moves the pointer, with no button held, to the pixel that shows the sheet
// point, and reads the place the status bar tells.
QString place_at(Shell &shell, QPointF sheet)
{
    CanvasView *view = shell.window->view();
    const QPointF pos(view->mapFromScene(sheet));
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    return shell.window->status()->place_text();
}

} // namespace

TEST(StatusBar, TellsTheCellOrGridLineUnderThePointerAtEveryZoom)
{
    struct Case {
        QPointF at;
        QString text;
    };
    const Case cases[] = {
        {{510, 355}, QStringLiteral("列 4・行 2")},
        {{232, 120}, QStringLiteral("列 2・行 1")},
        {{92, 1920}, QStringLiteral("列 1・行 9")},
        {{160, 280}, QStringLiteral("行 2 の上端線")},
        {{160, 200}, QStringLiteral("行 1 の下端線")},
        {{190, 240}, QStringLiteral("列 2 の左端線")},
        {{270, 240}, QStringLiteral("列 2 の右端線")},
        // Gaps between cells, the margin and the right of the last column.
        {{160, 240}, QString()},
        {{100, 240}, QString()},
        {{20, 20}, QString()},
        {{1980, 120}, QString()},
    };
    for (int percent : {100, 50, 400}) {
        SCOPED_TRACE(percent);
        Shell shell(linux_env());
        shell.window->zoom().set_percent(percent);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            shell.window->view()->centerOn(c.at);
            EXPECT_EQ(place_at(shell, c.at), c.text);
        }
    }

    // Off the sheet, where the view shows it smaller than the window.
    Shell shell(linux_env());
    shell.window->zoom().set_percent(25);
    EXPECT_EQ(place_at(shell, QPointF(510, 355)), QStringLiteral("列 4・行 2"));
    EXPECT_EQ(place_at(shell, QPointF(2200, 355)), QString());
    place_at(shell, QPointF(510, 355));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(shell.window->view()->viewport(), &leave);
    EXPECT_EQ(shell.window->status()->place_text(), QString());
}

TEST(StatusBar, TellsTheModeAndTheZoom)
{
    Shell shell(linux_env());
    const SheetStatusBar *status = shell.window->status();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(shell.window->statusBar(), status);
    EXPECT_EQ(status->mode_text(), QStringLiteral("標準モード"));
    EXPECT_EQ(status->zoom_text(), QStringLiteral("100%"));

    const std::pair<Mode, QString> modes_shown[] = {
        {modes::Box, QStringLiteral("Box追加")},
        {modes::Lin, QStringLiteral("Line追加")},
        {modes::Tex, QStringLiteral("Memo追加")},
        {modes::Del, QStringLiteral("削除モード")},
        {modes::RcIns, QStringLiteral("行列挿入モード")},
        {modes::RcRmv, QStringLiteral("行列削除モード")},
        {modes::Nor, QStringLiteral("標準モード")},
    };
    for (const auto &[mode, text] : modes_shown) {
        shell.ctx.set_mode(mode);
        EXPECT_EQ(status->mode_text(), text);
    }

    shell.window->zoom().set_percent(50);
    EXPECT_EQ(status->zoom_text(), QStringLiteral("50%"));
    shell.window->zoom().zoom_out();
    EXPECT_EQ(status->zoom_text(), QStringLiteral("33%"));
}

// "未保存" follows the chart's modified flag: an edit sets it, undoing back to
// the saved state clears it, redo sets it again, a save clears it and an
// undo past the save sets it.
TEST(StatusBar, UnsavedFollowsTheModifiedFlag)
{
    Shell shell(linux_env());
    AppContext &ctx = shell.ctx;
    const SheetStatusBar *status = shell.window->status();
    EXPECT_EQ(status->modified_text(), QString());

    shell.dialogs.answer_dialog_as<Kinbox_dialog>([](Kinbox_dialog &d) {
        d.name_text()->setPlainText(QStringLiteral("山田"));
        d.ok_button()->click();
        return int(QDialog::Accepted);
    });
    ctx.commands.new_kinbox(190, 50, 270, 200);
    ASSERT_EQ(ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(status->modified_text(), QStringLiteral("未保存"));
    ctx.commands.undo();
    EXPECT_EQ(status->modified_text(), QString());
    ctx.commands.redo();
    EXPECT_EQ(status->modified_text(), QStringLiteral("未保存"));

    QTemporaryDir dir;
    ASSERT_TRUE(saveto(ctx, dir.filePath(QStringLiteral("chart.sav"))));
    EXPECT_EQ(status->modified_text(), QString());
    ctx.commands.undo();
    EXPECT_EQ(status->modified_text(), QStringLiteral("未保存"));
}

#include "app/memo_commands.h"
#include "app/sheetops_commands.h"
#include "chart/kinbox_sheet.h"
#include "chart/memo_text.h"
#include "chart/object_from_state.h"
#include "edit/gridlines.h"
#include "edit/move_dlg.h"
#include "edit/title_dialog.h"
#include "edit/title_memo.h"
#include "state/tags.h"

#include <gtest/gtest.h>

namespace
{

// A sheet with grid lines, memos and the sheet operations: the deceased
// and his wife side by side in row `row`, their son below them.
struct TitledChart : KinboxSheet {
    explicit TitledChart(int row = 1, const QString &deceased = QStringLiteral("被相続人"))
    {
        gridlines(ctx);
        install_memo_commands(ctx);
        install_sheetops_commands(ctx);
        add_box(1, row, {deceased, "山田\u3000太郎", "昭和十年五月三日", "令和六年一月八日", ""});
        add_box(2, row, {"妻", "山田\u3000花子", "", "", ""});
        add_box(1, row + 1, {"長男", "山田\u3000一郎", "", "", ""});
    }

    // Answers the title dialog: OK with the text (after checking what it
    // proposed), or Cancel when `text` is null.
    void answer_title(const std::optional<QString> &text, const QString &proposed = {})
    {
        dialogs.answer_dialog_as<TitleDialog>([=](TitleDialog &d) {
            if (!proposed.isEmpty()) {
                EXPECT_EQ(d.entry()->text(), proposed);
            }
            if (!text) {
                d.cancel_button()->click();
                return int(QDialog::Rejected);
            }
            d.entry()->setText(*text);
            d.ok_button()->click();
            return int(QDialog::Accepted);
        });
    }

    std::shared_ptr<MemoText> title()
    {
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            auto memo = std::dynamic_pointer_cast<MemoText>(entry.obj);
            if (memo && memo->is_title)
                return memo;
        }
        return nullptr;
    }

    // The drawn extent of the title: {x1, y1, x2, y2}.
    QList<double> title_box()
    {
        const auto memo = title();
        return memo ? canvas.bbox(tags::memo_of(memo->absid)) : QList<double>{};
    }

    // Whether the title stands centred over the boxes spanning x0..x1, its
    // bottom 45 above their top.
    void expect_above(double x0, double x1, double top)
    {
        const QList<double> box = title_box();
        ASSERT_EQ(box.size(), 4);
        EXPECT_NEAR((box[0] + box[2]) / 2, (x0 + x1) / 2, 1);
        EXPECT_EQ(box[3], top - title_gap);
        EXPECT_EQ(box[3] - box[1], 21); // 16 points
    }
};

const QString proposed = QStringLiteral("被相続人 山田\u3000太郎 相続関係説明図");

} // namespace

TEST(TitleMemo, ProposalFromTheDeceasedsBox)
{
    const struct {
        const char *zoku;
        const char *name;
        const char *title;
    } cases[] = {
        {"被相続人", "山田\u3000太郎", "被相続人 山田\u3000太郎 相続関係説明図"},
        {"被相続人（夫）", "山田\n太郎", "被相続人 山田\u3000太郎 相続関係説明図"},
        {"被相続人", "##山田##太郎", "被相続人 山田太郎 相続関係説明図"},
        {"被相続人", "", "相続関係説明図"},
        {"長男", "山田\u3000一郎", "相続関係説明図"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zoku);
        KinboxSheet sheet;
        sheet.add_box(0, 0, {"妻", "山田\u3000花子", "", "", ""});
        sheet.add_box(1, 0, {c.zoku, c.name, "", "", ""});
        EXPECT_EQ(propose_title(sheet.ctx.doc.kinboxlist).toStdString(), c.title);
    }
}

TEST(TitleMemo, CreatedCentredAboveTheBoxesAndUndone)
{
    TitledChart chart;
    chart.ctx.doc.clear_modified();
    chart.answer_title(proposed, proposed);
    chart.ctx.commands.set_title();
    const auto memo = chart.title();
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->memo, proposed);
    EXPECT_FALSE(memo->is_tate);
    EXPECT_EQ(memo->memo_size, 16);
    EXPECT_FALSE(memo->boxid);
    chart.expect_above(190, 410, 280);
    EXPECT_TRUE(chart.ctx.doc.is_modified());
    const UndoRecord &r = chart.ctx.doc.undolist().back();
    EXPECT_EQ(r.did, "ADD");
    EXPECT_EQ(r.target, "MEMO");
    EXPECT_EQ(r.instadmp["is_title"], Value(true));

    undo(chart.ctx);
    EXPECT_FALSE(chart.title());
    EXPECT_TRUE(chart.canvas.find_withtag(tags::memo).isEmpty());
    redo(chart.ctx);
    ASSERT_TRUE(chart.title());
    EXPECT_EQ(chart.title()->memo, proposed);
    chart.expect_above(190, 410, 280);
}

// An ordinary memo otherwise: it moves with the chart, stays where it is
// when rows open below it, and the command puts it back over the boxes.
TEST(TitleMemo, PositionAfterMoveAllAndRowInsertion)
{
    TitledChart chart;
    chart.answer_title(proposed);
    chart.ctx.commands.set_title();
    chart.expect_above(190, 410, 280);

    chart.dialogs.answer_dialog_as<MoveDlg>([](MoveDlg &d) {
        d.entry1()->setText("1");
        d.entry2()->setText("1");
        d.ok();
        return int(QDialog::Accepted);
    });
    chart.ctx.commands.mov_all();
    chart.expect_above(330, 550, 510);

    // A row opened among the boxes leaves the title and the top row.
    chart.ctx.rc_coord = ymargin + 3 * yttl;
    chart.ctx.commands.onercins(QStringLiteral("row"));
    chart.expect_above(330, 550, 510);

    // A row opened above the boxes moves them away from the title, which
    // stays; the command centres it over them again as one step.
    const QList<double> before = chart.title_box();
    chart.ctx.rc_coord = ymargin + 2 * yttl;
    chart.ctx.commands.onercins(QStringLiteral("row"));
    EXPECT_EQ(chart.title_box(), before);
    const std::size_t records = chart.ctx.doc.undolist().size();
    chart.answer_title(proposed, proposed);
    chart.ctx.commands.set_title();
    chart.expect_above(330, 550, 740);
    EXPECT_EQ(chart.ctx.doc.undolist().size(), records + 1);
    EXPECT_EQ(chart.ctx.doc.undolist().back().did, "CHG");
    undo(chart.ctx);
    EXPECT_EQ(chart.title_box(), before);
}

TEST(TitleMemo, EditingChangesOrDeletesThePresentTitle)
{
    TitledChart chart;
    chart.answer_title(proposed);
    chart.ctx.commands.set_title();
    const int aid = chart.title()->absid;

    // Cancel changes nothing.
    const std::size_t records = chart.ctx.doc.undolist().size();
    chart.answer_title(std::nullopt, proposed);
    chart.ctx.commands.set_title();
    EXPECT_EQ(chart.ctx.doc.undolist().size(), records);

    chart.answer_title(QStringLiteral("相続関係説明図"), proposed);
    chart.ctx.commands.set_title();
    ASSERT_TRUE(chart.title());
    EXPECT_EQ(chart.title()->absid, aid);
    EXPECT_EQ(chart.title()->memo, "相続関係説明図");
    chart.expect_above(190, 410, 280);
    EXPECT_EQ(chart.ctx.doc.undolist().back().did, "CHG");
    undo(chart.ctx);
    EXPECT_EQ(chart.title()->memo, proposed);
    chart.expect_above(190, 410, 280);
    redo(chart.ctx);
    EXPECT_EQ(chart.title()->memo, "相続関係説明図");
    chart.expect_above(190, 410, 280);
    undo(chart.ctx);

    // An emptied title is deleted, and comes back with undo.
    chart.answer_title(QString(), proposed);
    chart.ctx.commands.set_title();
    EXPECT_FALSE(chart.title());
    EXPECT_EQ(chart.ctx.doc.undolist().back().did, "DEL");
    undo(chart.ctx);
    ASSERT_TRUE(chart.title());
    EXPECT_EQ(chart.title()->memo, proposed);

    // The title keeps its part through a chart file.
    const Value state = chart.title()->to_state();
    auto read = std::dynamic_pointer_cast<MemoText>(object_from_state(chart.ctx, state));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->is_title);
}

// A chart in the top row leaves no room above it: the user may move it
// down a row first, or have the title put at the sheet's top edge.
TEST(TitleMemo, NoRoomAboveTheTopRow)
{
    {
        TitledChart chart(0);
        chart.answer_title(proposed);
        chart.dialogs.answer_yesno(true);
        chart.ctx.commands.set_title();
        ASSERT_EQ(chart.dialogs.shown().back().title, "表題");
        EXPECT_EQ(chart.dialogs.shown().back().text,
                  "図の上に表題を置く余白がありません。\n図全体を１行下へ移動しますか？");
        chart.expect_above(190, 410, 280);
        const std::size_t n = chart.ctx.doc.undolist().size();
        EXPECT_EQ(chart.ctx.doc.undolist()[n - 2].did, "MOVALL");
        EXPECT_EQ(chart.ctx.doc.undolist()[n - 1].did, "ADD");
    }
    {
        TitledChart chart(0);
        chart.answer_title(proposed);
        chart.dialogs.answer_yesno(false);
        chart.ctx.commands.set_title();
        const QList<double> box = chart.title_box();
        ASSERT_EQ(box.size(), 4);
        EXPECT_EQ(box[1], 0);
        EXPECT_EQ(chart.ctx.doc.undolist().back().did, "ADD");
        EXPECT_NE(chart.ctx.doc.undolist()[chart.ctx.doc.undolist().size() - 2].did, "MOVALL");
    }
}

TEST(TitleMemo, NoBoxesNoTitle)
{
    KinboxSheet sheet;
    install_sheetops_commands(sheet.ctx);
    sheet.ctx.commands.set_title();
    ASSERT_EQ(sheet.dialogs.shown().size(), 1u);
    EXPECT_EQ(sheet.dialogs.shown()[0].title, "メッセージ");
    EXPECT_EQ(sheet.dialogs.shown()[0].text, "表題を置くBoxがありません。");
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
}

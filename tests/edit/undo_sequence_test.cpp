#include "app/memo_commands.h"
#include "app/sheetops_commands.h"
#include "chart/line_sheet.h"
#include "chart/memo_dialog.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "edit/gridlines.h"
#include "state/grid.h"
#include "state/tags.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

// Cells a press on the view reaches: the view shows the sheet from (0, 0).
constexpr int visible_columns = 6;
constexpr int visible_rows = 3;

// A family chart on a sheet with every editing command, worked by seeded
// random steps through presses on the view and the row and column commands.
struct SequenceSheet : LineSheet {
    std::mt19937 random;

    explicit SequenceSheet(unsigned seed) : random(seed)
    {
        gridlines(ctx);
        install_memo_commands(ctx);
        install_sheetops_commands(ctx);
        // The grandfather (1,0) of a family by a box-to-box line to the
        // husband (1,1); the spouses (1,1)–(2,1) with children (1,2) and (3,2)
        // hung from their marriage line, and a line hung from it down to the
        // wife herself, which a drag of hers routes twice in one step; the
        // wife's adopted child (4,3); a memo linked to her and a free one.
        box(1, 0);
        box(1, 1);
        const auto wife = box(2, 1);
        box(1, 2);
        box(3, 2);
        box(4, 3);
        memo(425, 300, QStringLiteral("後妻"), wife);
        memo(900, 760, QStringLiteral("備考"));
        join(1, 0, 1, 1, "oyako");
        join(1, 1, 2, 1, "fuhu");
        hang(285, 341, 1, 2);
        hang(285, 341, 3, 2);
        hang(285, 341, 2, 1);
        join(2, 1, 4, 3, "oyako");
        ctx.doc.clear_history();
    }

    void memo(double x, double y, const QString &text, const std::shared_ptr<Kinbox> &box = {})
    {
        dialogs.answer_dialog_as<Memo_dialog>([text](Memo_dialog &d) {
            d.memo_text()->setPlainText(text);
            d.ok_button()->click();
            return d.QDialog::result();
        });
        ctx.commands.new_memotext(x, y);
        if (box)
            link_memo(ctx, *std::dynamic_pointer_cast<MemoText>(ctx.doc.kinboxlist.back().obj),
                      *box);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The boxes whose whole cell a press on the view reaches.
    std::vector<QList<double>> visible_boxes()
    {
        std::vector<QList<double>> found;
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            if (entry.obj->type != kinds::box)
                continue;
            const QList<double> r = canvas.coords(entry.cid);
            if (r[2] < xmargin + visible_columns * xttl && r[3] < ymargin + visible_rows * yttl)
                found.push_back(r);
        }
        return found;
    }

    void drag_a_box()
    {
        const auto boxes = visible_boxes();
        if (boxes.empty())
            return;
        const QList<double> r = boxes[pick(int(boxes.size()))];
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const auto &step = steps[pick(4)];
        const double x = r[0] + 4, y = r[3] - 4;
        const double tx = x + step[0] * xttl, ty = y + step[1] * yttl;
        if (tx < xmargin || ty < ymargin || tx > xmargin + visible_columns * xttl ||
            ty > ymargin + visible_rows * yttl)
            return;
        ctx.set_mode(modes::Nor);
        press(x, y);
        drag_to(tx, ty);
        release(tx, ty);
    }

    void add_a_box()
    {
        const int col = pick(visible_columns), row = pick(visible_rows);
        const QList<double> c = cell(col, row);
        if (!kinbox_zahyo(ctx, c[0] + 4, c[3] - 4).empty())
            add_box(col, row, {"子", "", "", "", "東京都千代田区霞が関一丁目"});
    }

    void delete_a_box()
    {
        const auto boxes = visible_boxes();
        if (boxes.empty())
            return;
        const QList<double> r = boxes[pick(int(boxes.size()))];
        ctx.set_mode(modes::Del);
        click(r[0] + 4, r[3] - 4);
        ctx.set_mode(modes::Nor);
    }

    void row_or_column()
    {
        const bool row = pick(2) == 0;
        ctx.rc_coord = row ? ymargin + pick(4) * yttl : xmargin + pick(7) * xttl;
        const QString rc = row ? QStringLiteral("row") : QStringLiteral("column");
        if (pick(2) == 0)
            ctx.commands.onercins(rc);
        else
            ctx.commands.onercrmv(rc);
    }

    void step()
    {
        switch (pick(5)) {
        case 0:
        case 1:
            drag_a_box();
            break;
        case 2:
            add_a_box();
            break;
        case 3:
            delete_a_box();
            break;
        default:
            row_or_column();
        }
    }
};

} // namespace

TEST(UndoSequence, RandomStepsUndoneToTheStartGiveTheStartingChart)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SequenceSheet s(seed);
        const auto start = s.chart_state();
        const int items = int(s.canvas.find_withtag(tags::kinbox).size());
        for (int i = 0; i < 40; ++i)
            s.step();
        ASSERT_GE(s.ctx.doc.undolist().size(), 20u);
        while (!s.ctx.doc.undolist().empty())
            undo(s.ctx);
        EXPECT_EQ(s.chart_state(), start);
        EXPECT_EQ(int(s.canvas.find_withtag(tags::kinbox).size()), items);
        EXPECT_EQ(s.dialogs.pending(), 0u);
    }
}

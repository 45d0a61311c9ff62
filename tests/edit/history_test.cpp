/*
 * Checks that undo and redo restore a chart exactly, by comparing sights of it taken before and
 * after. One test runs a table of single editing steps, each on a new family, and also checks the
 * record each step leaves. The other takes long random runs, undoes everything and redoes
 * everything, which brings out faults that need several steps to appear. Both compare through
 * difference(), so a failure names the objects that differ.
 */
#include "random_steps.h"

#include <functional>
#include <set>

namespace
{

// One row of the table: the step to take, and the did and target its single undo record must
// carry.
struct Case {
    const char *name;
    QString did;
    QString target;
    std::function<void(Family &)> step;
    std::function<void(Family &)> setup = nullptr; // more of a chart before the step
};

// The husband lists two memos: the one linked from the start, then the free
// one. Taking away the first and undoing must give it back its place.
void two_linked_memos(Family &f)
{
    // Linking appends to the husband's memoids, so the memo linked earlier stays first.
    link_memo(f.ctx, *f.free_memo, *f.husband);
    // A failure here leaves only this function; the calling test goes on with its step.
    ASSERT_EQ(f.husband->memoids, (QList<int>{f.linked->absid, f.free_memo->absid}));
}

// Steps taken on the family as it starts and on the family with two memos.
void delete_husband(Family &f)
{
    // The commands act on cur_insta, so it is set before each call.
    f.ctx.cur_insta = f.husband;
    f.ctx.commands.popdelete();
}

void delete_linked_memo(Family &f)
{
    f.ctx.cur_insta = f.linked;
    f.ctx.commands.memodelete();
}

void unlink_linked_memo(Family &f)
{
    // On a linked memo this command unlinks at once; on a free one, as in "link memo", it waits
    // for a click on a box.
    f.ctx.cur_insta = f.linked;
    f.ctx.commands.chgboxmemo();
}

const std::vector<Case> &cases()
{
    using namespace undocode;
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Case> table{
        {"add box", ADD, BOX,
         [](Family &f) {
             // Answers are queued before the command that asks for them.
             f.answer_texts({"次男", "山田二郎", "", "", ""});
             const QList<double> c = LineSheet::cell(5, 2);
             f.ctx.commands.new_kinbox(c[0], c[1], c[2], c[3]);
         }},
        {"paste box", PASTE, BOX,
         [](Family &f) {
             f.ctx.cur_insta = f.husband;
             f.ctx.commands.copytobuffer();
             // The pointer's place decides where the paste goes: ten units inside the corner of an
             // empty cell.
             f.ctx.evobj = PointerPlace{LineSheet::cell(5, 2)[0] + 10,
                                        LineSheet::cell(5, 2)[1] + 10, QPoint()};
             f.ctx.commands.pastefrombuf(constants::with_style);
         }},
        {"edit box", CHG, BOX,
         [](Family &f) {
             f.ctx.cur_insta = f.child;
             f.answer_texts({"長女", "山田一子", "平成1年", "", "東京都"});
             f.ctx.commands.popedit();
         }},
        {"paste onto box", REPLACE, BOX,
         [](Family &f) {
             f.ctx.cur_insta = f.husband;
             f.ctx.commands.copytobuffer();
             // The target is chosen only after the copy, since both commands work on cur_insta.
             f.ctx.cur_insta = f.other;
             f.ctx.commands.paste_on_box(constants::with_style);
         }},
        {"drag box with lines and memo", MOV, BOX, [](Family &f) { f.drag(194, 196, 474, 196); }},
        {"delete box with lines and memo", DEL, BOX, delete_husband},
        {"add line", ADD, LINE, [](Family &f) { f.join(2, 0, 4, 1, "oyako"); }},
        {"line style", CHG, LINE,
         [](Family &f) {
             f.answer_line_style("6,2", "4");
             f.ctx.cur_insta = f.marriage;
             f.ctx.commands.linestyle();
         }},
        {"drag line segment", MOV, LINE, [](Family &f) { f.drag(230, 260, 247, 260); }},
        {"delete marriage line", DEL, LINE,
         [](Family &f) {
             f.ctx.cur_insta = f.marriage;
             f.ctx.commands.linedelete();
         }},
        {"add memo", ADD, MEMO, [](Family &f) { f.add_memo(1100, 300, "新しいメモ"); }},
        {"edit memo", CHG, MEMO,
         [](Family &f) {
             f.ctx.cur_insta = f.free_memo;
             f.answer_memo("書き換え\n二行");
             f.ctx.commands.memoedit();
         }},
        {"drag memo", MOV, MEMO, [](Family &f) { f.drag(900, 765, 951.5, 807); }},
        {"delete linked memo", DEL, MEMO, delete_linked_memo},
        {"delete the first of two linked memos", DEL, MEMO, delete_linked_memo, two_linked_memos},
        {"link memo", BOXIN, MEMO,
         [](Family &f) {
             f.ctx.cur_insta = f.free_memo;
             f.ctx.commands.chgboxmemo();
             f.click_box(4, 1);
         }},
        {"unlink memo", BOXOUT, MEMO, unlink_linked_memo},
        {"unlink the first of two linked memos", BOXOUT, MEMO, unlink_linked_memo,
         two_linked_memos},
        {"delete box with two linked memos", DEL, BOX, delete_husband, two_linked_memos},
        {"move all", MOVALL, ALL,
         [](Family &f) {
             f.answer_move_all("1", "1");
             f.ctx.commands.mov_all();
         }},
        {"insert row", ROWINS, ALL, [](Family &f) { f.rowcol(true, "row", row_line(1)); }},
        {"insert column", COLUMNINS, ALL,
         [](Family &f) { f.rowcol(true, "column", column_line(2)); }},
        {"insert row growing the sheet", ROWINS, ALL,
         [](Family &f) { f.rowcol(true, "row", row_line(7)); },
         [](Family &f) {
             f.add_box(3, 7, {"", "末", "", "", ""});
         }},
        {"remove row with boxes and lines", ROWRMV, ALL,
         [](Family &f) { f.rowcol(false, "row", row_line(1)); }},
        {"remove row with a memo", ROWRMV, ALL,
         [](Family &f) { f.rowcol(false, "row", row_line(2)); }},
        {"remove empty column", COLUMNRMV, ALL,
         [](Family &f) { f.rowcol(false, "column", column_line(3)); }},
        {"sheet size", CHGSHEETSIZE, ALL,
         [](Family &f) {
             f.answer_sheet_size("3000", "2500");
             f.ctx.commands.scroll_region();
         }},
        {"display font", CHGDSPFONT, ALL,
         [](Family &f) { changedispfont_sub(f.ctx, QStringLiteral("IPAGothic")); }},
        {"default box style", CHGBOXDEF, ALL,
         [](Family &f) {
             f.answer_looks<KinboxDefaultLooks_dialog>(
                 [](KinboxDefaultLooks_dialog &d) { d.size_entry(0)->setText("15"); });
             f.ctx.commands.edit_box_default_style();
         }},
        {"style of all boxes", CHGSTYLEALL, ALL,
         [](Family &f) {
             f.answer_looks<KinboxLooks_dialog>([](KinboxLooks_dialog &d) {
                 d.size_entry(1)->setText("16");
                 d.diag_kind()->button(constants::r_diag)->click();
             });
             f.ctx.commands.box_style_all();
         }},
    };
    return table;
}

} // namespace

TEST(History, EveryKindOfStepUndoesRedoesAndUndoesAgainToTheSameCharts)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        // A new family for every row, so no step sees what an earlier one left.
        Family f;
        if (c.setup)
            c.setup(f);
        // Cleared after the setup and before the step, so that the one record expected below is
        // the step's own and undoing it leads back to the start sight.
        f.ctx.doc.clear_history();
        const ChartSight start = f.sight();
        c.step(f);
        // Guards the back() calls. A failure ends the whole test, so later rows are not run.
        ASSERT_EQ(f.ctx.doc.undolist().size(), 1u);
        EXPECT_EQ(f.ctx.doc.undolist().back().did, c.did);
        EXPECT_EQ(f.ctx.doc.undolist().back().target, c.target);
        EXPECT_NE(f.ctx.doc.undolist().back().step, nullptr);
        const ChartSight made = f.sight();
        // Without a visible change the comparisons after undo would pass even if undo did nothing.
        EXPECT_NE(difference(made, start), "");

        undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undo";
        ASSERT_TRUE(f.ctx.doc.history().can_redo());
        redo(f.ctx);
        EXPECT_EQ(difference(f.sight(), made), "") << "after redo";
        // The second undo works on what redo has rebuilt, so it fails if redo restored the look of
        // the chart but not what undo relies on.
        undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undo of the redo";
        // The record has moved over to the redo list rather than being dropped or doubled.
        EXPECT_TRUE(f.ctx.doc.undolist().empty());
        EXPECT_EQ(f.ctx.doc.redolist().size(), 1u);
    }
}

TEST(History, RandomStepsUndoneAllAndRedoneAll)
{
    // Gathered over all seeds, since a single run need not reach every kind.
    std::set<std::pair<QString, QString>> kinds_made;
    // Fixed seeds, shown in the trace, tell which run failed.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Family f;
        // The history is not cleared here, so a family must begin with nothing to undo; otherwise
        // undoing all would go back past this sight.
        const ChartSight start = f.sight();
        RandomSteps steps(f, seed);
        for (int i = 0; i < 80; ++i)
            steps.step();
        // An answer left over would mean that a step scripted a dialog which never opened.
        ASSERT_EQ(f.dialogs.pending(), 0u);
        const ChartSight end = f.sight();
        // Counted before undoing empties the list. Not every one of the 80 steps has to leave a
        // record, but more than 30 must, or the run would prove little.
        const std::size_t made = f.ctx.doc.undolist().size();
        ASSERT_GT(made, 30u);
        for (const UndoRecord &record : f.ctx.doc.undolist())
            kinds_made.insert({record.did, record.target});

        while (f.ctx.doc.history().can_undo())
            undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undoing all";
        // Every record undone must be waiting for redo, and after redoing all, the same number
        // must be back.
        EXPECT_EQ(f.ctx.doc.redolist().size(), made);
        while (f.ctx.doc.history().can_redo())
            redo(f.ctx);
        EXPECT_EQ(difference(f.sight(), end), "") << "after redoing all";
        EXPECT_EQ(f.ctx.doc.undolist().size(), made);
    }
    // The steps reach nearly every kind of record.
    EXPECT_GE(kinds_made.size(), 20u);
}

#include "chart/kinbox_values.h"
#include "chart/line_picking.h"
#include "edit/dispfont_change.h"
#include "history_sheet.h"

#include <functional>
#include <random>
#include <set>

namespace
{

int row_line(int row)
{
    return ymargin + row * yttl;
}
int column_line(int col)
{
    return xmargin + col * xttl;
}

// Spouses (1,0) and (2,0) with their child (1,1) hanging from the marriage
// line, a memo linked to the husband, a box (4,1) of its own and a free memo
// in row 3.
struct Family : HistorySheet {
    std::shared_ptr<Kinbox> husband = add_box(1, 0, {"夫", "山田太郎", "", "", ""});
    std::shared_ptr<Kinbox> wife = add_box(2, 0, {"妻", "山田花子", "", "", ""});
    std::shared_ptr<Kinbox> child = add_box(1, 1, {"長男", "山田一郎", "", "", ""});
    std::shared_ptr<Kinbox> other = add_box(4, 1, {"", "鈴木", "", "", ""});
    std::shared_ptr<Setsuzoku> marriage = join(1, 0, 2, 0, "fuhu");
    std::shared_ptr<Setsuzoku> oyako = hang(300, 110, 1, 1);
    std::shared_ptr<MemoText> linked = add_memo(450, 560, "連動");
    std::shared_ptr<MemoText> free_memo = add_memo(900, 760, "メモ");

    Family()
    {
        link_memo(ctx, *linked, *husband);
        ctx.doc.clear_history();
    }
};

struct Case {
    const char *name;
    QString did;
    QString target;
    std::function<void(Family &)> step;
    std::function<void(Family &)> setup = nullptr; // more of a chart before the step
};

const std::vector<Case> &cases()
{
    using namespace undocode;
    static const std::vector<Case> table{
        {"add box", ADD, BOX,
         [](Family &f) {
             f.answer_texts({"次男", "山田二郎", "", "", ""});
             const QList<double> c = LineSheet::cell(5, 2);
             f.ctx.commands.new_kinbox(c[0], c[1], c[2], c[3]);
         }},
        {"paste box", PASTE, BOX,
         [](Family &f) {
             f.ctx.cur_insta = f.husband;
             f.ctx.commands.copytobuffer();
             f.ctx.evobj = PointerPlace{LineSheet::cell(5, 2)[0] + 10,
                                        LineSheet::cell(5, 2)[1] + 10, QPoint()};
             f.ctx.commands.pastefrombuf(AppContext::with_style);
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
             f.ctx.cur_insta = f.other;
             f.ctx.commands.paste_on_box(AppContext::with_style);
         }},
        {"drag box with lines and memo", MOV, BOX, [](Family &f) { f.drag(194, 196, 474, 196); }},
        {"delete box with lines and memo", DEL, BOX,
         [](Family &f) {
             f.ctx.cur_insta = f.husband;
             f.ctx.commands.popdelete();
         }},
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
        {"delete linked memo", DEL, MEMO,
         [](Family &f) {
             f.ctx.cur_insta = f.linked;
             f.ctx.commands.memodelete();
         }},
        {"link memo", BOXIN, MEMO,
         [](Family &f) {
             f.ctx.cur_insta = f.free_memo;
             f.ctx.commands.chgboxmemo();
             f.click_box(4, 1);
         }},
        {"unlink memo", BOXOUT, MEMO,
         [](Family &f) {
             f.ctx.cur_insta = f.linked;
             f.ctx.commands.chgboxmemo();
         }},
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
                 d.diag_kind()->button(AppContext::r_diag)->click();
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
        Family f;
        if (c.setup)
            c.setup(f);
        f.ctx.doc.clear_history();
        const ChartSight start = f.sight();
        c.step(f);
        ASSERT_EQ(f.ctx.doc.undolist().size(), 1u);
        EXPECT_EQ(f.ctx.doc.undolist().back().did, c.did);
        EXPECT_EQ(f.ctx.doc.undolist().back().target, c.target);
        EXPECT_NE(f.ctx.doc.undolist().back().step, nullptr);
        const ChartSight made = f.sight();
        EXPECT_NE(difference(made, start), "");

        undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undo";
        ASSERT_TRUE(f.ctx.doc.history().can_redo());
        redo(f.ctx);
        EXPECT_EQ(difference(f.sight(), made), "") << "after redo";
        undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undo of the redo";
        EXPECT_TRUE(f.ctx.doc.undolist().empty());
        EXPECT_EQ(f.ctx.doc.redolist().size(), 1u);
    }
}

namespace
{

// Steps of every kind on whatever the chart holds, chosen by a seeded
// generator; each answers the dialogs it opens.
class RandomSteps
{
  public:
    RandomSteps(Family &f, unsigned seed) : f_(f), rng_(seed) {}

    void step()
    {
        switch (pick(14)) {
        case 0:
        case 1:
            return add_box();
        case 2:
            return drag_box();
        case 3:
            if (auto box = some(kinds::box)) {
                f_.ctx.cur_insta = box;
                f_.answer_texts({"続柄", "名" + QString::number(pick(100)), "", "", ""});
                f_.ctx.commands.popedit();
            }
            return;
        case 4:
            if (auto box = some(kinds::box)) {
                f_.ctx.cur_insta = box;
                f_.ctx.commands.popdelete();
            }
            return;
        case 5:
            return join();
        case 6:
            if (auto line = some(kinds::line)) {
                f_.ctx.cur_insta = line;
                if (pick(2)) {
                    f_.answer_line_style("4,2", QString::number(1 + pick(5)));
                    f_.ctx.commands.linestyle();
                } else {
                    f_.ctx.commands.linedelete();
                }
            }
            return;
        case 7:
            f_.add_memo(1300 + pick(500), 100 + pick(1700), "メモ" + QString::number(pick(9)));
            return;
        case 8:
            return memo_step();
        case 9:
            if (pick(2))
                f_.rowcol(pick(2), "row", row_line(pick(8)));
            else
                f_.rowcol(pick(2), "column", column_line(pick(12)));
            return;
        case 10:
            f_.answer_move_all(QString::number(pick(3) - 1), QString::number(pick(3) - 1));
            f_.ctx.commands.mov_all();
            return;
        case 11:
            f_.answer_sheet_size(QString::number(2000 + 100 * pick(10)),
                                 QString::number(2000 + 100 * pick(10)));
            f_.ctx.commands.scroll_region();
            return;
        case 12:
            changedispfont_sub(f_.ctx,
                               f_.ctx.dispfontname == "IPAGothic" ? "IPA明朝" : "IPAGothic");
            return;
        default:
            return looks();
        }
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::shared_ptr<ChartObject> some(const QString &type)
    {
        std::vector<std::shared_ptr<ChartObject>> found;
        for (const KinboxEntry &entry : f_.ctx.doc.kinboxlist) {
            if (entry.obj->type == type)
                found.push_back(entry.obj);
        }
        return found.empty() ? nullptr : found[std::size_t(pick(int(found.size())))];
    }

    void add_box()
    {
        const QList<double> c = LineSheet::cell(pick(9), pick(7));
        if (kinbox_zahyo(f_.ctx, c[0] + 1, c[1] + 1).empty())
            return;
        f_.answer_texts({"", "人" + QString::number(pick(100)), "", "", ""});
        f_.ctx.commands.new_kinbox(c[0], c[1], c[2], c[3]);
    }

    // A press near the box's lower left corner and a drag by whole cells.
    void drag_box()
    {
        const auto box = std::dynamic_pointer_cast<Kinbox>(some(kinds::box));
        if (!box)
            return;
        const QList<double> r = f_.canvas.coords(box->kuid);
        const double x = r[0] + 4, y = r[3] - 4;
        f_.drag(x, y, x + xttl * (pick(3) - 1), y + yttl * (pick(3) - 1));
    }

    // A line between two boxes, or from a marriage line to a box, made as
    // the line tool makes it.
    void join()
    {
        const auto to = std::dynamic_pointer_cast<Kinbox>(some(kinds::box));
        const auto marriage = std::dynamic_pointer_cast<Setsuzoku>(some(kinds::line));
        if (!to)
            return;
        if (marriage && marriage->is_fuhu() && pick(2)) {
            const QPointF at = get_fuhuline_cpoint(f_.canvas.coords(marriage->lineid));
            f_.ctx.line_target =
                ValueList{ValueList{LineOBJ, marriage->absid, ValueList{at.x(), at.y()}}};
        } else {
            const auto from = std::dynamic_pointer_cast<Kinbox>(some(kinds::box));
            if (!from || from == to)
                return;
            f_.ctx.line_target = ValueList{ValueList{KukeiOBJ, from->absid, to_value(from->kukei)}};
            f_.answer_kind(pick(2) ? "fuhu" : "oyako");
        }
        f_.ctx.line_target.append(ValueList{KukeiOBJ, to->absid, to_value(to->kukei)});
        draw_line(f_.ctx);
    }

    void memo_step()
    {
        const auto memo = std::dynamic_pointer_cast<MemoText>(some(kinds::memo));
        if (!memo)
            return;
        f_.ctx.cur_insta = memo;
        switch (pick(4)) {
        case 0: {
            const QList<double> at = f_.canvas.coords(tags::memo_of(memo->absid));
            f_.drag(at[0], at[1] + 4, at[0] - 60 + pick(120), at[1] + pick(120));
            return;
        }
        case 1:
            f_.answer_memo("変" + QString::number(pick(9)));
            f_.ctx.commands.memoedit();
            return;
        case 2:
            f_.ctx.commands.memodelete();
            return;
        default:
            if (memo->linked()) {
                f_.ctx.commands.chgboxmemo();
            } else if (auto box = std::dynamic_pointer_cast<Kinbox>(some(kinds::box))) {
                f_.ctx.commands.chgboxmemo();
                box->takeboxmemo(CanvasEvent{});
            }
        }
    }

    void looks()
    {
        if (pick(2)) {
            f_.answer_looks<KinboxDefaultLooks_dialog>([this](KinboxDefaultLooks_dialog &d) {
                d.size_entry(0)->setText(QString::number(8 + pick(8)));
            });
            f_.ctx.commands.edit_box_default_style();
        } else if (some(kinds::box)) {
            f_.answer_looks<KinboxLooks_dialog>([this](KinboxLooks_dialog &d) {
                d.size_entry(1)->setText(QString::number(10 + pick(8)));
            });
            f_.ctx.commands.box_style_all();
        }
    }

    Family &f_;
    std::mt19937 rng_;
};

} // namespace

TEST(History, RandomStepsUndoneAllAndRedoneAll)
{
    std::set<std::pair<QString, QString>> kinds_made;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        Family f;
        const ChartSight start = f.sight();
        RandomSteps steps(f, seed);
        for (int i = 0; i < 80; ++i)
            steps.step();
        ASSERT_EQ(f.dialogs.pending(), 0u);
        const ChartSight end = f.sight();
        const std::size_t made = f.ctx.doc.undolist().size();
        ASSERT_GT(made, 30u);
        for (const UndoRecord &record : f.ctx.doc.undolist())
            kinds_made.insert({record.did, record.target});

        while (f.ctx.doc.history().can_undo())
            undo(f.ctx);
        EXPECT_EQ(difference(f.sight(), start), "") << "after undoing all";
        EXPECT_EQ(f.ctx.doc.redolist().size(), made);
        while (f.ctx.doc.history().can_redo())
            redo(f.ctx);
        EXPECT_EQ(difference(f.sight(), end), "") << "after redoing all";
        EXPECT_EQ(f.ctx.doc.undolist().size(), made);
    }
    // The steps reach nearly every kind of record.
    EXPECT_GE(kinds_made.size(), 20u);
}

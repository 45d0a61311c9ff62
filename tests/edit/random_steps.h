/*
 * Supplies a small family chart and a source of random edits to it, for tests that check the chart
 * after every edit. Each call of step() draws one kind of edit, picks its target among the objects
 * the chart holds at that moment, queues the answers for the dialog it is about to open and then
 * runs the same commands or pointer drags as an editor would. A step that finds no fitting target
 * does nothing. Answers must be queued before the command that asks for them, and only when it
 * will ask, because run_seed counts an answer left over as a failure.
 */
#pragma once

#include "chart/kinbox_values.h"
#include "chart/line_picking.h"
#include "edit/dispfont_change.h"
#include "history_sheet.h"

#include <random>

inline int row_line(int row)
{
    return ymargin + row * yttl;
}
inline int column_line(int col)
{
    return xmargin + col * xttl;
}

// Spouses (1,0) and (2,0) with their child (1,1) hanging from the marriage
// line, a memo linked to the husband, a box (4,1) of its own and a free memo
// in row 3.
struct Family : HistorySheet {
    // Members are initialised in the order they are declared, so the boxes have to stand before
    // the lines that join them, and the marriage line before the child's line that hangs from it.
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
        // Building the chart must not be undoable: undoing everything has to lead back to this
        // family, which run_seed compares with, and not to an empty sheet.
        ctx.doc.clear_history();
    }
};

// Steps of every kind on whatever the chart holds, chosen by a seeded
// generator; each answers the dialogs it opens.
class RandomSteps
{
  public:
    // All choices come from this one generator, so adding, removing or reordering a pick changes
    // every later step of a given seed.
    RandomSteps(Family &f, unsigned seed) : f_(f), rng_(seed) {}

    void step()
    {
        // Cases 0 and 1 both add a box, which makes up for the boxes that other steps delete; 13
        // falls to the default.
        switch (pick(14)) {
        case 0:
        case 1:
            return add_box();
        case 2:
            return drag_box();
        case 3:
            // some() gives null when the chart has no box left, and then nothing may be queued, as
            // no dialog would open to use it.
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
        case 10: {
            // -1, 0 or 1 each way, so a move by nothing at all is among the cases.
            const QString dx = QString::number(pick(3) - 1);
            const QString dy = QString::number(pick(3) - 1);
            // Moving everything asks nothing while the chart is empty.
            if (f_.ctx.doc.kinboxlist.empty())
                return;
            f_.answer_move_all(dx, dy);
            f_.ctx.commands.mov_all();
            return;
        }
        case 11:
            // Either side becomes 2000 to 2900 in steps of 100, which may shrink the sheet as well
            // as enlarge it.
            f_.answer_sheet_size(QString::number(2000 + 100 * pick(10)),
                                 QString::number(2000 + 100 * pick(10)));
            f_.ctx.commands.scroll_region();
            return;
        case 12:
            // The name asked for always differs from the present one, so the step is never a
            // change to the same font.
            changedispfont_sub(f_.ctx,
                               f_.ctx.dispfontname == "IPAGothic" ? "IPA明朝" : "IPAGothic");
            return;
        default:
            return looks();
        }
    }

  private:
    // Gives 0 to n - 1, as both ends of the distribution are inclusive. n must be at least 1,
    // which is why some() tests for an empty list first.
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
        // Probes a point just inside the cell's corner. An empty result ends the step before any
        // texts are queued for a dialog.
        if (kinbox_zahyo(f_.ctx, c[0] + 1, c[1] + 1).empty())
            return;
        f_.answer_texts({"", "人" + QString::number(pick(100)), "", "", ""});
        f_.ctx.commands.new_kinbox(c[0], c[1], c[2], c[3]);
    }

    // A press near the box's lower left corner and a drag by whole cells.
    void drag_box()
    {
        // The cast passes null on, so the one test below also covers a chart without boxes.
        const auto box = std::dynamic_pointer_cast<Kinbox>(some(kinds::box));
        if (!box)
            return;
        const QList<double> r = f_.canvas.coords(box->kuid);
        const double x = r[0] + 4, y = r[3] - 4;
        // The target cell is not checked: it may be taken, lie off the sheet or be the box's own.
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
        // The line was picked among lines of every kind, so one that is not a marriage line falls
        // through to joining two boxes. This way no kind is answered, unlike the other.
        if (marriage && marriage->is_fuhu() && pick(2)) {
            const QPointF at = get_fuhuline_cpoint(f_.canvas.coords(marriage->lineid));
            f_.ctx.line_target =
                ValueList{ValueList{LineOBJ, marriage->absid, ValueList{at.x(), at.y()}}};
        } else {
            const auto from = std::dynamic_pointer_cast<Kinbox>(some(kinds::box));
            // The second pick may hit the same box again, and a box is not joined to itself.
            if (!from || from == to)
                return;
            f_.ctx.line_target = ValueList{ValueList{KukeiOBJ, from->absid, to_value(from->kukei)}};
            f_.answer_kind(pick(2) ? "fuhu" : "oyako");
        }
        // draw_line takes both ends from line_target, start first: the branches above set the
        // start afresh, and this adds the box where the line ends.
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
            // Pressed 4 below the memo's corner and dropped 60 left to 59 right of it, and up to
            // 119 below.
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
                // One command serves both directions. A linked memo needs nothing more, while a
                // free one also needs a box to take it, so that box is picked before the command
                // begins.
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
            // The size, 8 to 15, is drawn only when the dialog is answered, that is, while the
            // command below runs.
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

    // Held by reference: the family has to outlive the steps made on it.
    Family &f_;
    std::mt19937 rng_;
};

#include "chart/kinbox_links.h"
#include "chart/kinbox_sheet.h"
#include "chart/kinbox_values.h"
#include "state/tags.h"

#include <gtest/gtest.h>

namespace
{

// A connection line from a box's top edge up above the cells and along to the
// right, standing in
// for the line class: it follows the box and deletes itself as a line does.
class FakeLine : public ChartObject, public KinboxLine
{
  public:
    // Only takes an id. draw() must follow before the line is registered, because lineid stays 0
    // until then.
    FakeLine(AppContext &ctx, int boxid) : ChartObject(kinds::line), ctx_(ctx), boxid_(boxid)
    {
        absid = ctx.doc.getabsid();
    }
    QList<double> route() const
    {
        // The route is worked out from the rectangle on the canvas, so the box must already have
        // moved there. A box at (50, 50, 130, 200) gives (90, 50), (90, 20), (1900, 20): top
        // centre, up, then right.
        const QList<double> r = ctx_.canvas->coords(box()->kuid);
        return {(r[0] + r[2]) / 2, r[1], (r[0] + r[2]) / 2, 20, 1900, 20};
    }
    void draw()
    {
        lineid = ctx_.canvas->create_line(route(), {.tags = QStringList{"kinbox", "line"}});
    }
    ValueList follow_box(int moved) override
    {
        EXPECT_EQ(moved, boxid_);
        // Read before the line is rerouted, since the undo record needs the old points.
        const QList<double> before = ctx_.canvas->coords(lineid);
        ctx_.canvas->coords(lineid, route());
        return {ValueList{undocode::LINE, absid, to_value(before)}};
    }
    ValueList deleteme() override
    {
        // The box is looked up in the registry and used without a null check, so lines have to be
        // deleted while their box is still registered.
        box()->dellineid(absid);
        ctx_.doc.kinboxlist.remove(absid);
        const Value snap = snapshot();
        ctx_.canvas->delete_(lineid);
        // During an undo the list is empty, leaving the caller nothing to record.
        return ctx_.doc.undo_flg ? ValueList{} : ValueList{snap};
    }
    void setcoords() override {}
    Value snapshot() override
    {
        return Value::object("Setsuzoku", {{"type", "line"}, {"absid", absid}, {"box", boxid_}});
    }
    void redraw() override {}
    void move_by(double, double) override {}

    int lineid = 0;

  private:
    std::shared_ptr<Kinbox> box() const
    {
        // Looked up by id on each call rather than kept as a pointer, because undoing an edit puts
        // a new object under the same id.
        return std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx_, boxid_));
    }
    AppContext &ctx_;
    int boxid_;
};

// A memo linked to a box, standing in for the memo class.
class FakeMemo : public ChartObject, public KinboxMemo
{
  public:
    FakeMemo(AppContext &ctx, int boxid) : ChartObject(kinds::memo), ctx_(ctx), boxid_(boxid)
    {
        absid = ctx.doc.getabsid();
        // move_by does nothing here, so the text can follow its box only through these canvas
        // tags.
        ctx.canvas->create_text(
            600, 600,
            {.text = "メモ",
             .tags = QStringList{"kinbox", "memo", tags::memo_of(absid), tags::boxmemo(boxid)}});
    }
    Value deleteme() override
    {
        std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx_, boxid_))->memoids.removeOne(absid);
        ctx_.doc.kinboxlist.remove(absid);
        ctx_.canvas->delete_(tags::memo_of(absid));
        // A memo hands back one bare value where a line hands back a list. The log steps set up in
        // AttachedBox depend on this difference.
        return ctx_.doc.undo_flg ? Value() : snapshot();
    }
    void setcoords() override {}
    Value snapshot() override
    {
        return Value::object("MemoText", {{"type", "memo"}, {"absid", absid}, {"boxid", boxid_}});
    }
    void redraw() override {}
    void move_by(double, double) override {}

  private:
    AppContext &ctx_;
    int boxid_;
};

struct AttachedBox : KinboxSheet {
    std::shared_ptr<Kinbox> box;
    std::shared_ptr<FakeLine> line;
    std::shared_ptr<FakeMemo> memo;
    std::vector<QString> restored; // what the line and memo reversals were given

    AttachedBox()
    {
        box = add_box(0, 0, {"長男", "山田", "", "", ""});
        line = std::make_shared<FakeLine>(ctx, box->absid);
        // Drawn before it is registered, because the registry entry takes the canvas id that
        // draw() sets.
        line->draw();
        ctx.doc.kinboxlist.append(line, line->lineid);
        box->addlineid(line->absid);
        memo = std::make_shared<FakeMemo>(ctx, box->absid);
        ctx.doc.kinboxlist.append(memo, 0);
        box->memoids.append(memo->absid);
        // A line's deletion record is a list holding its snapshot, hence v[0], while a memo's is
        // the snapshot itself.
        noted_restore(undocode::LINE, "line ", [](const Value &v) { return v[0]; });
        noted_restore(undocode::MEMO, "memo ", [](const Value &v) { return v; });
    }

    // The undo of a line's or memo's own deletion, standing in for the real
    // one: notes what it restores and the entry the registry ended with.
    template <class Snapshot>
    void noted_restore(const QString &kind, const QString &what, Snapshot snapshot_of)
    {
        struct Noted final : UndoStep {
            std::vector<QString> *log;
            QString text;
            void undo(AppContext &c) override
            {
                // The last entry is read when the undo runs, not when the step is built, so it
                // shows whether the box was already back. The registry must not be empty at that
                // point.
                log->push_back(text + QString::number(c.doc.kinboxlist.back().aid));
            }
            void redo(AppContext &) override {}
        };
        // The lambda outlives this call, so it takes its text by value. It also keeps a pointer to
        // this fixture, whose log it fills.
        ctx.doc.record_kinds().add(
            undocode::DEL, kind, [this, what, snapshot_of](const Value &v, const RecordKinds &) {
                auto step = std::make_unique<Noted>();
                step->log = &restored;
                step->text = what + QString::number(snapshot_of(v)["absid"].to_int()) + " after ";
                return std::unique_ptr<UndoStep>(std::move(step));
            });
    }
};

} // namespace

TEST(UndoBox, StepMovesLinkedMemosAndReroutesLinesAndUndoPutsThemBack)
{
    AttachedBox sheet;
    const QList<double> route = sheet.canvas.coords(sheet.line->lineid);
    EXPECT_EQ(route, (QList<double>{90, 50, 90, 20, 1900, 20}));
    // The press falls inside the box, and the drag covers 140 across and 230 down, exactly one
    // grid step each way.
    sheet.press(65, 100);
    sheet.drag_to(205, 330);
    sheet.release(205, 330);

    EXPECT_EQ(sheet.box->kukei, (QList<double>{190, 280, 270, 430}));
    EXPECT_EQ(sheet.canvas.coords(sheet.line->lineid),
              (QList<double>{230, 280, 230, 20, 1900, 20}));
    EXPECT_EQ(sheet.canvas.coords("3memo"), (QList<double>{740, 830}));
    // The box is recorded as the offset that takes it back, the line as its old points. The memo
    // has no entry, so undoing the box's move must bring it back to (600, 600) as well.
    EXPECT_EQ(
        sheet.ctx.doc.undolist().back().instadmp,
        Value(ValueList{ValueList{"BOX", 1, ValueList{-140.0, -230.0}},
                        ValueList{"LINE", 2, ValueList{90.0, 50.0, 90.0, 20.0, 1900.0, 20.0}}}));

    undo(sheet.ctx);
    EXPECT_EQ(sheet.box->kukei, (QList<double>{50, 50, 130, 200}));
    EXPECT_EQ(sheet.coords_of("zoku", "長"), (QList<double>{120, 53}));
    EXPECT_EQ(sheet.canvas.coords(sheet.line->lineid), route);
    EXPECT_EQ(sheet.canvas.coords("3memo"), (QList<double>{600, 600}));
}

TEST(UndoBox, DeletionTakesMemosThenLinesThenTheBoxAndUndoRestoresTheBoxFirst)
{
    AttachedBox sheet;
    // In this mode a plain press and release on the box deletes it.
    sheet.ctx.mode = modes::Del;
    sheet.press(65, 100);
    sheet.release(65, 100);

    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_all().isEmpty());
    const Value &list = sheet.ctx.doc.undolist().back().instadmp;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].is_object_of("MemoText"));
    EXPECT_TRUE(list[1].is_object_of("Setsuzoku"));
    EXPECT_TRUE(list[2].is_object_of("Kinbox"));
    // The box's snapshot comes last, after line and memo have unlinked themselves, so restoring
    // the box alone brings back no links.
    EXPECT_EQ(list[2]["memoids"], Value(ValueList{}));
    EXPECT_EQ(list[2]["lineids"], Value(ValueList{}));

    undo(sheet.ctx);
    // Only the box returns, since the logging steps restore nothing themselves.
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist[0].aid, 1);
    // The record is undone from its end: box, line, memo. With the box back first, both steps find
    // id 1 last in the registry.
    EXPECT_EQ(sheet.restored, (std::vector<QString>{"line 2 after 1", "memo 3 after 1"}));
    EXPECT_EQ(sheet.coords_of("name", "山"), (QList<double>{90, 109}));
}

TEST(UndoBox, EditUndoRebuildsTheBoxInItsPlaceAndLeavesItsMemos)
{
    AttachedBox sheet;
    // The item ids are noted before the edit, to tell afterwards what was redrawn and what was
    // left alone.
    const int memo_item = sheet.canvas.find_withtag("3memo").front();
    const int old_rect = sheet.box->kuid;
    // popedit works on the current object, and the answer to its dialog must be queued before the
    // call.
    sheet.ctx.cur_insta = sheet.box;
    sheet.answer_texts({"妻", "山田花子", "", "", ""});
    sheet.ctx.commands.popedit();
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "CHG");

    undo(sheet.ctx);
    const KinboxEntry &entry = sheet.ctx.doc.kinboxlist.front();
    auto rebuilt = std::dynamic_pointer_cast<Kinbox>(entry.obj);
    // The fixture still holds the old object, so the two pointers can be compared and the old one
    // inspected further down.
    EXPECT_NE(rebuilt, sheet.box);
    EXPECT_EQ(rebuilt->zoku, "長男");
    // Unlike after a deletion, the links have to survive, because line and memo stayed on the
    // sheet throughout.
    EXPECT_EQ(rebuilt->memoids, QList<int>{3});
    EXPECT_EQ(rebuilt->lineids, QList<int>{2});
    EXPECT_FALSE(sheet.canvas.exists(old_rect));
    // The old rectangle is gone, so the registry entry must point to the new one.
    EXPECT_EQ(entry.cid, rebuilt->kuid);
    EXPECT_EQ(sheet.canvas.find_withtag("1atrb").size(), 6);
    EXPECT_TRUE(sheet.coords_of("zoku", "妻").isEmpty());
    // The same item id means the memo's text was neither deleted nor drawn again.
    EXPECT_EQ(sheet.canvas.find_withtag("3memo"), QList<int>{memo_item});

    // The old object's handlers are gone; the rebuilt box answers.
    sheet.answer_texts({"長男", "山田太郎", "", "", ""});
    sheet.double_click(90, 120);
    EXPECT_EQ(rebuilt->name, "山田太郎");
    // The old object keeps the name from the undone edit, which shows that the double click did
    // not reach it.
    EXPECT_EQ(sheet.box->name, "山田花子");
}

TEST(UndoBox, MenuDeletionPushesOneRecord)
{
    AttachedBox sheet;
    sheet.ctx.cur_insta = sheet.box;
    // Cleared so that the modified flag below can only come from the deletion.
    sheet.ctx.doc.clear_modified();
    sheet.ctx.commands.popdelete();
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "DEL");
    // Memo, line and box share one record, so a single undo takes back the whole deletion.
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp.size(), 3u);
    // While an undo runs a deletion takes no snapshots.
    auto other = sheet.add_box(2, 0, {"", "", "", "", ""});
    // Set by hand to imitate a running undo, then reset. The box is still deleted, but returns an
    // empty list.
    sheet.ctx.doc.undo_flg = true;
    EXPECT_TRUE(other->deleteme().empty());
    sheet.ctx.doc.undo_flg = false;
}

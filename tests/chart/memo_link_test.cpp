/*
 * Checks the link between a memo and a box, which is stored in three places: the memo's boxid, the
 * box's memoids and a boxmemo tag on the memo's canvas items. The tests drag, edit, delete, undo
 * and relink, then confirm that the three still agree. Boxes and memos draw ids from one counter,
 * so in the linked sheet the box is 1 and the memo is 2. Box moves are whole grid steps, 140
 * across and 230 down.
 */
#include "chart/memo_link.h"
#include "chart/memo_sheet.h"
#include "io/object_stream.h"

#include <gtest/gtest.h>

namespace
{

// A box in the first cell with a memo linked to it, placed as the box-link
// mode does.
struct LinkedSheet : MemoSheet {
    std::shared_ptr<Kinbox> box;
    std::shared_ptr<MemoText> memo;

    LinkedSheet()
    {
        // The order matters: the box must be current and the flag set before the memo is created,
        // because that is when the link is made. The flag is cleared afterwards so that later
        // presses on a box do not count as pending links.
        box = add_box(0, 0, {"長男", "山田", "", "", ""});
        ctx.cur_insta = box;
        ctx.boxmemo_flg = true;
        memo = add_memo(150, 60, "連動");
        ctx.boxmemo_flg = false;
    }

    // Every memo id in any box's memoids, with how often it is there.
    bool invariant_holds()
    {
        for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
            // The cast gives null for a box, so boxes are skipped in the outer loop and examined
            // in the inner one.
            auto m = std::dynamic_pointer_cast<MemoText>(entry.obj);
            if (!m)
                continue;
            int found = 0;
            for (const KinboxEntry &other : ctx.doc.kinboxlist) {
                if (auto b = std::dynamic_pointer_cast<Kinbox>(other.obj)) {
                    const int n = int(b->memoids.count(m->absid));
                    // linked() is tested before boxid is read, since a free memo has no box id to
                    // compare.
                    if (n > 1 || (n == 1 && (!m->linked() || *m->boxid != b->absid)))
                        return false;
                    found += n;
                }
            }
            if (found != (m->linked() ? 1 : 0))
                return false;
            const bool tagged =
                m->linked() &&
                canvas.gettags(tags::memo_of(m->absid)).contains(tags::boxmemo(*m->boxid));
            if (tagged != m->linked())
                return false;
        }
        return true;
    }
};

} // namespace

TEST(MemoLink, APlacedLinkedMemoNamesItsBoxAndTheBoxListsIt)
{
    LinkedSheet sheet;
    EXPECT_EQ(sheet.memo->boxid, 1);
    EXPECT_EQ(sheet.box->memoids, QList<int>{2});
    EXPECT_EQ(sheet.canvas.gettags("2memo"), (QStringList{"kinbox", "memo", "2memo", "1boxmemo"}));
    // The creation record already contains the link, so the memo was linked before its state was
    // recorded.
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp["boxid"], Value(1));
    EXPECT_TRUE(sheet.invariant_holds());
}

TEST(MemoLink, TheMemoFollowsItsDraggedBoxAndComesBackWithItsDeletedBox)
{
    LinkedSheet sheet;
    // The press falls inside the box, which covers 50 to 130 by 50 to 200. The pointer moves by
    // 140 and 230, and the memo goes from (150, 60) to (290, 290).
    sheet.press(65, 100);
    sheet.drag_to(205, 330);
    sheet.release(205, 330);
    EXPECT_EQ(sheet.canvas.coords("2memo"), (QList<double>{290, 290}));

    // Edited through its menu, it is drawn again where it now stands.
    sheet.ctx.cur_insta = sheet.memo;
    sheet.answer_memo("連動メモ");
    sheet.ctx.commands.memoedit();
    EXPECT_EQ(sheet.canvas.coords("2memo"), (QList<double>{290, 290}));
    EXPECT_EQ(sheet.canvas.gettags("2memo").last(), "1boxmemo");
    const QByteArray before = write_object_stream(sheet.memo->snapshot());

    sheet.ctx.mode = modes::Del;
    sheet.press(205, 330);
    sheet.release(205, 330);
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_withtag("kinbox").isEmpty());
    // This reference points into the undo list, so it is read before undo takes the record away.
    const Value &list = sheet.ctx.doc.undolist().back().instadmp;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].is_object_of("MemoText"));
    // The memo comes first in the record, and the box is stored with an empty list. Undo then
    // restores the link, and the box lists the memo once.
    EXPECT_EQ(list[1]["memoids"], Value(ValueList{}));

    undo(sheet.ctx);
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 2u);
    auto box = std::dynamic_pointer_cast<Kinbox>(sheet.ctx.doc.kinboxlist[0].obj);
    auto memo = sheet.memo_at(2);
    EXPECT_EQ(box->memoids, QList<int>{2});
    EXPECT_EQ(write_object_stream(memo->snapshot()), before);
    EXPECT_TRUE(sheet.invariant_holds());

    // Linked again: the next step of the box takes the memo along.
    sheet.ctx.mode = modes::Nor;
    sheet.press(205, 330);
    sheet.drag_to(345, 330);
    sheet.release(345, 330);
    EXPECT_EQ(sheet.canvas.coords("2memo"), (QList<double>{430, 290}));
    // Back over the step, the edit and the first step.
    for (int i = 0; i < 3; ++i)
        undo(sheet.ctx);
    EXPECT_EQ(sheet.canvas.coords("2memo"), (QList<double>{150, 60}));
    EXPECT_EQ(sheet.memo_at(2)->coords, (QList<double>{150, 60}));
}

// An emptied memo is deleted, and its id must leave the box's list as well. The box stays
// registered.
TEST(MemoLink, EmptyingALinkedMemoUnlistsItAndUndoRelinksItOnce)
{
    LinkedSheet sheet;
    sheet.ctx.cur_insta = sheet.memo;
    sheet.answer_memo("");
    sheet.ctx.commands.memoedit();
    EXPECT_TRUE(sheet.box->memoids.isEmpty());
    EXPECT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);

    undo(sheet.ctx);
    EXPECT_EQ(sheet.box->memoids, QList<int>{2});
    EXPECT_TRUE(sheet.memo_at(2)->linked());
    EXPECT_TRUE(sheet.invariant_holds());
}

// Dragging the memo by (500, 500) leaves the box where it was, so the press at (65, 100) still
// finds it. The box then takes the memo along from its new place, from x 650 to 790.
TEST(MemoLink, ALinkedMemoDraggedAloneKeepsItsLink)
{
    LinkedSheet sheet;
    sheet.press(150, 65);
    sheet.drag_to(650, 565);
    sheet.release(650, 565);
    EXPECT_EQ(sheet.memo->coords, (QList<double>{650, 560}));
    sheet.press(65, 100);
    sheet.drag_to(205, 100);
    sheet.release(205, 100);
    EXPECT_EQ(sheet.canvas.coords("2memo"), (QList<double>{790, 560}));
    EXPECT_TRUE(sheet.invariant_holds());
}

TEST(MemoLink, LinkOperationsKeepBothSidesInStep)
{
    LinkedSheet sheet;
    unlink_memo(sheet.ctx, *sheet.memo);
    EXPECT_EQ(sheet.canvas.gettags("2memo"), (QStringList{"kinbox", "memo", "2memo"}));
    EXPECT_TRUE(sheet.box->memoids.isEmpty());
    EXPECT_TRUE(sheet.invariant_holds());

    link_memo(sheet.ctx, *sheet.memo, *sheet.box);
    // Linking the same pair again must not list the memo twice.
    link_memo(sheet.ctx, *sheet.memo, *sheet.box);
    EXPECT_EQ(sheet.box->memoids, QList<int>{2});
    EXPECT_TRUE(sheet.invariant_holds());

    // Linked to another box, it leaves the first.
    auto other = sheet.add_box(3, 0, {"次男", "山田", "", "", ""});
    link_memo(sheet.ctx, *sheet.memo, *other);
    EXPECT_TRUE(sheet.box->memoids.isEmpty());
    EXPECT_EQ(other->memoids, QList<int>{2});
    // The new box has id 3, because 1 and 2 are taken by the first box and the memo.
    EXPECT_EQ(sheet.canvas.gettags("2memo").last(), "3boxmemo");
    EXPECT_TRUE(sheet.invariant_holds());
}

TEST(MemoLink, APressOnABoxCompletesAPendingLinkOfAFreeMemo)
{
    MemoSheet sheet;
    auto box = sheet.add_box(0, 0, {"長男", "山田", "", "", ""});
    auto memo = sheet.add_memo(600, 300, "メモ");
    int ended = 0;
    // Stands in for the command that ends link mode. It counts the calls and clears the flag, so
    // the test can tell that the mode is ended once, by the press that links.
    sheet.ctx.commands.chgboxmemo = [&] {
        ++ended;
        sheet.ctx.boxmemo_flg = false;
    };
    // Outside standard mode, or with no link pending, a press links nothing.
    sheet.ctx.cur_insta = memo;
    sheet.press(65, 100);
    sheet.release(65, 100);
    sheet.ctx.boxmemo_flg = true;
    sheet.ctx.mode = modes::Box;
    sheet.press(65, 100);
    sheet.release(65, 100);
    EXPECT_FALSE(memo->linked());
    EXPECT_EQ(ended, 0);

    sheet.ctx.mode = modes::Nor;
    sheet.ctx.doc.clear_modified();
    sheet.press(65, 100);
    sheet.release(65, 100);
    EXPECT_EQ(memo->boxid, box->absid);
    EXPECT_EQ(box->memoids, QList<int>{2});
    EXPECT_EQ(sheet.canvas.gettags("2memo").last(), "1boxmemo");
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "BOXIN");
    // The record holds the memo's id first, then the box's.
    EXPECT_EQ(sheet.ctx.doc.undolist().back().instadmp, Value(ValueList{2, 1}));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sheet.dialogs.shown().back().text, "連動メモに変更しました。");
    EXPECT_TRUE(sheet.ctx.doc.is_modified());
}

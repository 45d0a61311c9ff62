/*
 * Exercises the life of a memo: creation, editing, restyling, deletion, undo and saved state.
 * Commands or simulated mouse events open dialogs whose answers were queued beforehand, and the
 * tests then compare the registered objects, the canvas items and the undo records. A snapshot
 * taken before a change is the yardstick for both the record and the state after undo. Undoing a
 * deletion creates a new object, so the tests look the memo up again by id.
 */
#include "chart/memo_sheet.h"
#include "chart/object_from_state.h"
#include "io/object_stream.h"

#include <gtest/gtest.h>

// Neither attempt may use up an id, so absidnow is still 1 at the end.
TEST(MemoEdit, ACancelledOrEmptyNewMemoLeavesNothing)
{
    MemoSheet sheet;
    sheet.answer_memo_cancel();
    sheet.ctx.commands.new_memotext(300, 300);
    // Confirmed empty and switched to horizontal: still nothing.
    sheet.answer_memo(" \u3000\n", false);
    sheet.ctx.commands.new_memotext(300, 300);

    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_withtag("memo").isEmpty());
    EXPECT_TRUE(sheet.ctx.doc.undolist().empty());
    EXPECT_FALSE(sheet.ctx.doc.is_modified());
    EXPECT_EQ(sheet.ctx.doc.absidnow, 1);
}

// Surrounding white space is trimmed before the memo is stored. The ADD record holds the same
// state as a snapshot of the finished memo, and one undo removes both the registration and the
// drawing.
TEST(MemoEdit, ANewMemoIsRegisteredAndRecordedOnce)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "\u3000メモ\n");
    EXPECT_EQ(memo->memo, "メモ");
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist[0].cid, 0);
    EXPECT_EQ(sheet.ctx.doc.kinboxlist[0].aid, 1);
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].did, "ADD");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].target, "MEMO");
    EXPECT_EQ(sheet.ctx.doc.undolist()[0].instadmp, memo->snapshot());
    EXPECT_TRUE(sheet.ctx.doc.is_modified());

    undo(sheet.ctx);
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_withtag("memo").isEmpty());
}

TEST(MemoEdit, EmptyingAMemoDeletesItAndOneUndoBringsItBack)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "メモ\n二行目");
    // The double-click's press sets the press position the snapshot holds.
    sheet.press(300, 325);
    sheet.release(300, 325);
    const Value before = memo->snapshot();
    // Creation has already set the modified flag. Clearing it here lets the later check prove that
    // the deletion sets it again.
    sheet.ctx.doc.clear_modified();
    sheet.answer_memo("  ");
    sheet.double_click(300, 325);

    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_withtag("memo").isEmpty());
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "DEL");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].instadmp, before);
    EXPECT_TRUE(sheet.ctx.doc.is_modified());

    undo(sheet.ctx);
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);
    auto back = sheet.memo_at(1);
    // The old pointer still refers to the deleted memo, so the checks from here on go through the
    // object found by id.
    EXPECT_NE(back, memo);
    EXPECT_EQ(back->snapshot(), before);
    EXPECT_EQ(sheet.texts_of(1), (QStringList{"メ", "モ", "二", "行", "目"}));
    // The memo brought back answers the mouse again.
    sheet.answer_memo("別のメモ");
    sheet.double_click(300, 325);
    EXPECT_EQ(sheet.memo_at(1)->memo, "別のメモ");
}

// Confirming the dialog is not enough for a CHG record; the text or the orientation has to differ.
// Here the text stays the same and the orientation alone changes, which turns four one-character
// cells into a single line item.
TEST(MemoEdit, ChangedTextOrOrientationIsOneChangeRecordAndUndoRedrawsTheOld)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "縦のメモ");
    const Value before = memo->snapshot();
    sheet.ctx.cur_insta = memo;
    // The same text and orientation change nothing.
    sheet.answer_memo("縦のメモ");
    sheet.ctx.commands.memoedit();
    // The one record is the ADD from creating the memo.
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);

    sheet.answer_memo("縦のメモ", false);
    sheet.ctx.commands.memoedit();
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].did, "CHG");
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].instadmp, before);
    EXPECT_EQ(sheet.texts_of(1), QStringList{"縦のメモ"});

    undo(sheet.ctx);
    EXPECT_EQ(sheet.texts_of(1), (QStringList{"縦", "の", "メ", "モ"}));
    EXPECT_EQ(sheet.memo_at(1)->snapshot(), before);
    // Asking by tag gives the position of the first item, which is the anchor of the whole memo.
    EXPECT_EQ(sheet.canvas.coords("1memo"), (QList<double>{300, 320}));
}

TEST(MemoEdit, StyleChangeIsRecordedOnlyWhenAValueChanges)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "メモ");
    const Value before = memo->snapshot();
    sheet.ctx.cur_insta = memo;
    // These are the values a new memo starts with, and no colour is picked, so confirming them
    // adds no record.
    sheet.answer_style("8", false, false);
    sheet.ctx.commands.memosize();
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);

    sheet.answer_style("10", true, false, "#00ff00");
    sheet.ctx.commands.memosize();
    ASSERT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    EXPECT_EQ(sheet.ctx.doc.undolist()[1].instadmp, before);
    EXPECT_EQ(memo->memo_size, 10);
    EXPECT_EQ(memo->memofont, (CanvasFont{"IPA明朝", 10, true, false}));
    // Rows are 13 apart at 10 points, so the second cell moves from 330 to 320 + 13 = 333.
    EXPECT_EQ(sheet.canvas.coords(sheet.canvas.find_withtag("1memo")[1]),
              (QList<double>{300, 333}));
    EXPECT_EQ(*sheet.canvas.itemcget("1memo").fill, "#00ff00");
    // The colour chooser is opened from inside the style dialog, and it is the last dialog on the
    // list.
    EXPECT_EQ(sheet.dialogs.shown().back().title, "メモ：カラー選択");

    // A cancelled style dialog leaves the colour of the memo, not the blue.
    sheet.dialogs.answer_dialog_as<MemoFontSize_dialog>([](MemoFontSize_dialog &d) {
        d.cancel_button()->click();
        return d.QDialog::result();
    });
    sheet.ctx.commands.memosize();
    EXPECT_EQ(*sheet.canvas.itemcget("1memo").fill, "#00ff00");

    // One undo goes straight back to the first style, which shows that the cancelled dialog left
    // no record of its own.
    undo(sheet.ctx);
    EXPECT_EQ(*sheet.canvas.itemcget("1memo").fill, "black");
    EXPECT_EQ(*sheet.canvas.itemcget("1memo").font, (CanvasFont{"IPA明朝", 8, false, false}));
}

// Both ways of deleting leave a DEL record. The first undo takes its record off the list again, so
// the second deletion brings the count to two, not three: the ADD and the new DEL.
TEST(MemoEdit, DeletionByTheMenuAndInDeleteModeIsUndoable)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "メモ");
    sheet.ctx.cur_insta = memo;
    sheet.ctx.commands.memodelete();
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_EQ(sheet.ctx.doc.undolist().back().did, "DEL");
    undo(sheet.ctx);
    ASSERT_EQ(sheet.ctx.doc.kinboxlist.size(), 1u);

    // In this mode a plain press and release on the memo deletes it, without a dialog.
    sheet.ctx.mode = modes::Del;
    sheet.press(300, 325);
    sheet.release(300, 325);
    EXPECT_TRUE(sheet.ctx.doc.kinboxlist.empty());
    EXPECT_TRUE(sheet.canvas.find_withtag("memo").isEmpty());
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 2u);
    undo(sheet.ctx);
    EXPECT_EQ(sheet.texts_of(1), (QStringList{"メ", "モ"}));
}

// The saved form must survive writing and reading with its keys in a fixed order. The press before
// saving fills x, y and keep, so the round trip covers real values there.
TEST(MemoState, SurvivesTheObjectStreamAndOlderStatesLoadAsFreeMemos)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "メモ");
    sheet.press(300, 325);
    sheet.release(300, 325);
    const Value state = memo->to_state();
    const ReadResult read = read_object_stream(write_object_stream(state));
    ASSERT_TRUE(read.ok()) << read.error.describe().toStdString();
    EXPECT_EQ(read.value, state);
    QStringList keys;
    for (const ValueDict::Entry &e : state.state())
        keys << e.key.as_text();
    EXPECT_EQ(keys,
              (QStringList{"type", "coords", "empty", "displayed", "drag_flg", "absid", "is_tate",
                           "memo", "tatememo", "memo_size", "memo_bold", "memo_italic", "memofont",
                           "memo_color", "boxid", "keep", "x", "y"}));
    // A free memo stores boxid as none, and keep is stored as bytes rather than as a nested
    // object.
    EXPECT_TRUE(state["boxid"].is_none());
    EXPECT_TRUE(state["keep"].is_bytes());
    const auto rebuilt = std::dynamic_pointer_cast<MemoText>(object_from_state(sheet.ctx, state));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->to_state(), state);
    EXPECT_EQ(rebuilt->keep, memo->keep);

    // A state without boxid, from a file of an earlier version.
    Value older = memo->snapshot();
    // With the key missing altogether, the memo must load just like one whose boxid is none.
    older.mutable_state().remove("boxid");
    const ReadResult old_read = read_object_stream(write_object_stream(older));
    ASSERT_TRUE(old_read.ok()) << old_read.error.describe().toStdString();
    const auto free =
        std::dynamic_pointer_cast<MemoText>(object_from_state(sheet.ctx, old_read.value));
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->linked());
}

// If keep included the previous keep, each press would nest one more copy and the stream would get
// longer. The size is therefore measured after two presses and compared after a hundred more.
TEST(MemoState, KeepDoesNotGrowWithPresses)
{
    MemoSheet sheet;
    auto memo = sheet.add_memo(300, 320, "メモ");
    // The first press takes a memo that has no press position yet.
    for (int i = 0; i < 2; ++i) {
        sheet.press(300, 325);
        sheet.release(300, 325);
    }
    const qsizetype first = write_object_stream(memo->keep).size();
    for (int i = 0; i < 100; ++i) {
        sheet.press(300, 325);
        sheet.release(300, 325);
    }
    EXPECT_EQ(write_object_stream(memo->keep).size(), first);
    EXPECT_FALSE(memo->keep.state().contains("keep"));
    // Presses that move nothing leave no undo record; the one entry is the creation.
    EXPECT_EQ(sheet.ctx.doc.undolist().size(), 1u);
}

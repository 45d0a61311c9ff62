/*
 * Drives push_undo, undo and redo on a fresh AppContext and checks what they leave in the
 * document's undo and redo lists, its undo_flg, its modified state and its history position.
 * Undoing moves a step to the redo list and redoing moves it back, while a new push empties the
 * redo list. The flag is set while a step runs and makes push_undo record nothing. Counted stands
 * in for real steps so that the order of the calls can be read from a log.
 */
#include "state/app_context.h"

#include <gtest/gtest.h>

namespace
{

// A step that reports its undo and redo by its payload's number; a push from
// inside either is dropped.
class Counted final : public UndoStep
{
  public:
    explicit Counted(const Value &payload) : number_(payload.to_int()) {}
    // The sign tells the directions apart in the log: the step with payload 2 writes -2 when
    // undone and 2 when redone.
    void undo(AppContext &ctx) override { run(ctx, -number_); }
    void redo(AppContext &ctx) override { run(ctx, number_); }
    // Static because the constructor takes nothing but the payload. It must point at a live vector
    // before a Counted runs, since run() uses it unchecked.
    static inline std::vector<std::int64_t> *log = nullptr;

  private:
    void run(AppContext &ctx, std::int64_t entry)
    {
        EXPECT_TRUE(ctx.doc.undo_flg);
        // Were this push recorded, it would add a step with payload 99 and empty the redo list,
        // and the list sizes checked by the test would no longer hold.
        push_undo(ctx, undocode::CHG, undocode::MEMO, Value(99));
        log->push_back(entry);
    }
    std::int64_t number_;
};

} // namespace

TEST(Undo, PushesExceptWhileUndoing)
{
    AppContext ctx;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value(1));
    ctx.doc.undo_flg = true;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value(2));
    ctx.doc.undo_flg = false;
    // ASSERT rather than EXPECT: the next line reads element 0, which must exist.
    ASSERT_EQ(ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(ctx.doc.undolist()[0].instadmp, Value(1));
    EXPECT_TRUE(ctx.doc.is_modified());
}

TEST(Undo, UndoesNewestFirstAndRedoesInTurnWithTheFlagSet)
{
    AppContext ctx;
    std::vector<std::int64_t> log;
    Counted::log = &log;
    // Registered before the first push, because a pushed record already holds its step, or null
    // when its pair has no kind.
    ctx.doc.record_kinds().add<Counted>(undocode::CHG, undocode::MEMO);
    push_undo(ctx, undocode::CHG, undocode::MEMO, Value(1));
    push_undo(ctx, undocode::CHG, undocode::MEMO, Value(2));
    ctx.doc.set_modified();
    undo(ctx);
    undo(ctx);
    undo(ctx); // nothing left: nothing happens
    EXPECT_EQ(ctx.doc.redolist().size(), 2u);
    redo(ctx);
    redo(ctx);
    redo(ctx); // nothing to redo
    undo(ctx);
    // Two undos give -2 and -1, two redos 1 and 2, the last undo -2; the third undo and the third
    // redo add nothing. Step 1 is then left to undo and step 2 to redo.
    EXPECT_EQ(log, (std::vector<std::int64_t>{-2, -1, 1, 2, -2}));
    ASSERT_EQ(ctx.doc.undolist().size(), 1u);
    EXPECT_EQ(ctx.doc.undolist()[0].instadmp, Value(1));
    ASSERT_EQ(ctx.doc.redolist().size(), 1u);
    EXPECT_FALSE(ctx.doc.undo_flg);
    EXPECT_TRUE(ctx.doc.is_modified());

    // A new step empties the redo list.
    push_undo(ctx, undocode::CHG, undocode::MEMO, Value(3));
    EXPECT_TRUE(ctx.doc.redolist().empty());
    EXPECT_FALSE(ctx.doc.history().can_redo());
    // The vector is local to this test, so the pointer must not outlive it.
    Counted::log = nullptr;
}

TEST(Undo, UnknownPairIsPoppedAndIgnored)
{
    AppContext ctx;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value());
    push_undo(ctx, undocode::ADD, undocode::ALL, Value());
    EXPECT_EQ(ctx.doc.undolist().back().step, nullptr);
    // A null step is taken off the list without being run, and the flag must still end up cleared.
    undo(ctx);
    EXPECT_EQ(ctx.doc.undolist().size(), 1u);
    EXPECT_FALSE(ctx.doc.undo_flg);
}

TEST(Undo, PositionsTellStatesApartAndTheDocumentTellsItsListeners)
{
    AppContext ctx;
    int changed = 0;
    std::vector<bool> modified;
    QObject::connect(&ctx.doc, &ChartDocument::chartChanged, [&] { ++changed; });
    QObject::connect(&ctx.doc, &ChartDocument::modifiedChanged,
                     [&](bool now) { modified.push_back(now); });
    EXPECT_EQ(ctx.doc.history().position(), 0u);
    push_undo(ctx, undocode::ADD, undocode::BOX, Value());
    const auto first = ctx.doc.history().position();
    undo(ctx);
    // Undoing the only step returns to the position of the untouched document, not to a new one.
    EXPECT_EQ(ctx.doc.history().position(), 0u);
    push_undo(ctx, undocode::ADD, undocode::BOX, Value());
    // The same number of steps, another state.
    EXPECT_NE(ctx.doc.history().position(), first);
    EXPECT_NE(ctx.doc.history().position(), 0u);
    // One signal each for the push, the undo and the second push.
    EXPECT_EQ(changed, 3);
    // Modified on the first step, as saved again after the undo, modified
    // again by the new step.
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true}));
}

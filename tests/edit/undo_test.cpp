/*
 * Exercises push_undo() and undo() on a bare AppContext, without a window or real chart items.
 * Records collect in ctx.undolist, and undo() takes the newest one and runs the reversal
 * registered for its pair of codes. While that runs, ctx.undo_flg is set, which makes push_undo()
 * drop new records. After codes that shift items, undo() also has every listed object refresh its
 * stored position.
 */
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace
{

// A chart object that counts its setcoords() calls and otherwise does nothing, so a test can tell
// whether undo() refreshed it.
class Tracked : public ChartObject
{
  public:
    explicit Tracked(int absid) : ChartObject(kinds::memo) { this->absid = absid; }
    void setcoords() override { ++setcoords_calls; }
    Value snapshot() override { return Value(); }
    void redraw() override {}
    void move_by(double, double) override {}
    int setcoords_calls = 0;
};

} // namespace

TEST(Undo, PushesExceptWhileUndoing)
{
    AppContext ctx;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value(1));
    // Sets by hand the flag that undo() holds during a reversal; the second push must then vanish.
    ctx.undo_flg = true;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value(2));
    ctx.undo_flg = false;
    ASSERT_EQ(ctx.undolist.size(), 1u);
    EXPECT_EQ(ctx.undolist[0].instadmp, Value(1));
    // Pushing a record does not itself mark the chart modified.
    EXPECT_FALSE(ctx.modified);
}

TEST(Undo, ReversesNewestFirstWithTheFlagSet)
{
    AppContext ctx;
    std::vector<std::int64_t> reversed;
    ctx.undo_reversals.add(undocode::CHG, undocode::MEMO,
                           [&](AppContext &c, const Value &instadmp) {
                               EXPECT_TRUE(c.undo_flg);
                               // A push from inside a reversal is dropped.
                               push_undo(c, undocode::CHG, undocode::MEMO, Value(99));
                               reversed.push_back(instadmp.to_int());
                           });
    push_undo(ctx, undocode::CHG, undocode::MEMO, Value(1));
    push_undo(ctx, undocode::CHG, undocode::MEMO, Value(2));
    // Set beforehand to show that undo() does not clear it.
    ctx.modified = true;
    undo(ctx);
    undo(ctx);
    undo(ctx); // empty list: nothing
    // Only the two outer pushes appear, newest first; the 99 pushed inside the reversal never
    // reaches the list.
    EXPECT_EQ(reversed, (std::vector<std::int64_t>{2, 1}));
    EXPECT_TRUE(ctx.undolist.empty());
    EXPECT_FALSE(ctx.undo_flg);
    EXPECT_TRUE(ctx.modified);
}

TEST(Undo, UnknownPairIsPoppedAndIgnored)
{
    AppContext ctx;
    int ran = 0;
    ctx.undo_reversals.add(undocode::ADD, undocode::BOX,
                           [&](AppContext &, const Value &) { ++ran; });
    push_undo(ctx, undocode::ADD, undocode::BOX, Value());
    push_undo(ctx, undocode::ADD, undocode::ALL, Value());
    // The newest record has the code of the registered reversal but another target, so nothing
    // runs. It is still removed, leaving the older of the two.
    undo(ctx);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ctx.undolist.size(), 1u);
    EXPECT_FALSE(ctx.undo_flg);
}

TEST(Undo, StoredPositionsFollowTheCanvasAfterMoves)
{
    const QString moving[] = {undocode::MOV,       undocode::MOVALL, undocode::ROWINS,
                              undocode::COLUMNINS, undocode::ROWRMV, undocode::COLUMNRMV};
    const QString still[] = {undocode::ADD, undocode::CHG, undocode::DEL, undocode::CHGSHEETSIZE};
    // Both targets are tried because the refresh depends on the action code alone. Each pair gets
    // a new context and new objects, so every count starts at zero.
    for (const QString &did : moving)
        for (const QString &kind : {undocode::BOX, undocode::ALL}) {
            AppContext ctx;
            auto a = std::make_shared<Tracked>(1);
            auto b = std::make_shared<Tracked>(2);
            ctx.kinboxlist = {{a, 0, 1}, {b, 0, 2}};
            // This test registers no reversal, so the refresh must happen even when none is found
            // for the record.
            push_undo(ctx, did, kind, Value());
            undo(ctx);
            EXPECT_EQ(a->setcoords_calls, 1) << did.toStdString();
            EXPECT_EQ(b->setcoords_calls, 1) << did.toStdString();
        }
    // These codes do not shift existing items, so the stored positions must be left alone.
    for (const QString &did : still) {
        AppContext ctx;
        auto a = std::make_shared<Tracked>(1);
        ctx.kinboxlist = {{a, 0, 1}};
        push_undo(ctx, did, undocode::BOX, Value());
        undo(ctx);
        EXPECT_EQ(a->setcoords_calls, 0) << did.toStdString();
    }
}

#include "edit/edit_fixture.h"

#include <gtest/gtest.h>

namespace
{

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
    ctx.undo_flg = true;
    push_undo(ctx, undocode::ADD, undocode::BOX, Value(2));
    ctx.undo_flg = false;
    ASSERT_EQ(ctx.undolist.size(), 1u);
    EXPECT_EQ(ctx.undolist[0].instadmp, Value(1));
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
    ctx.modified = true;
    undo(ctx);
    undo(ctx);
    undo(ctx); // empty list: nothing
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
    undo(ctx);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ctx.undolist.size(), 1u);
    EXPECT_FALSE(ctx.undo_flg);

    // Not even the positions are refreshed for a moving code of an unknown kind.
    auto a = std::make_shared<Tracked>(1);
    ctx.kinboxlist = {{a, 0, 1}};
    push_undo(ctx, undocode::MOV, undocode::ALL, Value());
    push_undo(ctx, undocode::MOVALL, undocode::BOX, Value());
    undo(ctx);
    undo(ctx);
    EXPECT_EQ(a->setcoords_calls, 0);
    EXPECT_EQ(ctx.undolist.size(), 1u);
}

TEST(Undo, StoredPositionsFollowTheCanvasAfterMoves)
{
    using Pair = std::pair<QString, QString>;
    const Pair moving[] = {
        {undocode::MOV, undocode::BOX},    {undocode::MOV, undocode::LINE},
        {undocode::MOV, undocode::MEMO},   {undocode::MOVALL, undocode::ALL},
        {undocode::ROWINS, undocode::ALL}, {undocode::COLUMNINS, undocode::ALL},
        {undocode::ROWRMV, undocode::ALL}, {undocode::COLUMNRMV, undocode::ALL},
    };
    const Pair still[] = {{undocode::ADD, undocode::BOX},
                          {undocode::CHG, undocode::BOX},
                          {undocode::DEL, undocode::BOX},
                          {undocode::CHGSHEETSIZE, undocode::ALL}};
    const auto run = [](const Pair &pair, int objects) {
        AppContext ctx;
        ctx.undo_reversals.add(pair.first, pair.second, [](AppContext &, const Value &) {});
        std::vector<std::shared_ptr<Tracked>> tracked;
        for (int absid = 1; absid <= objects; ++absid) {
            tracked.push_back(std::make_shared<Tracked>(absid));
            ctx.kinboxlist.push_back({tracked.back(), 0, absid});
        }
        push_undo(ctx, pair.first, pair.second, Value());
        undo(ctx);
        std::vector<int> calls;
        for (const auto &object : tracked)
            calls.push_back(object->setcoords_calls);
        return calls;
    };
    for (const Pair &pair : moving)
        EXPECT_EQ(run(pair, 2), (std::vector<int>{1, 1})) << pair.first.toStdString();
    for (const Pair &pair : still)
        EXPECT_EQ(run(pair, 1), std::vector<int>{0}) << pair.first.toStdString();
}

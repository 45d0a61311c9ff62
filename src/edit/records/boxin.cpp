/*
 * Undoes and redoes the linking of a memo to a box. The step keeps ids instead of pointers and
 * looks the objects up on each run, because other undo steps may delete and rebuild them in
 * between.
 */
#include "chart/kinbox.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

namespace
{

// [BOXIN, MEMO, [memo absid, box absid]] of a memo linked to a box: undo
// makes the memo free, redo links it again.
class BoxIn final : public UndoStep
{
  public:
    explicit BoxIn(const Value &pair) : memo_(int(pair[0].to_int())), box_(int(pair[1].to_int())) {}

    void undo(AppContext &ctx) override
    {
        // The cast gives null when the id yields no memo, and unlinking is then skipped.
        if (const auto memo = std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, memo_)))
            unlink_memo(ctx, *memo);
        ctx.dialogs->showinfo(QStringLiteral("undo"),
                              QStringLiteral("連動メモへの変更を取り消しました。（→通常メモ）"));
    }

    void redo(AppContext &ctx) override
    {
        const auto memo = std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, memo_));
        const auto box = std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, box_));
        // Linking needs both ends, so a missing memo or box leaves the chart unchanged.
        if (memo && box)
            link_memo(ctx, *memo, *box);
        ctx.dialogs->showinfo(QStringLiteral("redo"),
                              QStringLiteral("連動メモへの変更をやり直しました。（→連動メモ）"));
    }

  private:
    int memo_;
    int box_;
};

} // namespace

void register_boxin(RecordKinds &kinds)
{
    kinds.add<BoxIn>(undocode::BOXIN, undocode::MEMO);
}

#include "chart/kinbox.h"
#include "chart/memo_link.h"
#include "chart/memo_text.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

namespace
{

// [BOXOUT, MEMO, [memo absid, box absid]] of a linked memo made free: undo
// links it to the box again, redo makes it free again.
class BoxOut final : public UndoStep
{
  public:
    explicit BoxOut(const Value &pair) : memo_(int(pair[0].to_int())), box_(int(pair[1].to_int()))
    {
    }

    void undo(AppContext &ctx) override
    {
        const auto memo = std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, memo_));
        const auto box = std::dynamic_pointer_cast<Kinbox>(kinbox_insta(ctx, box_));
        if (memo && box)
            link_memo(ctx, *memo, *box);
        ctx.dialogs->showinfo(QStringLiteral("undo"),
                              QStringLiteral("通常メモへの変更を取り消しました。（→連動メモ）"));
    }

    void redo(AppContext &ctx) override
    {
        if (const auto memo = std::dynamic_pointer_cast<MemoText>(kinbox_insta(ctx, memo_)))
            unlink_memo(ctx, *memo);
        ctx.dialogs->showinfo(QStringLiteral("redo"),
                              QStringLiteral("通常メモへの変更をやり直しました。（→通常メモ）"));
    }

  private:
    int memo_;
    int box_;
};

} // namespace

void register_boxout(RecordKinds &kinds)
{
    kinds.add<BoxOut>(undocode::BOXOUT, undocode::MEMO);
}

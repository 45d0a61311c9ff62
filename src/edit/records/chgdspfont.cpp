#include "edit/dispfont_change.h"
#include "state/app_context.h"

namespace
{

// [CHGDSPFONT, ALL, previous display font]: the display-font change runs
// again with the previous family, or on redo with the one undo replaced;
// every box and memo is drawn anew in it.
class ChgDspFont final : public UndoStep
{
  public:
    explicit ChgDspFont(const Value &family) : before_(family.as_text()) {}

    void undo(AppContext &ctx) override
    {
        after_ = ctx.dispfontname;
        changedispfont_sub(ctx, before_);
    }

    void redo(AppContext &ctx) override { changedispfont_sub(ctx, after_); }

  private:
    QString before_;
    QString after_;
};

} // namespace

void register_chgdspfont(RecordKinds &kinds)
{
    kinds.add<ChgDspFont>(undocode::CHGDSPFONT, undocode::ALL);
}

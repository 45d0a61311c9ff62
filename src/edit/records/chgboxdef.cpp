#include "state/app_context.h"
#include "state/dialog_service.h"

namespace
{

// [CHGBOXDEF, ALL, previous default box style record]: only the default
// used for new boxes changes; the boxes on the sheet keep their looks.
class ChgBoxDef final : public UndoStep
{
  public:
    explicit ChgBoxDef(const Value &styles) : before_(styles) {}

    void undo(AppContext &ctx) override
    {
        after_ = ctx.doc.default_box_styles;
        ctx.doc.default_box_styles = before_;
        ctx.dialogs->showinfo(QStringLiteral("Undo情報"),
                              QStringLiteral("Boxスタイル既定値の変更を\n取り消しました。"));
    }

    void redo(AppContext &ctx) override
    {
        ctx.doc.default_box_styles = after_;
        ctx.dialogs->showinfo(QStringLiteral("Redo情報"),
                              QStringLiteral("Boxスタイル既定値の変更を\nやり直しました。"));
    }

  private:
    Value before_;
    Value after_;
};

} // namespace

void register_chgboxdef(RecordKinds &kinds)
{
    kinds.add<ChgBoxDef>(undocode::CHGBOXDEF, undocode::ALL);
}

/*
 * Takes a sheet-size change back or makes it again through set_sheet_size, and tells the user
 * which of the two was done.
 */
#include "edit/sheet_size.h"
#include "state/app_context.h"
#include "state/dialog_service.h"

namespace
{

// [CHGSHEETSIZE, ALL, [previous width, previous height]] of the sheet-size
// command.
class ChgSheetSize final : public UndoStep
{
  public:
    // Width comes first in the pair: [1200, 800] gives width_ 1200 and height_ 800.
    explicit ChgSheetSize(const Value &size)
        : width_(int(size[0].to_int())), height_(int(size[1].to_int()))
    {
    }

    void undo(AppContext &ctx) override
    {
        // Read before set_sheet_size replaces it; redo has no other source for this size, so an
        // undo must come first.
        after_width_ = ctx.doc.xmax();
        after_height_ = ctx.doc.ymax();
        set_sheet_size(ctx, width_, height_);
        ctx.dialogs->showinfo(QStringLiteral("Undo情報"),
                              QStringLiteral("シートサイズ変更を取り消しました。"));
    }

    void redo(AppContext &ctx) override
    {
        set_sheet_size(ctx, after_width_, after_height_);
        ctx.dialogs->showinfo(QStringLiteral("Redo情報"),
                              QStringLiteral("シートサイズ変更をやり直しました。"));
    }

  private:
    int width_;
    int height_;
    int after_width_ = 0;
    int after_height_ = 0;
};

} // namespace

void register_chgsheetsize(RecordKinds &kinds)
{
    kinds.add<ChgSheetSize>(undocode::CHGSHEETSIZE, undocode::ALL);
}

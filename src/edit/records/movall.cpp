#include "canvas/canvas.h"
#include "edit/chart_restore.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

// [MOVALL, ALL, [dx, dy]] of Move all, the displacement that takes the chart
// back: every chart item moves by it, and by its opposite on redo.
class MovAll final : public UndoStep
{
  public:
    explicit MovAll(const Value &by) : dx_(by[0].to_double()), dy_(by[1].to_double()) {}

    void undo(AppContext &ctx) override { move(ctx, dx_, dy_); }
    void redo(AppContext &ctx) override { move(ctx, -dx_, -dy_); }

  private:
    static void move(AppContext &ctx, double dx, double dy)
    {
        ctx.canvas->move(tags::kinbox, dx, dy);
        refresh_positions(ctx);
    }

    double dx_;
    double dy_;
};

} // namespace

void register_movall(RecordKinds &kinds)
{
    kinds.add<MovAll>(undocode::MOVALL, undocode::ALL);
}

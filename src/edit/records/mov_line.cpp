#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "edit/chart_restore.h"
#include "edit/placements.h"
#include "state/app_context.h"

#include <vector>

namespace
{

// [MOV, LINE, line move list] of a segment drag: entries [absid, route], the
// dragged line's route before the drag, then that of each child line the
// drag hung anew.
class MovLine final : public UndoStep
{
  public:
    explicit MovLine(const Value &entries)
    {
        for (const Value &entry : entries.items())
            routes_.push_back({int(entry[0].to_int()), to_double_list(entry[1])});
    }

    void undo(AppContext &ctx) override
    {
        after_ = Placements();
        for (const Route &route : routes_)
            after_.note(ctx, route.aid);
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it)
            ctx.canvas->coords(kinbox_canvasid(ctx, it->aid), it->coords);
        refresh_positions(ctx);
    }

    void redo(AppContext &ctx) override
    {
        after_.restore(ctx);
        refresh_positions(ctx);
    }

  private:
    struct Route {
        int aid;
        QList<double> coords;
    };
    std::vector<Route> routes_;
    Placements after_;
};

} // namespace

void register_mov_line(RecordKinds &kinds)
{
    kinds.add<MovLine>(undocode::MOV, undocode::LINE);
}

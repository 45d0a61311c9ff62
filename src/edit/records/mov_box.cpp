#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "edit/chart_restore.h"
#include "edit/placements.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <vector>

namespace
{

// [MOV, BOX, box move list] of one grid step of a box drag: entries
// [BOX, absid, [dx, dy]], the displacement that takes the box back, and
// [LINE, absid, route], a route a line had before the step.
class MovBox final : public UndoStep
{
  public:
    explicit MovBox(const Value &entries)
    {
        for (const Value &entry : entries.items()) {
            const int aid = int(entry[1].to_int());
            if (entry[0].text_equals(undocode::BOX))
                boxes_.push_back({aid, entry[2][0].to_double(), entry[2][1].to_double()});
            else if (entry[0].text_equals(undocode::LINE))
                routes_.push_back({aid, to_double_list(entry[2])});
        }
    }

    // The routes go back last first, so that a line the step routed twice
    // ends at its route from before the step.
    void undo(AppContext &ctx) override
    {
        after_ = Placements();
        for (const Route &route : routes_)
            after_.note(ctx, route.aid);
        move_boxes(ctx, 1);
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it)
            ctx.canvas->coords(kinbox_canvasid(ctx, it->aid), it->coords);
        refresh_positions(ctx);
    }

    void redo(AppContext &ctx) override
    {
        move_boxes(ctx, -1);
        after_.restore(ctx);
        refresh_positions(ctx);
    }

  private:
    struct Step {
        int aid;
        double dx, dy;
    };
    struct Route {
        int aid;
        QList<double> coords;
    };

    // Each box moves with its linked memos, as the drag moved them.
    void move_boxes(AppContext &ctx, double sign)
    {
        for (const Step &step : boxes_) {
            kinbox_insta(ctx, step.aid)->move_by(sign * step.dx, sign * step.dy);
            ctx.canvas->move(tags::boxmemo(step.aid), sign * step.dx, sign * step.dy);
        }
    }

    std::vector<Step> boxes_;
    std::vector<Route> routes_;
    Placements after_;
};

} // namespace

void register_mov_box(RecordKinds &kinds)
{
    kinds.add<MovBox>(undocode::MOV, undocode::BOX);
}

/*
 * Walks a row or column move list twice on undo: forwards to note the present placements and sheet
 * size, then backwards to apply the recorded values. Redo does not replay the list but restores
 * what the first walk noted, so it needs an earlier undo.
 */
#include "edit/records/rowcol_moves.h"

#include "canvas/canvas.h"
#include "chart/kinbox_values.h"
#include "edit/sheet_size.h"
#include "state/app_context.h"

namespace
{

bool is_sheet_size(const Value &entry)
{
    return entry[0].text_equals(undocode::CHGSHEETSIZE);
}

// The absolute ids an entry moves or routes.
ValueList ids_of(const Value &entry)
{
    return entry[0].is_list() ? entry[0].items() : ValueList{entry[0]};
}

} // namespace

RowColMoves::RowColMoves(const Value &movelist) : movelist_(movelist) {}

void RowColMoves::undo(AppContext &ctx)
{
    // Notes of an earlier undo are dropped, since the objects may stand elsewhere by now.
    after_ = Placements();
    after_size_.reset();
    for (const Value &entry : movelist_.items()) {
        if (is_sheet_size(entry)) {
            after_size_ = {ctx.doc.xmax(), ctx.doc.ymax()};
            continue;
        }
        for (const Value &aid : ids_of(entry))
            after_.note(ctx, int(aid.to_int()));
    }
    const Registry &registry = ctx.doc.kinboxlist;
    const auto move_object = [&](const Value &aid, const Value &by) {
        // An id that is no longer registered is passed over.
        if (const KinboxEntry *entry = registry.find(int(aid.to_int())))
            entry->obj->move_by(by[0].to_double(), by[1].to_double());
    };
    const ValueList &entries = movelist_.items();
    // Last entry first, so a line routed twice ends with its oldest route.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Value &entry = *it;
        if (is_sheet_size(entry)) {
            set_sheet_size(ctx, int(entry[1][0].to_int()), int(entry[1][1].to_int()));
        } else if (entry[0].is_list()) {
            for (const Value &aid : entry[0].items())
                move_object(aid, entry[1]);
        } else if (entry[1].size() > 2) {
            // More than two numbers make a route: [7, [0, -40]] moves object 7 up by 40, while [7,
            // [10, 20, 10, 60]] sets its coordinates.
            if (const KinboxEntry *line = registry.find(int(entry[0].to_int())))
                ctx.canvas->coords(line->cid, to_double_list(entry[1]));
        } else {
            move_object(entry[0], entry[1]);
        }
    }
}

void RowColMoves::redo(AppContext &ctx) const
{
    // Empty unless the list held a sheet-size entry.
    if (after_size_)
        set_sheet_size(ctx, after_size_->first, after_size_->second);
    after_.restore(ctx);
}

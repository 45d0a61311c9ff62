#include "edit/rowcol.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/kinbox_links.h"
#include "edit/rowcol_collect.h"
#include "edit/rowcol_shift.h"
#include "edit/sheet_size.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <algorithm>
#include <utility>

namespace
{

bool is_row(const QString &rc)
{
    return rc == QStringLiteral("row");
}

// Deletes the memo drawing the item, unless an earlier item of it already
// did. Gives the sub-record [DEL, MEMO, snapshot], or none.
Value delete_memo_of(AppContext &ctx, int item)
{
    if (!ctx.canvas->exists(item))
        return Value();
    const std::shared_ptr<ChartObject> memo =
        ctx.doc.kinboxlist.object(ctx.doc.kinboxlist.owner(*ctx.canvas, item));
    if (!memo || memo->type != kinds::memo)
        return Value();
    auto *linked = dynamic_cast<KinboxMemo *>(memo.get());
    if (!linked)
        return Value();
    return ValueList{undocode::DEL, undocode::MEMO, linked->deleteme()};
}

// Deletes the box whose rectangle the item is. Gives the sub-record
// [DEL, BOX, box deletion list], or none when the box is gone.
Value delete_box_of(AppContext &ctx, int item)
{
    const KinboxEntry *entry = ctx.doc.kinboxlist.find_cid(item);
    if (!entry)
        return Value();
    const std::shared_ptr<Kinbox> box = std::dynamic_pointer_cast<Kinbox>(entry->obj);
    if (!box)
        return Value();
    return ValueList{undocode::DEL, undocode::BOX, box->deleteme()};
}

// The right and bottom edges of the items the shift moved or routed anew.
std::pair<double, double> reach_of(const Canvas &canvas, const MoveObjects &found)
{
    double right = 0;
    double bottom = 0;
    for (const std::vector<int> *items : {&found.boxmemo, &found.enclline, &found.partline}) {
        for (const int item : *items) {
            const QList<double> area = canvas.bbox(item);
            if (area.size() == 4) {
                right = std::max(right, area[2]);
                bottom = std::max(bottom, area[3]);
            }
        }
    }
    return {right, bottom};
}

} // namespace

void onercins(AppContext &ctx, const QString &rc)
{
    const MoveObjects found = get_mvobjslist(ctx, rc, ctx.rc_coord);
    if (found.empty())
        return;
    ValueList movelist = onerowcolumninsdel(ctx, rc, QStringLiteral("ins"), found);
    // Objects pushed past the lower or right edge could no longer be seen or
    // reached: the sheet grows to hold them, in the same step.
    const int oldx = ctx.doc.xmax();
    const int oldy = ctx.doc.ymax();
    const auto [right, bottom] = reach_of(*ctx.canvas, found);
    if (raise_sheet_to(ctx, right, bottom))
        movelist.push_back(ValueList{undocode::CHGSHEETSIZE, ValueList{oldx, oldy}});
    push_undo(ctx, is_row(rc) ? undocode::ROWINS : undocode::COLUMNINS, undocode::ALL,
              std::move(movelist));
}

void onercrmv(AppContext &ctx, const QString &rc)
{
    const DeleteObjects found = get_deleteobjslist(ctx, rc, ctx.rc_coord);
    ValueList removal;
    for (const int item : found.memolist) {
        if (Value record = delete_memo_of(ctx, item); !record.is_none())
            removal.push_back(std::move(record));
    }
    for (const int item : found.boxlist) {
        if (Value record = delete_box_of(ctx, item); !record.is_none())
            removal.push_back(std::move(record));
    }
    // Collected afresh: the deleted objects are gone.
    const MoveObjects moved = get_mvobjslist(ctx, rc, ctx.rc_coord);
    if (!moved.empty())
        removal.push_back(
            ValueList{undocode::MOV, onerowcolumninsdel(ctx, rc, QStringLiteral("del"), moved)});
    push_undo(ctx, is_row(rc) ? undocode::ROWRMV : undocode::COLUMNRMV, undocode::ALL,
              std::move(removal));
}

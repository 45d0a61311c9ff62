/*
 * Creates, changes or deletes the chart's title memo. `set_title` measures the boxes, asks for the
 * text, makes room above the boxes if need be, and only then touches the memo. The memo is drawn
 * first and moved afterwards, because its place depends on its drawn size. The boxes' extent is
 * measured once and passed along, so whatever moves the chart in between has to shift that
 * rectangle too.
 */
#include "edit/title_memo.h"

#include "canvas/canvas.h"
#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "edit/move_all.h"
#include "edit/title_dialog.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/tags.h"

#include <QRegularExpression>

namespace
{

// The title's top may go no higher than the highest place Move all
// leaves a chart at, so that the chart still moves sideways with it.
constexpr double title_top_limit = ymargin - 10;

// The first memo marked as title in registry order, or null when the chart has none.
std::shared_ptr<MemoText> title_memo(const AppContext &ctx)
{
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        auto memo = std::dynamic_pointer_cast<MemoText>(entry.obj);
        if (memo && memo->is_title)
            return memo;
    }
    return nullptr;
}

// The extent of every box's rectangle on the sheet; empty without boxes.
QRectF boxes_extent(AppContext &ctx)
{
    QRectF extent;
    for (const KinboxEntry &entry : ctx.doc.kinboxlist) {
        if (!dynamic_cast<const Kinbox *>(entry.obj.get()))
            continue;
        const QList<double> c = ctx.canvas->coords(entry.cid);
        if (c.size() != 4)
            continue;
        const QRectF box(QPointF(c[0], c[1]), QPointF(c[2], c[3]));
        // A null rectangle stands for "no box yet", so the first box is taken as it is and the
        // sheet's origin never enters the union.
        extent = extent.isNull() ? box : extent.united(box);
    }
    return extent;
}

// Puts the drawn memo centred above the boxes, its top no higher than the
// sheet's edge.
void place(AppContext &ctx, MemoText &memo, const QRectF &boxes)
{
    const QList<double> drawn = ctx.canvas->bbox(tags::memo_of(memo.absid));
    if (drawn.size() != 4)
        return;
    // With boxes from x 100 to 500 and their top at 200, a memo drawn 120 × 20 at (0, 0) gets its
    // target at (240, 135) and moves by just that much.
    const QRectF target = title_place(boxes, drawn[2] - drawn[0], drawn[3] - drawn[1]);
    const double dx = target.center().x() - (drawn[0] + drawn[2]) / 2;
    // A target above the sheet, say at -15, is raised to 0; the title then stands closer to the
    // boxes than `title_gap`.
    const double dy = std::max(0.0, target.top()) - drawn[1];
    memo.move_by(dx, dy);
    memo.setcoords();
}

// Whether a title of that height has room above the boxes; when it has
// not, the user may move the chart down one row first.
void make_room(AppContext &ctx, QRectF &boxes, double height)
{
    // Only the top matters here, hence the width of 0.
    if (title_place(boxes, 0, height).top() >= title_top_limit)
        return;
    if (!ctx.dialogs->askyesno(QStringLiteral("表題"),
                               QStringLiteral("図の上に表題を置く余白がありません。\n"
                                              "図全体を１行下へ移動しますか？")))
        return;
    // The rectangle was measured before the move and must follow it, or the title would be placed
    // one row too high.
    if (move_all_by(ctx, 0, yttl))
        boxes.translate(0, yttl);
}

int line_height(int size)
{
    return size * constants::dpi / constants::ppi;
}

} // namespace

QString propose_title(const Registry &kinboxlist)
{
    static const QRegularExpression markers(QStringLiteral("＃＃|##"));
    for (const KinboxEntry &entry : kinboxlist) {
        const auto *box = dynamic_cast<const Kinbox *>(entry.obj.get());
        if (!box || !box->zoku.contains(QStringLiteral("被相続人")))
            continue;
        QStringList lines;
        for (const QString &line : QString(box->name).remove(markers).split(QChar('\n'))) {
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        // A box whose name is blank without its markers is passed over, and the search goes on to
        // the next one.
        if (lines.isEmpty())
            continue;
        return QStringLiteral("被相続人 ") + lines.join(QChar(0x3000)) +
               QStringLiteral(" 相続関係説明図");
    }
    return QStringLiteral("相続関係説明図");
}

QRectF title_place(const QRectF &boxes, double width, double height)
{
    return QRectF(boxes.center().x() - width / 2, boxes.top() - title_gap - height, width, height);
}

void set_title(AppContext &ctx)
{
    QRectF boxes = boxes_extent(ctx);
    if (boxes.isNull()) {
        ctx.dialogs->showinfo(QStringLiteral("メッセージ"),
                              QStringLiteral("表題を置くBoxがありません。"));
        return;
    }
    const std::shared_ptr<MemoText> present = title_memo(ctx);
    TitleDialog dialog(ctx, ctx.dialogs->owner(),
                       present ? present->memo : propose_title(ctx.doc.kinboxlist));
    if (ctx.dialogs->run(dialog) != QDialog::Accepted || !dialog.result)
        return;
    const QString text = *dialog.result;
    // An emptied text deletes the present title; without one there is nothing to do.
    if (text.isEmpty()) {
        if (present)
            present->delete_recorded();
        return;
    }
    const int size = present ? present->memo_size : MemoText::title_size;
    // The height is reckoned from the number of lines, since the new text is not drawn yet.
    make_room(ctx, boxes, line_height(size) * (text.count(QChar('\n')) + 1));

    if (present) {
        // Taken after `make_room`, so that undoing the title's change leaves a chart move to its
        // own undo step.
        const Value before = present->snapshot();
        present->is_tate = false;
        present->set_text(text);
        present->memo_show();
        place(ctx, *present, boxes);
        // Confirming the same text at the same place pushes no undo step.
        if (present->snapshot() != before)
            push_undo(ctx, undocode::CHG, undocode::MEMO, before);
        return;
    }
    // Drawn at the origin just to be measured. It is registered and recorded after `place`, so the
    // undo step holds its final position.
    const std::shared_ptr<MemoText> memo = MemoText::create_title(ctx, 0, 0, text);
    place(ctx, *memo, boxes);
    ctx.doc.kinboxlist.append(memo, 0);
    push_undo(ctx, undocode::ADD, undocode::MEMO, memo->snapshot());
}

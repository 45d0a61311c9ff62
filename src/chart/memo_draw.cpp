/*
 * Turns a memo's text into canvas items and moves or recolours them together through the memo's
 * own tag. Both layouts start from `coords`; setcoords refreshes it from the canvas before a
 * redraw, since move_by shifts the items without touching it.
 */
#include "canvas/canvas.h"
#include "canvas/shared_values.h"
#include "chart/kinbox_values.h"
#include "chart/memo_text.h"
#include "state/app_context.h"
#include "state/tags.h"

#include <QRegularExpression>

int MemoText::fh() const
{
    return memo_size * constants::dpi / constants::ppi;
}

void MemoText::setcoords()
{
    // The first item created is the lowest of the memo's items. A memo not
    // drawn keeps its stored anchor.
    const QList<double> now = ctx_.canvas->coords(tags::memo_of(absid));
    if (displayed && now.size() == 2)
        coords = now;
}

void MemoText::create_item(double ix, double iy, const QString &text, ItemOptions &look)
{
    look.text = text;
    ctx_.canvas->create_text(ix, iy, look);
}

void MemoText::memo_show(bool loadjob)
{
    // The anchor is read before the items are deleted; the other order would lose a move made
    // since the last reading.
    if (!loadjob && displayed) {
        setcoords();
        ctx_.canvas->delete_(tags::memo_of(absid));
    }
    double ix = coords.value(0);
    double iy = coords.value(1);
    const int h = fh();
    ItemOptions look{.fill = memo_color,
                     .font = memofont,
                     .anchor = is_tate ? QStringLiteral("n") : QStringLiteral("nw"),
                     .tags = QStringList{tags::kinbox, tags::memo, tags::memo_of(absid)}};
    if (is_tate) {
        for (const QString &column : to_text_list(tatememo)) {
            iy = coords.value(1);
            // Every cell makes an item, an empty one included.
            for (QStringView cell : QStringView(column).tokenize(u'\n')) {
                create_item(ix, iy, shared_text(cell), look);
                iy += h;
            }
            // Columns run from right to left with one unit between them: with h = 20 and a start
            // at 300 they stand at 300, 279 and 258.
            ix -= h + 1;
        }
    } else {
        // The markers are left out of the drawing only; `memo` keeps them for the next edit.
        static const QRegularExpression markers(QStringLiteral("＃＃|##"));
        for (const QString &line : memo.split(QChar('\n'))) {
            create_item(ix, iy, QString(line).remove(markers), look);
            iy += h;
        }
    }
    // The new items lack the box tag, so a linked memo gets it again after each drawing.
    if (linked())
        ctx_.canvas->addtag(tags::boxmemo(*boxid), tags::memo_of(absid));
    displayed = true;
}

void MemoText::redraw()
{
    memo_show(true);
    set_tag_bind();
}

void MemoText::move_by(double dx, double dy)
{
    ctx_.canvas->move(tags::memo_of(absid), dx, dy);
}

void MemoText::fill(const QString &colour)
{
    ctx_.canvas->itemconfigure(tags::memo_of(absid), {.fill = colour});
}

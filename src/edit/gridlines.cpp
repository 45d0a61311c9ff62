/*
 * Draws the dashed grid and makes the leading edge of each row and column clickable. `gridlines`
 * walks the sheet, alternating a `ULGridline` at the leading edge with a plain line at the
 * trailing one. A clickable line acts on press in the insert and remove modes, and on release it
 * may open a menu. Either way it stores its position in `ctx.rc_coord` before calling a handler
 * that is told only "row" or "column". All lines share one tag, by which they are deleted
 * together.
 */
#include "edit/gridlines.h"

#include "canvas/canvas.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/tags.h"

namespace
{

const QString grid_colour = QStringLiteral("dark gray");
const QList<int> grid_dash{3, 5};

ItemOptions grid_options(QStringList itemtags)
{
    ItemOptions options;
    options.fill = grid_colour;
    options.dash = grid_dash;
    options.tags = std::move(itemtags);
    return options;
}

void plain_line(Canvas &canvas, double x0, double y0, double x1, double y1)
{
    canvas.create_line({x0, y0, x1, y1}, grid_options({tags::gridline}));
}

} // namespace

ULGridline::ULGridline(AppContext &ctx, QString type, int coord)
    : type(std::move(type)), coord(coord), ctx_(ctx)
{
}

void ULGridline::create(AppContext &ctx, const QString &type, int coord)
{
    // Owned by a `shared_ptr` from the start, as `shared_from_this` in `set_tag_bind` requires.
    // The private constructor rules out `make_shared`.
    std::shared_ptr<ULGridline> line(new ULGridline(ctx, type, coord));
    line->mkgridline();
    // Binding needs the `gid` that `mkgridline` sets.
    line->set_tag_bind();
}

void ULGridline::mkgridline()
{
    ItemOptions options = grid_options({tags::gridline, tags::upleft, type});
    // The line thickens and changes colour under the pointer, which sets it apart from the plain
    // lines.
    options.activewidth = 3;
    options.activefill = QStringLiteral("dark blue");
    // A row edge runs across the full width at y = `coord`, a column edge down the full height at
    // x = `coord`.
    if (type == tags::upper)
        gid = ctx_.canvas->create_line({0.0, double(coord), double(ctx_.doc.xmax()), double(coord)},
                                       options);
    else
        gid = ctx_.canvas->create_line({double(coord), 0.0, double(coord), double(ctx_.doc.ymax())},
                                       options);
}

void ULGridline::set_tag_bind()
{
    // The bindings hold the line object: it lives as long as they do.
    auto self = shared_from_this();
    ctx_.canvas->bind(gid, CanvasPattern::press(1),
                      [self](const CanvasEvent &event) { self->rc_ins_rmv(event); });
    ctx_.canvas->bind(gid, CanvasPattern::release(1),
                      [self](const CanvasEvent &event) { self->gridlineclick(event); });
}

void ULGridline::rc_ins_rmv(const CanvasEvent &)
{
    // `press_action` decides from the current state what the press means; whatever is not an
    // insertion or removal is ignored here.
    const PressDoes does = press_action(ctx_, PressOn::gridline);
    if (does != PressDoes::insert_rowcol && does != PressDoes::remove_rowcol)
        return;
    ctx_.rc_coord = coord;
    const QString rc = type == tags::upper ? QStringLiteral("row") : QStringLiteral("column");
    const auto &command =
        does == PressDoes::insert_rowcol ? ctx_.commands.onercins : ctx_.commands.onercrmv;
    if (command)
        command(rc);
}

void ULGridline::gridlineclick(const CanvasEvent &event)
{
    if (!gridline_menu_opens(ctx_))
        return;
    ctx_.rc_coord = coord;
    if (ctx_.post_menu.rc_pop_menu)
        ctx_.post_menu.rc_pop_menu(type == tags::upper ? QStringLiteral("row")
                                                       : QStringLiteral("column"),
                                   QPoint(event.x_root, event.y_root));
}

void gridlines(AppContext &ctx)
{
    // For example, with margin 10, size 40, space 20 and a height of 100, clickable lines fall at
    // 10 and 70 and a plain one at 50; 110 ends the loop. The limit is tested after both steps, so
    // no line is drawn at or beyond the sheet's edge.
    for (int y = ymargin;;) {
        if (y >= ctx.doc.ymax())
            break;
        ULGridline::create(ctx, tags::upper, y);
        y += ysize;
        if (y >= ctx.doc.ymax())
            break;
        plain_line(*ctx.canvas, 0, y, ctx.doc.xmax(), y);
        y += yspace;
    }
    for (int x = xmargin;;) {
        if (x >= ctx.doc.xmax())
            break;
        ULGridline::create(ctx, tags::left, x);
        x += xsize;
        if (x >= ctx.doc.xmax())
            break;
        plain_line(*ctx.canvas, x, 0, x, ctx.doc.ymax());
        x += xspace;
    }
}

void del_gridlines(AppContext &ctx)
{
    ctx.canvas->delete_(tags::gridline);
}

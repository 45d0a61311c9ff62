/*
 * Draws a connection line as one canvas item and keeps its attributes, item and undo records in
 * step. Style lives in the attributes, while a move goes to the canvas first and setcoords reads
 * the points back before a snapshot. create draws, takes an absolute id and binds; redraw makes a
 * new item for a registered line and enters its id in the registry. Handlers hang on the item id,
 * so each new item needs set_tag_bind again. Presses go through press_action, and the menu opens
 * only if item_menus_open allows it.
 */
#include "chart/setsuzoku.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox_values.h"
#include "chart/line_picking.h"
#include "chart/line_style_dialog.h"
#include "chart/press_dispatch.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/platform_input.h"
#include "state/registry.h"
#include "state/tags.h"
#include "state/user_settings.h"

namespace
{

// A press of the first button on a line: grabs a segment, deletes the line
// or picks it as a line end, as press_action() answers.
void press_line(const AppContext &ctx, Setsuzoku &line, const CanvasEvent &event)
{
    switch (press_action(ctx, PressOn::line)) {
    case PressDoes::grab:
        line.linepressed(event);
        break;
    case PressDoes::remove:
        line.delline(event);
        break;
    case PressDoes::pick_line_end:
        line.lineclick(event);
        break;
    default:
        break;
    }
}

} // namespace

std::shared_ptr<Setsuzoku> Setsuzoku::create(AppContext &ctx, const QString &twoof,
                                             const Route &route)
{
    // Built before it binds its handlers, so that they can hold it weakly.
    std::shared_ptr<Setsuzoku> line(new Setsuzoku(ctx));
    Setsuzoku &l = *line;
    l.twoof = twoof;
    l.linecoords = route;
    l.line_color = constants::defcolor;
    // A marriage line starts 2 wide; the width the user sets later stays,
    // also through every later drawing.
    if (l.is_fuhu()) {
        l.line_width = 2;
        // The user's setting decides only how a new marriage line starts; other kinds begin single
        // and 1 wide.
        l.double_line = setting_on(ctx.kinboxdic, settingkeys::fuhu_double_line);
    }
    l.mkline();
    l.absid = ctx.doc.getabsid();
    l.set_tag_bind();
    return line;
}

Setsuzoku::Setsuzoku(AppContext &ctx) : ChartObject(kinds::line), ctx_(ctx) {}

ItemOptions Setsuzoku::decoration() const
{
    // Both options are given even when off, as 0, so that line_iconfig also clears a decoration
    // that was switched off.
    return {.double_gap = double_line ? double_line_gap : 0,
            .slashes = divorce_mark ? divorce_slashes : 0};
}

void Setsuzoku::mkline()
{
    ItemOptions options = decoration();
    options.fill = line_color;
    options.width = double(line_width);
    options.activewidth = double(line_width + 1);
    options.tags = QStringList{tags::kinbox, tags::line};
    lineid = ctx_.canvas->create_line(linecoords, options);
}

void Setsuzoku::line_iconfig()
{
    ItemOptions options = decoration();
    options.fill = line_color;
    options.width = double(line_width);
    options.activewidth = double(line_width + 1);
    options.dash = dash_ptrn;
    ctx_.canvas->itemconfigure(lineid, options);
}

void Setsuzoku::redraw()
{
    mkline();
    // mkline passes no dash pattern; this call adds it to the new item.
    line_iconfig();
    kinbox_idx(ctx_, absid); // an unregistered line is fatal
    ctx_.doc.kinboxlist.set_cid(absid, lineid);
    set_tag_bind();
}

void Setsuzoku::delete_item()
{
    Canvas &canvas = *ctx_.canvas;
    // The same four patterns as in set_tag_bind; a binding added there must be released here too,
    // before the item goes.
    canvas.unbind(lineid, CanvasPattern::press(1));
    canvas.unbind(lineid, CanvasPattern::b1_motion());
    canvas.unbind(lineid, CanvasPattern::release(1));
    canvas.unbind(lineid, CanvasPattern::release(context_button(ctx_.cursys)));
    canvas.delete_(lineid);
}

void Setsuzoku::setcoords()
{
    const QList<double> points = ctx_.canvas->coords(lineid);
    // An item that gives no points leaves the last known route in place.
    if (!points.isEmpty())
        linecoords = points;
}

Value Setsuzoku::snapshot()
{
    setcoords();
    return to_state();
}

void Setsuzoku::move_by(double dx, double dy)
{
    ctx_.canvas->move(lineid, dx, dy);
}

void Setsuzoku::set_tag_bind()
{
    Canvas &canvas = *ctx_.canvas;
    // Weak, so that the handlers on the canvas do not keep the line alive. shared_from_this needs
    // a shared owner, so this cannot run in the constructor.
    const std::weak_ptr<Setsuzoku> weak = std::static_pointer_cast<Setsuzoku>(shared_from_this());
    auto run = [weak](void (Setsuzoku::*handler)(const CanvasEvent &)) {
        return [weak, handler](const CanvasEvent &event) {
            // Holding the line keeps it alive while a handler deletes it.
            if (const std::shared_ptr<Setsuzoku> line = weak.lock())
                ((*line).*handler)(event);
        };
    };
    canvas.bind(lineid, CanvasPattern::press(1), [&ctx = ctx_, weak](const CanvasEvent &event) {
        // Holding the line keeps it alive while the press deletes it.
        if (const std::shared_ptr<Setsuzoku> line = weak.lock())
            press_line(ctx, *line, event);
    });
    canvas.bind(lineid, CanvasPattern::b1_motion(), run(&Setsuzoku::linedrag));
    canvas.bind(lineid, CanvasPattern::release(1), run(&Setsuzoku::b1release));
    canvas.bind(lineid, CanvasPattern::release(context_button(ctx_.cursys)),
                run(&Setsuzoku::popup));
}

void Setsuzoku::popup(const CanvasEvent &event)
{
    if (!item_menus_open(ctx_))
        return;
    if (ctx_.post_menu.line_pop_menu)
        ctx_.post_menu.line_pop_menu(shared_from_this(), QPoint(event.x_root, event.y_root));
}

void Setsuzoku::line_style()
{
    // Marks the line while its dialog is open. Cancelling puts line_color back; after OK
    // line_iconfig overwrites the mark.
    ctx_.canvas->itemconfigure(lineid, {.fill = constants::now_style_color});
    // Only a marriage line is offered the double line and the divorce mark.
    Setsuzoku_Style_dialog dialog(
        ctx_.dialogs->owner(), QStringLiteral("接続ラインスタイル編集"), ctx_,
        LineStyle{dash_ptrn, line_width, line_color, double_line, divorce_mark}, is_fuhu());
    ctx_.dialogs->run(dialog);
    if (!dialog.result) {
        ctx_.canvas->itemconfigure(lineid, {.fill = line_color});
        return;
    }
    // Taken before the attributes change, so that undo gets the old style. setcoords reads only
    // points, so the marking colour does not enter line_color.
    Value before = snapshot();
    dash_ptrn = dialog.result->dash;
    line_width = dialog.result->width;
    line_color = dialog.result->color;
    // Any other kind keeps both values as they were, whatever the dialog returns.
    if (is_fuhu()) {
        double_line = dialog.result->double_line;
        divorce_mark = dialog.result->divorce_mark;
    }
    line_iconfig();
    push_undo(ctx_, undocode::CHG, undocode::LINE, std::move(before));
}

void Setsuzoku::addlineid(int lid)
{
    lineids.append(lid);
}

void Setsuzoku::dellineid(int lid)
{
    // Takes out one occurrence at most; an id that is not listed changes nothing.
    lineids.removeOne(lid);
}

void Setsuzoku::addboxid(int aid)
{
    // delline_sub later goes through these ids to strike this line from the lists of its ends.
    frtoids.append(aid);
}

void Setsuzoku::lineclick(const CanvasEvent &event)
{
    pick_fuhuline(ctx_, *this, event);
}

/*
 * Answers questions about presses, drags and menus from the mode, boxmemo_flg and the number of
 * ends in line_target. The functions only read the context, so acting on the answer is left to the
 * caller. A combination without a case of its own ends as PressDoes::nothing.
 */
#include "chart/press_dispatch.h"

#include "state/app_context.h"

PressDoes press_action(const AppContext &ctx, PressOn target)
{
    switch (ctx.mode) {
    case Mode::Nor:
        if (target == PressOn::box)
            return ctx.boxmemo_flg ? PressDoes::link_memo : PressDoes::grab;
        if (target == PressOn::line || target == PressOn::memo)
            return PressDoes::grab;
        break;
    case Mode::Del:
        if (target == PressOn::box || target == PressOn::line || target == PressOn::memo)
            return PressDoes::remove;
        break;
    case Mode::Lin:
        // With no or one end in line_target the press picks; with two it does nothing, so a third
        // end is not taken here.
        if ((target == PressOn::box || target == PressOn::line) && ctx.line_target.size() < 2)
            return PressDoes::pick_line_end;
        break;
    case Mode::Box:
        if (target == PressOn::sheet)
            return PressDoes::add_box;
        break;
    case Mode::Tex:
        if (target == PressOn::sheet)
            return PressDoes::add_memo;
        break;
    case Mode::RcIns:
        if (target == PressOn::gridline)
            return PressDoes::insert_rowcol;
        break;
    case Mode::RcRmv:
        if (target == PressOn::gridline)
            return PressDoes::remove_rowcol;
        break;
    }
    return PressDoes::nothing;
}

bool drags(const AppContext &ctx)
{
    return ctx.mode == modes::Nor;
}

bool double_click_edits_memo(const AppContext &ctx)
{
    return ctx.mode != modes::Tex;
}

bool item_menus_open(const AppContext &ctx)
{
    return !line_waits_for_second_end(ctx) && !ctx.boxmemo_flg;
}

bool gridline_menu_opens(const AppContext &ctx)
{
    return ctx.mode == modes::Nor;
}

bool line_waits_for_second_end(const AppContext &ctx)
{
    // Exactly one: with 0 picks no line has been begun, with 2 both ends are there.
    return ctx.mode == modes::Lin && ctx.line_target.size() == 1;
}

bool memo_links_offered(const AppContext &ctx)
{
    return ctx.mode == modes::Nor;
}

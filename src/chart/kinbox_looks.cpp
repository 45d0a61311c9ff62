#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/kinbox.h"
#include "chart/kinbox_looks_dialog.h"
#include "chart/kinbox_values.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

void Kinbox::get_result(const Value &result)
{
    auto text_style = [&result](std::size_t group, int &size, int &bold, int &italic,
                                QString &color) {
        const Value &g = result[group];
        size = int(g[0].to_int());
        bold = int(g[1].to_int());
        italic = int(g[2].to_int());
        color = g[3].as_text();
    };
    text_style(0, size_zoku, zoku_bold, zoku_italic, zoku_color);
    text_style(1, size_name, name_bold, name_italic, name_color);
    text_style(2, size_birth, birth_bold, birth_italic, birth_color);
    text_style(3, size_die, die_bold, die_italic, die_color);
    text_style(4, size_addr, addr_bold, addr_italic, addr_color);
    const Value &outline = result[5];
    dashptn = to_int_list(outline[0]);
    outlinewidth = int(outline[1].to_int());
    outline_color = outline[2].as_text();
    bg_color = outline[3].as_text();
    const Value &diag = result[6];
    diagline = int(diag[0].to_int());
    diagwidth = int(diag[1].to_int());
    diagptrn = to_int_list(diag[2]);
    diagcolor = diag[3].as_text();
}

std::optional<Value> Kinbox::looks_conf()
{
    ctx_.canvas->itemconfigure(kuid, {.fill = ctx_.now_style_color});
    auto text_style = [](int size, int bold, int italic) { return ValueList{size, bold, italic}; };
    ctx_.sizelist = ValueList{text_style(size_zoku, zoku_bold, zoku_italic),
                              text_style(size_name, name_bold, name_italic),
                              text_style(size_birth, birth_bold, birth_italic),
                              text_style(size_die, die_bold, die_italic),
                              text_style(size_addr, addr_bold, addr_italic)};
    ctx_.outline_style_list = ValueList{to_value(dashptn), outlinewidth};
    ctx_.colorlist = ValueList{zoku_color, name_color,    birth_color, die_color,
                               addr_color, outline_color, bg_color};
    ctx_.diag_list = ValueList{diagline, diagwidth, to_value(diagptrn), diagcolor};

    KinboxLooks_dialog dialog(ctx_.view, QStringLiteral("ボックス表示設定"), ctx_);
    ctx_.dialogs->run(dialog);
    if (dialog.result.size() == 0) {
        ctx_.canvas->itemconfigure(kuid, {.fill = bg_color});
        return std::nullopt;
    }
    Value before = ctx_.doc.undo_flg ? Value() : snapshot();
    get_result(dialog.result);
    show_chg_style();
    return before;
}

void Kinbox::set_style()
{
    get_result(ctx_.boxlookslist);
    show_chg_style();
}

void Kinbox::replace_paste(int opt)
{
    if (opt == AppContext::with_style || opt == AppContext::no_style)
        from_buf_without_style();
    if (opt == AppContext::with_style || opt == AppContext::only_style)
        from_buf_style();
    show_chg_style();
}

/*
 * Builds a person box, fills it from the default looks, the copy buffer or the attribute dialog,
 * and keeps its lists of linked lines and memos. create runs construct, which ends in kinbox_edit,
 * and a later edit goes through kinbox_edit as well. The style fields are the source of the looks,
 * and the fonts are derived from them.
 */
#include "chart/kinbox.h"

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "chart/id_order.h"
#include "chart/kinbox_dialog.h"
#include "chart/kinbox_values.h"
#include "state/app_context.h"
#include "state/dialog_service.h"
#include "state/registry.h"

std::shared_ptr<Kinbox> Kinbox::create(AppContext &ctx, const QList<double> &zahyo, int paste)
{
    // Built before it runs its construction, so that its handlers can hold
    // it weakly from the moment they are bound.
    std::shared_ptr<Kinbox> box(new Kinbox(ctx));
    box->construct(zahyo, paste);
    return box;
}

Kinbox::Kinbox(AppContext &ctx) : ChartObject(kinds::box), ctx_(ctx) {}

void Kinbox::construct(const QList<double> &zahyo, int paste)
{
    kukei = zahyo;
    // The default looks come first, so that a paste of texts alone keeps them and a paste with
    // looks replaces them.
    take_style(BoxStyle::from_record(ctx_.doc.default_box_styles));
    if (paste == constants::with_style || paste == constants::no_style)
        from_buf_without_style();
    if (paste == constants::with_style || paste == constants::only_style)
        from_buf_style();
    // The fonts copy the size, bold and italic fields, so they are made only after the last
    // take_style.
    set_font_size_style();
    mkkukei();
    if (!ctx_.doc.undo_flg)
        absid = ctx_.doc.getabsid();
    show_diagline();
    set_tag_bind();
    // The returned record is dropped: a new box is recorded whole by its creator, as new_kinbox
    // does with ADD.
    kinbox_edit(paste);
}

void Kinbox::from_buf_without_style()
{
    const Value &texts = ctx_.copy_buf[0];
    zoku = texts[0].as_text();
    name = texts[1].as_text();
    birth = texts[2].as_text();
    die = texts[3].as_text();
    addr = texts[4].as_text();
    const Value &forms = ctx_.copy_buf[1];
    tate_zoku = forms[0].as_text();
    tate_name = forms[1];
    tate_birth = forms[2].as_text();
    tate_die = forms[3].as_text();
    tate_addr = forms[4];
}

void Kinbox::from_buf_style()
{
    // The copy buffer holds the texts, their vertical forms, then the box
    // style record of the copied box.
    ValueList record;
    // Buffer entries 2 to 9 become record groups 0 to 7, so the outline group, index 5 of the
    // record, comes from copy_buf[7].
    for (std::size_t group = 2; group < 10; ++group)
        record.push_back(ctx_.copy_buf[group]);
    take_style(BoxStyle::from_record(Value(std::move(record))));
}

CanvasFont Kinbox::set_font_sub(int size, int bold, int italic) const
{
    return CanvasFont{ctx_.tatefont, size, bold != 0, italic != 0};
}

void Kinbox::set_font_size_style()
{
    zokufont = set_font_sub(size_zoku, zoku_bold, zoku_italic);
    namefont = set_font_sub(size_name, name_bold, name_italic);
    birthfont = set_font_sub(size_birth, birth_bold, birth_italic);
    diefont = set_font_sub(size_die, die_bold, die_italic);
    addrfont = set_font_sub(size_addr, addr_bold, addr_italic);
}

std::optional<UndoRecord> Kinbox::kinbox_edit(int paste)
{
    setcoords();
    std::optional<UndoRecord> record;
    if (paste == 0) {
        const PersonTexts present{zoku, name, birth, die, addr};
        Kinbox_dialog dialog(ctx_.dialogs->owner(), QStringLiteral("相続人属性の編集"), ctx_,
                             present);
        ctx_.dialogs->run(dialog);
        // Cancel leaves before a text is taken or show_kinbox runs; new_kinbox reads edit_cancel
        // to discard the box.
        if (!dialog.result) {
            edit_cancel = true;
            return std::nullopt;
        }
        const KinboxDialogResult &result = *dialog.result;
        // The dialog may have converted the dates on OK, so a birth of 10 that comes back as 十
        // counts as a change even if nobody typed.
        if (result.texts != present) {
            edit_cancel = false;
            // The snapshot has to precede the assignments below, or the record would hold the new
            // texts instead of the old ones.
            record = UndoRecord{
                .did = undocode::CHG, .target = undocode::BOX, .instadmp = snapshot(), .step = {}};
            zoku = result.texts.zoku;
            name = result.texts.name;
            birth = result.texts.birth;
            die = result.texts.die;
            addr = result.texts.addr;
            tate_zoku = result.tate_zoku;
            tate_name = to_value(result.tate_name);
            tate_birth = result.tate_birth;
            tate_die = result.tate_die;
            tate_addr = to_value(result.tate_addr);
        }
    }
    show_kinbox();
    return record;
}

void Kinbox::addlineid(int lid)
{
    // The id goes last without a look at the others, so the list stays in id order only if `lid`
    // is larger than those in it.
    lineids.append(lid);
}

void Kinbox::dellineid(int lid)
{
    lineids.removeOne(lid);
}

void Kinbox::addmemoid(int mid)
{
    insert_in_id_order(memoids, mid);
}

void Kinbox::delmemoid(int mid)
{
    memoids.removeAll(mid);
}

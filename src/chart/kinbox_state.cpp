#include "chart/font_value.h"
#include "chart/kinbox.h"
#include "chart/kinbox_values.h"

namespace
{

// The attributes that only a drag sets, besides the feedback rectangle's id
// `skuid`.
const std::pair<QString, double Kinbox::*> drag_numbers[] = {
    {"x", &Kinbox::x},     {"y", &Kinbox::y},       {"evx", &Kinbox::evx},
    {"evy", &Kinbox::evy}, {"xmov", &Kinbox::xmov}, {"ymov", &Kinbox::ymov}};

} // namespace

void Kinbox::touch(const QString &attribute)
{
    if (!touched_.contains(attribute))
        touched_.append(attribute);
}

Value Kinbox::snapshot()
{
    setcoords();
    return to_state();
}

Value Kinbox::to_state() const
{
    ValueDict s;
    auto set = [&s](const char *key, Value value) { s.set(Value(key), std::move(value)); };
    set("type", type);
    set("absid", absid);
    set("kukei", to_value(kukei));
    set("skukei", to_value(skukei));
    set("lineids", to_value(lineids));
    set("memoids", to_value(memoids));
    set("edit_cancel", edit_cancel);
    set("zoku", zoku);
    set("name", name);
    set("birth", birth);
    set("die", die);
    set("addr", addr);
    set("tate_zoku", tate_zoku);
    set("tate_name", tate_name);
    set("tate_birth", tate_birth);
    set("tate_die", tate_die);
    set("tate_addr", tate_addr);
    set("size_zoku", size_zoku);
    set("zoku_bold", zoku_bold);
    set("zoku_italic", zoku_italic);
    set("size_name", size_name);
    set("name_bold", name_bold);
    set("name_italic", name_italic);
    set("size_birth", size_birth);
    set("birth_bold", birth_bold);
    set("birth_italic", birth_italic);
    set("size_die", size_die);
    set("die_bold", die_bold);
    set("die_italic", die_italic);
    set("size_addr", size_addr);
    set("addr_bold", addr_bold);
    set("addr_italic", addr_italic);
    set("dashptn", to_value(dashptn));
    set("outlinewidth", outlinewidth);
    set("zoku_color", zoku_color);
    set("name_color", name_color);
    set("birth_color", birth_color);
    set("die_color", die_color);
    set("addr_color", addr_color);
    set("outline_color", outline_color);
    set("bg_color", bg_color);
    set("diagline", diagline);
    set("diagwidth", diagwidth);
    set("diagptrn", to_value(diagptrn));
    set("diagcolor", diagcolor);
    set("zokufont", font_value(zokufont));
    set("namefont", font_value(namefont));
    set("birthfont", font_value(birthfont));
    set("diefont", font_value(diefont));
    set("addrfont", font_value(addrfont));
    set("kuid", kuid);
    for (const QString &attribute : touched_) {
        if (attribute == QLatin1String("skuid"))
            s.set(Value(attribute), skuid);
        for (const auto &[key, member] : drag_numbers) {
            if (attribute == key)
                s.set(Value(attribute), this->*member);
        }
    }
    return Value::object("Kinbox", std::move(s));
}

std::shared_ptr<Kinbox> Kinbox::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<Kinbox> box(new Kinbox(ctx));
    Kinbox &b = *box;
    const ValueDict &s = state.state();
    auto num = [&s](const char *key) { return int(s.get(key).to_int()); };
    auto text = [&s](const char *key) { return s.get(key).as_text(); };
    b.absid = num("absid");
    b.kukei = to_double_list(s.get("kukei"));
    b.skukei = to_double_list(s.get("skukei"));
    b.lineids = to_int_list(s.get("lineids"));
    b.memoids = to_int_list(s.get("memoids"));
    b.edit_cancel = s.get("edit_cancel").to_bool();
    b.zoku = text("zoku");
    b.name = text("name");
    b.birth = text("birth");
    b.die = text("die");
    b.addr = text("addr");
    b.tate_zoku = text("tate_zoku");
    b.tate_name = s.get("tate_name").is_list() ? s.get("tate_name") : Value(text("tate_name"));
    b.tate_birth = text("tate_birth");
    b.tate_die = text("tate_die");
    b.tate_addr = s.get("tate_addr").is_list() ? s.get("tate_addr") : Value(text("tate_addr"));
    b.size_zoku = num("size_zoku");
    b.zoku_bold = num("zoku_bold");
    b.zoku_italic = num("zoku_italic");
    b.size_name = num("size_name");
    b.name_bold = num("name_bold");
    b.name_italic = num("name_italic");
    b.size_birth = num("size_birth");
    b.birth_bold = num("birth_bold");
    b.birth_italic = num("birth_italic");
    b.size_die = num("size_die");
    b.die_bold = num("die_bold");
    b.die_italic = num("die_italic");
    b.size_addr = num("size_addr");
    b.addr_bold = num("addr_bold");
    b.addr_italic = num("addr_italic");
    b.dashptn = to_int_list(s.get("dashptn"));
    b.outlinewidth = num("outlinewidth");
    b.zoku_color = text("zoku_color");
    b.name_color = text("name_color");
    b.birth_color = text("birth_color");
    b.die_color = text("die_color");
    b.addr_color = text("addr_color");
    b.outline_color = text("outline_color");
    b.bg_color = text("bg_color");
    b.diagline = num("diagline");
    b.diagwidth = num("diagwidth");
    b.diagptrn = to_int_list(s.get("diagptrn"));
    b.diagcolor = text("diagcolor");
    b.zokufont = font_from(s.get("zokufont"));
    b.namefont = font_from(s.get("namefont"));
    b.birthfont = font_from(s.get("birthfont"));
    b.diefont = font_from(s.get("diefont"));
    b.addrfont = font_from(s.get("addrfont"));
    b.kuid = num("kuid");
    for (const ValueDict::Entry &entry : s) {
        const QString key = entry.key.as_text();
        if (key == QLatin1String("skuid")) {
            b.touch(key);
            b.skuid = int(entry.value.to_int());
        }
        for (const auto &[attribute, member] : drag_numbers) {
            if (key == attribute) {
                b.touch(key);
                b.*member = entry.value.to_double();
            }
        }
    }
    return box;
}

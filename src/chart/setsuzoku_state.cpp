#include "chart/kinbox_values.h"
#include "chart/setsuzoku.h"

namespace
{

// The drag attributes that hold one number each.
const std::pair<QString, double Setsuzoku::*> drag_numbers[] = {
    {"x", &Setsuzoku::x}, {"y", &Setsuzoku::y}, {"evx", &Setsuzoku::evx}, {"evy", &Setsuzoku::evy}};

} // namespace

void Setsuzoku::touch(const QString &attribute)
{
    if (!touched_.contains(attribute))
        touched_.append(attribute);
}

Value Setsuzoku::to_state() const
{
    ValueDict s;
    auto set = [&s](const char *key, Value value) { s.set(Value(key), std::move(value)); };
    set("type", type);
    set("absid", absid);
    set("twoof", twoof);
    set("frtoids", to_value(frtoids));
    set("lineids", to_value(lineids));
    set("linecoords", to_value(linecoords));
    set("drag_flg", drag_flg);
    set("dash_ptrn", to_value(dash_ptrn));
    set("line_width", line_width);
    set("line_color", line_color);
    set("lineid", lineid);
    if (double_line)
        set("double_line", true);
    if (divorce_mark)
        set("divorce_mark", true);
    for (const QString &attribute : touched_) {
        if (attribute == QLatin1String("keep"))
            s.set(Value(attribute), to_value(keep));
        // A press that grabbed nothing leaves no segment to name.
        if (attribute == QLatin1String("movtarget") && movtarget)
            s.set(Value(attribute), Value::tuple({movtarget->axis, movtarget->index}));
        for (const auto &[key, member] : drag_numbers) {
            if (attribute == key)
                s.set(Value(attribute), this->*member);
        }
    }
    return Value::object("Setsuzoku", std::move(s));
}

std::shared_ptr<Setsuzoku> Setsuzoku::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<Setsuzoku> line(new Setsuzoku(ctx));
    Setsuzoku &l = *line;
    const ValueDict &s = state.state();
    l.absid = int(s.get("absid").to_int());
    l.twoof = s.get("twoof").as_text();
    l.frtoids = to_int_list(s.get("frtoids"));
    l.lineids = to_int_list(s.get("lineids"));
    l.linecoords = to_double_list(s.get("linecoords"));
    l.drag_flg = s.get("drag_flg").to_bool();
    l.dash_ptrn = to_int_list(s.get("dash_ptrn"));
    l.line_width = int(s.get("line_width").to_int());
    l.line_color = s.get("line_color").as_text();
    l.lineid = int(s.get("lineid").to_int());
    l.double_line = s.get("double_line").to_bool();
    l.divorce_mark = s.get("divorce_mark").to_bool();
    for (const ValueDict::Entry &entry : s) {
        const QString key = entry.key.as_text();
        if (key == QLatin1String("keep")) {
            l.touch(key);
            l.keep = to_double_list(entry.value);
        } else if (key == QLatin1String("movtarget")) {
            l.touch(key);
            l.movtarget = Movtarget{entry.value[0].as_text(), int(entry.value[1].to_int())};
        }
        for (const auto &[attribute, member] : drag_numbers) {
            if (key == attribute) {
                l.touch(key);
                l.*member = entry.value.to_double();
            }
        }
    }
    return line;
}

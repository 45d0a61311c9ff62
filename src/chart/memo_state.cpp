#include "chart/font_value.h"
#include "chart/kinbox_values.h"
#include "chart/memo_text.h"
#include "io/object_stream.h"

namespace
{

// Attributes that earlier versions of this program set while dragging a
// memo; they are kept as read and written back.
const char *const older_drag_attributes[] = {"evx", "evy", "xmov", "ymov"};

} // namespace

Value MemoText::snapshot()
{
    setcoords();
    return state(false);
}

Value MemoText::to_state() const
{
    return state(true);
}

Value MemoText::state(bool with_keep) const
{
    ValueDict s;
    auto set = [&s](const char *key, Value value) { s.set(Value(key), std::move(value)); };
    set("type", type);
    set("coords", to_value(coords));
    set("empty", empty);
    set("displayed", displayed);
    set("drag_flg", drag_flg);
    set("absid", absid);
    set("is_tate", is_tate);
    set("memo", memo);
    set("tatememo", tatememo);
    set("memo_size", memo_size);
    set("memo_bold", memo_bold);
    set("memo_italic", memo_italic);
    set("memofont", font_value(memofont));
    set("memo_color", memo_color);
    set("boxid", boxid ? Value(*boxid) : Value());
    if (is_title)
        set("is_title", true);
    if (pressed_once_) {
        if (with_keep && !keep.is_none())
            set("keep", Value::bytes(write_object_stream(keep)));
        set("x", x);
        set("y", y);
    }
    for (const ValueDict::Entry &entry : older_drag_)
        s.set(entry.key, entry.value);
    return Value::object("MemoText", std::move(s));
}

std::shared_ptr<MemoText> MemoText::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<MemoText> memo(new MemoText(ctx));
    MemoText &m = *memo;
    const ValueDict &s = state.state();
    auto num = [&s](const char *key) { return int(s.get(key).to_int()); };
    m.coords = to_double_list(s.get("coords"));
    m.empty = s.get("empty").to_bool();
    m.displayed = s.get("displayed").to_bool();
    m.drag_flg = s.get("drag_flg").to_bool();
    m.absid = num("absid");
    m.is_tate = s.get("is_tate").to_bool();
    m.memo = s.get("memo").as_text();
    m.tatememo = s.get("tatememo").is_list() ? s.get("tatememo") : Value(QString());
    m.memo_size = num("memo_size");
    m.memo_bold = num("memo_bold");
    m.memo_italic = num("memo_italic");
    m.memofont = font_from(s.get("memofont"));
    m.memo_color = s.get("memo_color").as_text();
    // States of earlier versions have no link: a free memo.
    if (const Value &boxid = s.get("boxid"); boxid.is_int())
        m.boxid = int(boxid.to_int());
    m.is_title = s.get("is_title").to_bool();
    // A snapshot carries the press position without `keep`.
    if (s.contains("x") && s.contains("y")) {
        m.pressed_once_ = true;
        m.x = s.get("x").to_double();
        m.y = s.get("y").to_double();
    }
    if (const Value *keep = s.find("keep")) {
        // A `keep` that cannot be read back only served the last drag's undo.
        if (const ReadResult read = read_object_stream(keep->to_bytes()); read.ok())
            m.keep = read.value;
    }
    for (const char *key : older_drag_attributes) {
        if (const Value *value = s.find(key))
            m.older_drag_.set(Value(key), *value);
    }
    return memo;
}

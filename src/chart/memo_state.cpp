/*
 * Converts a memo to and from the value used by undo snapshots and chart files. One schema, built
 * from the attribute list, names the fields for both directions, so writing and reading cannot
 * drift apart. Both kinds of state come from the same function and differ in `keep` alone.
 */
#include "chart/memo_text.h"
#include "chart/state_schema.h"
#include "io/object_stream.h"

// `keep`, the snapshot taken at the press, is stored as an object stream.
// One that cannot be read back only served the last drag's undo.
template <> StateField<MemoText> state_field<MemoText, &MemoText::keep>()
{
    return {[](const MemoText &m) { return Value::bytes(write_object_stream(m.keep)); },
            [](MemoText &m, const Value &v) {
                if (const ReadResult read = read_object_stream(v.to_bytes()); read.ok())
                    m.keep = read.value;
            }};
}

namespace
{

const StateSchema<MemoText> &schema()
{
    // Each list entry expands to a field of the member with that name, so an entry needs a
    // matching member in MemoText.
    static const StateSchema<MemoText> fields(memotext_class(), {
#define CHART_ATTRIBUTE(name, kind, missing) state_field<MemoText, &MemoText::name>(),
#include "io/memotext_attributes.inc"
#undef CHART_ATTRIBUTE
                                                                });
    return fields;
}

} // namespace

Value MemoText::snapshot()
{
    // An item may have moved since `coords` was last read, so the anchor is refreshed before it is
    // written.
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
    schema().write_construction(*this, s);
    schema().write_flags(*this, s);
    // A memo that was not pressed writes no press attributes, which lets from_state tell the two
    // cases apart by `x` and `y`.
    if (pressed_once_) {
        if (with_keep && !keep.is_none())
            schema().write(*this, s, u"keep");
        schema().write(*this, s, u"x");
        schema().write(*this, s, u"y");
    }
    // Attributes that were absent when read stay absent when written.
    for (const char16_t *older : {u"evx", u"evy", u"xmov", u"ymov"}) {
        if (!schema().get(*this, older).is_none())
            schema().write(*this, s, older);
    }
    return Value::object("MemoText", std::move(s));
}

std::shared_ptr<MemoText> MemoText::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<MemoText> memo(new MemoText(ctx));
    const ValueDict &s = state.state();
    schema().read_construction(*memo, s);
    for (const ValueDict::Entry &entry : s) {
        // A key the schema does not list as optional gives a negative position and is passed over
        // here; construction attributes were read above.
        if (const int position = schema().optional_position(entry.key); position >= 0)
            schema().read_at(*memo, std::size_t(position), entry.value);
    }
    // A snapshot carries the press position without `keep`.
    memo->pressed_once_ = s.contains("x") && s.contains("y");
    return memo;
}

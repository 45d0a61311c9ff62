/*
 * Turns a line object into a stored state and back, using one schema that binds the attribute
 * table to the members. to_state writes the attributes every line holds, then the flags that are
 * set, then those named in touched_. from_state fills touched_ again from the stored keys, so a
 * line that is read and written back keeps the order of its drag attributes.
 */
#include "chart/setsuzoku.h"
#include "chart/state_schema.h"

// The grabbed segment as the tuple (axis, index).
template <> struct StateValue<std::optional<Movtarget>> {
    static Value write(const std::optional<Movtarget> &v)
    {
        return v ? Value::tuple({v->axis, v->index}) : Value();
    }
    static void read(const Value &v, std::optional<Movtarget> &member)
    {
        member = Movtarget{v[0].as_text(), int(v[1].to_int())};
    }
};

namespace
{

const StateSchema<Setsuzoku> &schema()
{
    // The macro makes one field for each table row, in table order, which the schema relies on
    // since it pairs fields and attributes by position.
    static const StateSchema<Setsuzoku> fields(setsuzoku_class(), {
#define CHART_ATTRIBUTE(name, kind, missing) state_field<Setsuzoku, &Setsuzoku::name>(),
#include "io/setsuzoku_attributes.inc"
#undef CHART_ATTRIBUTE
                                                                  });
    return fields;
}

} // namespace

// Keeps the first position of a name on repeated calls. The name must be an optional attribute of
// the table, as to_state looks it up there.
void Setsuzoku::touch(const QString &attribute)
{
    if (!touched_.contains(attribute))
        touched_.append(attribute);
}

Value Setsuzoku::to_state() const
{
    ValueDict s;
    schema().write_construction(*this, s);
    schema().write_flags(*this, s);
    // The attributes a drag sets, in the order it first set them. A press
    // that grabbed nothing leaves no segment to name.
    for (const QString &attribute : touched_) {
        if (attribute != QLatin1String("movtarget") || movtarget)
            schema().write(*this, s, attribute);
    }
    return Value::object("Setsuzoku", std::move(s));
}

std::shared_ptr<Setsuzoku> Setsuzoku::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<Setsuzoku> line(new Setsuzoku(ctx));
    const ValueDict &s = state.state();
    schema().read_construction(*line, s);
    for (const ValueDict::Entry &entry : s) {
        const int position = schema().optional_position(entry.key);
        // Negative for attributes read_construction has already taken, and for keys the table
        // lacks.
        if (position < 0)
            continue;
        // Flags stay out of touched_ because write_flags decides from their value whether to store
        // them.
        if (!schema().is_flag(std::size_t(position)))
            line->touch(entry.key.as_text());
        schema().read_at(*line, std::size_t(position), entry.value);
    }
    return line;
}

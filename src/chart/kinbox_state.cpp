/*
 * Writes a box to a keyed record and rebuilds one from it, both through a single schema.
 * Construction values go into each record, while the attributes a drag sets are written only once
 * touch() has noted them. Loading notes them again, so a rebuilt box writes them out as well.
 */
#include "chart/kinbox.h"
#include "chart/state_schema.h"

namespace
{

const StateSchema<Kinbox> &schema()
{
    // Built on the first call and shared from then on; the macro uses just the name of each listed
    // attribute.
    static const StateSchema<Kinbox> fields(kinbox_class(), {
#define CHART_ATTRIBUTE(name, kind, missing) state_field<Kinbox, &Kinbox::name>(),
#include "io/kinbox_attributes.inc"
#undef CHART_ATTRIBUTE
                                                            });
    return fields;
}

} // namespace

void Kinbox::touch(const QString &attribute)
{
    // Keeps the first-set order without repeats: touching a, b, a leaves [a, b].
    if (!touched_.contains(attribute))
        touched_.append(attribute);
}

Value Kinbox::snapshot()
{
    // Must come before the write: to_state() is const and records the fields as they stand.
    setcoords();
    return to_state();
}

Value Kinbox::to_state() const
{
    ValueDict s;
    schema().write_construction(*this, s);
    // The attributes a drag sets, in the order it first set them.
    for (const QString &attribute : touched_)
        schema().write(*this, s, attribute);
    return Value::object("Kinbox", std::move(s));
}

std::shared_ptr<Kinbox> Kinbox::from_state(AppContext &ctx, const Value &state)
{
    std::shared_ptr<Kinbox> box(new Kinbox(ctx));
    const ValueDict &s = state.state();
    schema().read_construction(*box, s);
    for (const ValueDict::Entry &entry : s) {
        // Position 0 is a valid find, so only a negative one marks a key that is not optional.
        if (const int position = schema().optional_position(entry.key); position >= 0) {
            box->touch(entry.key.as_text());
            schema().read_at(*box, std::size_t(position), entry.value);
        }
    }
    return box;
}

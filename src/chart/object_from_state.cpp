/*
 * Compares the state's class name with each known kind in turn and passes the whole state to the
 * matching class's from_state to build the object.
 */
#include "chart/object_from_state.h"

#include "chart/kinbox.h"
#include "chart/memo_text.h"
#include "chart/setsuzoku.h"

std::shared_ptr<ChartObject> object_from_state(AppContext &ctx, const Value &state)
{
    if (state.is_object_of("Kinbox"))
        return Kinbox::from_state(ctx, state);
    if (state.is_object_of("Setsuzoku"))
        return Setsuzoku::from_state(ctx, state);
    if (state.is_object_of("MemoText"))
        return MemoText::from_state(ctx, state);
    return nullptr;
}

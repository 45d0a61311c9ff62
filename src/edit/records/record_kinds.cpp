/*
 * Holds one list of record kinds and expands it twice, first into declarations of the registration
 * functions and then into calls of them. The calls run in list order when register_records is
 * given the table to fill. Since both expansions come from the same list, a kind cannot be
 * declared here and then left uncalled.
 */
#include "edit/records/record_kinds.h"

#include "state/undo.h"

// Every kind of undo record is a type in a file of its own in this folder,
// which defines the registration named here: a new kind is its file and one
// line in this list.
#define KINBOX_RECORD_KINDS(KIND)                                                                  \
    KIND(add)                                                                                      \
    KIND(chg)                                                                                      \
    KIND(mov_box)                                                                                  \
    KIND(mov_line)                                                                                 \
    KIND(mov_memo)                                                                                 \
    KIND(del_box)                                                                                  \
    KIND(del_line)                                                                                 \
    KIND(del_memo)                                                                                 \
    KIND(boxin)                                                                                    \
    KIND(boxout)                                                                                   \
    KIND(movall)                                                                                   \
    KIND(rowcol_ins)                                                                               \
    KIND(rowcol_rmv)                                                                               \
    KIND(chgsheetsize)                                                                             \
    KIND(chgdspfont)                                                                               \
    KIND(chgboxdef)                                                                                \
    KIND(chgstyleall)

// KIND(mov_box) becomes "void register_mov_box(RecordKinds &kinds);". The name in the list must
// match the function's suffix exactly: a name without a definition fails at link time, while a
// definition missing from the list still builds but is not registered here.
#define KINBOX_DECLARE_KIND(name) void register_##name(RecordKinds &kinds);
KINBOX_RECORD_KINDS(KINBOX_DECLARE_KIND)

void register_records(RecordKinds &kinds)
{
// The expansion uses the parameter by its name, kinds, so renaming that parameter means changing
// this macro too.
#define KINBOX_REGISTER_KIND(name) register_##name(kinds);
    KINBOX_RECORD_KINDS(KINBOX_REGISTER_KIND)
}

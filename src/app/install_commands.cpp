/*
 * Fills the command table by passing one context to each feature's installer, then registers the
 * record kinds with the document. The context must outlive the commands, because the line, looks
 * and memo installers store lambdas that refer to it.
 */
#include "app/install_commands.h"

#include "app/box_commands.h"
#include "app/file_commands.h"
#include "app/font_commands.h"
#include "app/line_commands.h"
#include "app/looks_commands.h"
#include "app/memo_commands.h"
#include "app/output_commands.h"
#include "app/sheetops_commands.h"
#include "app/shell_commands.h"
#include "edit/records/record_kinds.h"
#include "state/app_context.h"

void install_commands(AppContext &ctx)
{
    install_shell_commands(ctx);
    install_box_commands(ctx);
    install_line_commands(ctx);
    install_memo_commands(ctx);
    install_font_commands(ctx);
    install_sheetops_commands(ctx);
    install_looks_commands(ctx);
    install_file_commands(ctx);
    install_output_commands(ctx);
    register_records(ctx.doc.record_kinds());
}

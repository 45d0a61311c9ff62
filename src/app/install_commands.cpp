#include "app/install_commands.h"

#include "app/box_commands.h"
#include "app/font_commands.h"
#include "app/output_commands.h"
#include "app/sheetops_commands.h"
#include "app/shell_commands.h"

void install_commands(AppContext &ctx)
{
    install_shell_commands(ctx);
    install_box_commands(ctx);
    install_font_commands(ctx);
    install_sheetops_commands(ctx);
    install_output_commands(ctx);
}

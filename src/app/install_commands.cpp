#include "app/install_commands.h"

#include "app/box_commands.h"
#include "app/file_commands.h"
#include "app/shell_commands.h"

void install_commands(AppContext &ctx)
{
    install_shell_commands(ctx);
    install_box_commands(ctx);
    install_file_commands(ctx);
}

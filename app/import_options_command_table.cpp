#include "app/import_options_command_table.h"

#include "exchange/xer/xer_code_pages.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterImportOptionsCommands(CommandTarget& target, ApplicationContext& context) {
  target.OnCommand(kXerImportOptionsCommand, [&context](int) { RunXerCodePageOptions(context); });
}

}  // namespace quel

/*
 * Binds three import option commands to their functions; the context is held by reference and must
 * outlive the target, and the two mapping commands share one function whose extra true selects the
 * server mappings.
 */
#include "app/import_options_command_table.h"

#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/xer/xer_code_pages.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterImportOptionsCommands(CommandTarget& target, ApplicationContext& context) {
  target.OnCommand(kXerImportOptionsCommand, [&context](int) { RunXerCodePageOptions(context); });
  target.OnCommand(kEditMspMappingsCommand, [&context](int) { EditMspDefaultMappings(context); });
  target.OnCommand(kEditMspServerMappingsCommand, [&context](int) { EditMspDefaultMappings(context, true); });
}

}  // namespace quel

/*
 * Builds the module's title and version text from the header's constants and shows them in an
 * information box captioned with the title.
 */
#include "modules/schedule_interchange/cefact_version.h"

#include "modules/common/module_message.h"

namespace quel::cefact {

std::string GetTitle() { return std::string(kModuleTitle); }

std::string VersionText() {
  return "Varendel Risk Analysis " + GetTitle() + " module " + std::string(kModuleVersion) + ".\r\n\r\n";
}

void DisplayVersionInfo() { ShowModuleMessage(kModuleTitle, VersionText(), PromptButtons::Ok, PromptIcon::Information); }

}  // namespace quel::cefact

/*
 * Reads the add-in's settings from its ini file, shows its version text and keeps its entry in the
 * host's add-in list. The three registry functions build the same key through AddinListKey under
 * the current user, so what RegisterAddin writes is what the two queries look at.
 */
#include "companions/msp_addin/addin_settings.h"

#include "companions/common/companion_ini.h"
#include "companions/common/registry_access.h"
#include "companions/msp_addin/addin_commands.h"
#include "companions/msp_addin/addin_messages.h"
#include "core/program_version.h"
#include "core/prompt.h"

namespace quel {

namespace {

std::string AddinListKey() {
  std::string key = kHostAddinsKey;
  key += '\\';
  key.append(kAddinProgId);
  return key;
}

}  // namespace

void LoadAddinSettings(AddinSettings& settings, const std::filesystem::path& addinFolder, IPrompt& prompt) {
  const std::filesystem::path ini = addinFolder / "Quellarion.ini";
  const std::string workingKey = ReadIni("RegPath", "WorkingKey", ini, "");
  if (workingKey.empty()) {
    ShowAddinMessage(prompt, "No working key in 'Quellarion.ini' file.", PromptIcon::Warning);
    // Without a working key the profile key keeps its earlier value, and the data folder is not
    // checked, so the user sees one warning at most.
    return;
  }
  settings.profileKey = "SOFTWARE\\Quellarion Software\\" + workingKey;
  // The folder name is only tested, not stored; when it is missing the user is warned, but the
  // profile key set above stays in force.
  if (ReadIni("ApplicationDataFolder", "FolderName", ini, "").empty())
    ShowAddinMessage(prompt, "No application path in 'Quellarion.ini' file.", PromptIcon::Warning);
}

std::string AboutText(int year) {
  return "Version " + std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
         std::to_string(kProgramVersionBuild) + "\r\n\r\nCopyright Quellarion Software " + std::to_string(year);
}

void ShowAbout(IPrompt& prompt, int year) { ShowAddinMessage(prompt, AboutText(year), PromptIcon::None); }

bool RegisterAddin() {
  const std::string key = AddinListKey();
  const RegistryRoot user = RegistryRoot::CurrentUser;
  // The writes stop at the first that fails, and values already written remain. LoadBehavior comes
  // last, and it is the value both queries below rely on.
  return SetRegValue(user, key, "FriendlyName", kRegSz, std::string(kAddinTitle)) &&
         SetRegValue(user, key, "Description", kRegSz, std::string("Office Add-In Project Template")) &&
         SetRegValue(user, key, "LoadBehavior", kRegDword, 3LL);
}

bool AddinLoadsAtStart() {
  // The value is compared as text, and nothing but "003" counts as loading at start.
  return GetRegValue(RegistryRoot::CurrentUser, AddinListKey(), "LoadBehavior", "") == "003";
}

bool AddinListed() {
  // Any LoadBehavior text counts here, so an add-in can be listed while AddinLoadsAtStart gives
  // false.
  return !GetRegValue(RegistryRoot::CurrentUser, AddinListKey(), "LoadBehavior", "").empty();
}

}  // namespace quel

/*
 * Runs the whole job in one call: the bridge is created, the logon model lists the databases
 * through it, the caller's handler shows the logon, and after Connect the field lists are rebuilt.
 * A step that fails shows its message and ends the run; a logon that is cancelled, or has no
 * handler, ends it silently.
 */
#include "exchange/enterprise/dialogs/settings_synchronisation.h"

#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/enterprise/dialogs/field_synchronisation.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {

bool SynchroniseDefaultMappings(const SettingsSynchronisationRun& run) {
  Profile& profile = *run.context.GetProfile();
  std::optional<BridgeClient> bridge;
  try {
    bridge = CreateVantryBridge(std::string(kDefaultProfileName), {});
  } catch (const BridgeError&) {
    bridge.reset();
  }
  if (!bridge) {
    ShowDocumentMessage(run.context, LoadResString(kStrVantryComponentMissing));
    return false;
  }
  const std::string url;
  VantryLoginModel login(profile, url);
  if (!login.Start([&bridge](const std::string& at) { return bridge->ListDatabases(at); })) {
    ShowDocumentMessage(run.context, login.ErrorMessage());
    return false;
  }
  if (!run.login || !run.login(login)) return false;
  try {
    bridge->Connect(login.DatabaseId(), login.UserName(), login.Password(), false,
                    profile.GetProfileInt(kVantrySection, "JavaAPIBatchSize", 1024));
  } catch (const BridgeError& error) {
    // The result code passes through 32 bits first, so a negative one is not sign-extended where
    // unsigned long has 64 bits: -2147467259 becomes 2147500037.
    ShowDocumentMessage(run.context,
                        Format(LoadResString(kStrVantryBridgeCallFailed),
                               Format(LoadResString(kStrVantryLoginFailed), url, login.UserName()),
                               static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)),
                               ResultCodeMeaning(error.hresult), error.source, error.description));
    return false;
  }
  int files = 0;
  const FieldSynchronisationResult result = SynchronizeEnterpriseFields(
      profile, *bridge, login.DatabaseName(),
      {{}, [&](std::string_view prefix) {
         // The counter rises with each name, so files with the same prefix stay apart: "x" gives
         // x1.xml, and asked again x2.xml.
         return run.workingFolder / (std::string(prefix) + std::to_string(++files) + ".xml");
       }});
  // The rebuilding is over by now, so a failed Disconnect does not change the outcome.
  try {
    bridge->Disconnect();
  } catch (const BridgeError&) {
  }
  // The messages of a failed run are shown too, hence the loop before the test of result.failed.
  for (const std::string& message : result.messages) ShowDocumentMessage(run.context, message);
  if (result.failed) return false;
  ShowDocumentMessage(run.context, LoadResString(kStrVantrySynchronizationComplete), PromptButtons::Ok,
                      PromptIcon::Information);
  return true;
}

}  // namespace quel::enterprise

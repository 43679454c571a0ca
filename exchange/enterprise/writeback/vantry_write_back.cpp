/*
 * Runs the write-back command from its first checks to the finished update. UpdateVantryProject
 * stops when there is no profile, when the connection method is SDK, or when the bridge cannot be
 * created or does not answer a version call. WriteVantryResults then takes the kept login or asks
 * for one, connects, lets the user settle the mappings and passes them to RunVantryUpdate, which
 * closes the connection itself. The dialogs are reached through the run's hooks, which are tested
 * before each call.
 */
#include "exchange/enterprise/writeback/vantry_write_back.h"

#include <cstdint>
#include <cstdlib>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_session.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/import/bridge_busy_question.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/enterprise/writeback/kept_vantry_connection.h"
#include "exchange/enterprise/writeback/vantry_update_run.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/profile/profile.h"

namespace quel::enterprise {
namespace {

constexpr unsigned int kBridgeMissing = 9038;
constexpr unsigned int kBridgeNotRegistered = 9039;
constexpr int kVersionFull = 2;

// 9043 with the context and the failed call's code, its meaning, source and
// description.
void ShowUpdateBridgeError(ApplicationContext& context, const BridgeError& error, const std::string& what) {
  // The code is narrowed to 32 unsigned bits first: where long has 64 bits, a negative code such
  // as 0x80010108 would otherwise be widened to 0xFFFFFFFF80010108.
  ShowDocumentMessage(context, Format(LoadResString(kStrVantryBridgeCallFailed), what,
                                      static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)),
                                      ResultCodeMeaning(error.hresult), error.source, error.description));
}

// Logs on when the plan keeps no connection, and keeps the new one in the
// plan; false when cancelled or failed.
bool LogOnForWriteBack(VantryWriteBackRun& run, BridgeClient& bridge, Profile& profile,
                       PlanEnterpriseConnection& kept) {
  // A user or a password alone is enough to go on without a dialog, the reverse of the test by
  // which KeepVantryConnection drops an entry.
  if (!kept.user.empty() || !kept.password.empty()) return true;
  ApplicationContext& context = run.plan.Context();
  const std::string server = profile.GetProfileString(kVantrySection, "JavaServerName", "");
  std::string url;
  // Without a server name the URL stays empty and the connection is marked as not remote further
  // down.
  if (!server.empty()) {
    const std::string port = profile.GetProfileString(kVantrySection, "JavaPortNumber", "");
    const int mode = profile.GetProfileInt(kVantrySection, "JavaAPIMode", 1);
    try {
      // A port that is empty or not a number becomes 0 through atoi.
      url = bridge.GetRMIURL(mode, server, std::atoi(port.c_str()));
    } catch (const BridgeError& error) {
      ShowUpdateBridgeError(context, error, Format("Method CVantryJLink::GetRMIURL(%s,%s) Failed", server, port));
      return false;
    }
  }
  VantryLoginModel login(profile, url);
  if (!login.Start([&bridge](const std::string& address) { return bridge.ListDatabases(address); })) {
    ShowDocumentMessage(context, login.ErrorMessage());
    return false;
  }
  // A missing login hook counts as a cancelled dialog; nothing has been kept in the plan at this
  // point.
  if (!run.hooks.login || !run.hooks.login(login)) return false;
  kept.user = login.UserName();
  kept.password = login.Password();
  kept.databaseId = login.DatabaseId();
  kept.databaseName = login.DatabaseName();
  kept.udfSection = UdfSectionOf(kept.databaseName);
  kept.url = url;
  kept.remote = !server.empty();
  kept.batchSize = profile.GetProfileInt(kVantrySection, "JavaAPIBatchSize", 1024);
  // The plan gets a masked copy of its own, while the caller goes on with this plain one and has
  // to wipe it.
  KeepVantryConnection(run.plan, kept);
  return true;
}

void WriteVantryResults(VantryWriteBackRun& run, BridgeClient& bridge) {
  CBrenmoDoc& plan = run.plan;
  ApplicationContext& context = plan.Context();
  // Relies on UpdateVantryProject having returned already when there is no profile.
  Profile& profile = *context.GetProfile();
  const int batchSize = VantryUpdateBatchSize(profile.GetProfileInt(kVantrySection, "JavaAPIUpdateBatchSize", 256));
  PlanEnterpriseConnection connection = KeptVantryConnection(plan);
  // The copy's password goes once the command no longer needs it.
  struct WipeOnExit {
    PlanEnterpriseConnection& connection;
    // Runs on every way out of the function. The guard holds a reference and is set up before the
    // logon, so a password typed in there is wiped as well as one the plan had kept.
    ~WipeOnExit() { WipeConnectionPassword(connection); }
  } wipe{connection};
  // A call that outlasts the installation's patience asks whether to wait.
  const BridgeClient::PendingCallScope watch(bridge, BridgeBusyQuestion(context));
  if (!LogOnForWriteBack(run, bridge, profile, connection)) return;
  try {
    bridge.Connect(connection.databaseId, connection.user, connection.password, connection.remote,
                   connection.batchSize);
  } catch (const BridgeError& error) {
    ShowUpdateBridgeError(context, error, Format(LoadResString(kStrVantryLoginFailed), connection.url, connection.user));
    return;
  }
  PlanFileValues& values = plan.GetFileCompanion().values;
  VantryMappingsModel mappings(profile, connection.databaseName, values.textListA, values.textListB,
                               values.carried.vantry5 != 0, plan);
  const int answer = run.hooks.mappings ? run.hooks.mappings(mappings) : 2;
  // For the two ways out that come before the update. Once RunVantryUpdate has been called it must
  // not be used, as that disconnects on its own.
  const auto disconnect = [&bridge] {
    try {
      bridge.Disconnect();
    } catch (const BridgeError&) {
      // Nothing was written in this session.
    }
  };
  // There are three outcomes: kVantryUpdateNow stores the mappings and runs the update, 1 only
  // stores them, and anything else leaves the plan's lists as they were.
  if (answer != kVantryUpdateNow && answer != 1) {
    disconnect();
    return;
  }
  // Stored before the update starts, so the plan has the chosen mappings even when the update
  // fails.
  values.textListA = mappings.TaskMappings();
  values.textListB = mappings.ProjectMappings();
  if (answer != kVantryUpdateNow) {
    disconnect();
    return;
  }
  // Shared ownership lets the progress hook hold on to the log after this function has returned.
  auto log = std::make_shared<MallorProgressLog>();
  // With 2 task mappings, 50 tasks and 4 project mappings this gives 2 * 50 + 3 + 4 = 107.
  const int maximum =
      static_cast<int>(mappings.TaskMappings().size()) * plan.GetTaskCount() + 3 +
      static_cast<int>(mappings.ProjectMappings().size());
  if (run.hooks.showProgress) run.hooks.showProgress(log, maximum);
  // The values are matched to VantryUpdateRequest by position, so their order has to follow its
  // members. The returned end is not used; the log tells the user how the update went.
  RunVantryUpdate({plan, bridge, *log, profile, connection.databaseName, mappings.TaskMappings(),
                   mappings.ProjectMappings(), batchSize, profile.GetProfileInt(kVantrySection, "CodePage", 0)});
  // Called however the update ended, but not when the command stopped before it.
  if (run.hooks.finished) run.hooks.finished();
}

}  // namespace

void UpdateVantryProject(VantryWriteBackRun& run) {
  // Stays in force until the function returns, and so through the dialogs and the whole update.
  const PlanSessionHold hold(run.plan.GetSession());
  ApplicationContext& context = run.plan.Context();
  Profile* profile = context.GetProfile();
  if (profile == nullptr) return;
  // The setting is compared in upper case, so "sdk" is recognised too.
  if (MakeUpper(profile->GetProfileString(kVantrySection, "ConnectionMethod", "")) == "SDK") {
    ShowDocumentMessage(context, LoadResString(kStrVantrySdkCannotUpdate));
    return;
  }
  std::optional<BridgeClient> bridge;
  try {
    bridge.emplace(BridgeClient::Create());
  } catch (const BridgeError& error) {
    ShowUpdateBridgeError(context, error, LoadResString(kBridgeMissing));
    return;
  }
  if (!bridge) {
    ShowDocumentMessage(context, LoadResString(kBridgeNotRegistered));
    return;
  }
  try {
    std::string version;
    // The version itself is not used; the call shows that the bridge answers before the user is
    // asked to log in.
    bridge->Call(&IVantryJLinkInterface::GetVersionNumber, kVersionFull, &version);
  } catch (const BridgeError& error) {
    ShowUpdateBridgeError(context,
                          error,
                          "Method CVantryJLink::GetVersionNumber(evtFull) Failed\n\nUpdating the Varendel database "
                          "requires a working connection, to test this please try and open a project from the "
                          "Varendel database.");
    return;
  }
  WriteVantryResults(run, *bridge);
}

}  // namespace quel::enterprise

/*
 * Connects the two Project Server commands to the application. Opening a project gathers the
 * services that the import needs and runs it through PlanImporter::RunImport; editing the logon
 * calls the logon function directly. The handlers keep a reference to the application, which must
 * therefore outlive them.
 */
#include "app/projectserver/project_server_commands.h"

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_importer.h"
#include "exchange/framework/import.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "exchange/ui/exchange_dialogs.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/widgets/progress_window.h"

namespace quel {

void RegisterProjectServerCommands(CBrenmoApp& app, CommandTarget& target) {
  // The importer is fetched when the command runs, not at registration; without one the command
  // does nothing.
  target.OnCommand(kOpenServerProjectCommand, [&app](int) {
    PlanImporter* importer = app.Importer();
    if (importer == nullptr) return;
    app.m_bStartedEmpty = false;
    MspServerImportServices services;
    services.registry = &ProcessClassRegistry();
    services.modulesFolder = app.m_strProgramFolder / "Modules";
    services.sessions = &app.ServerSessions();
    services.makeProgressWindow = [&app] { return MakeImportProgressWindow(app.MainFrame()); };
    // The services are a local taken by reference, which holds because RunImport calls the
    // function before it returns.
    importer->RunImport([&services](CImport& run) { return run.ImportMSPServerProject(services); });
  });
  target.OnCommand(kEditServerLogonCommand, [&app](int) {
    MspServerLogon logon;
    RunMspServerLogon(app.Context(), true, logon);
  });
  for (const int command : {kOpenServerProjectCommand, kEditServerLogonCommand})
    target.OnUpdate(command, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
}

}  // namespace quel

/*
 * Routes the open, options and export commands to methods of one outside module class, all through
 * a single helper. The application's two commands use the application's context, while the export
 * uses that of its plan. The handlers hold the application and the plan by reference, so neither
 * may go away while its handler can run.
 */
#include "app/interchange/schedule_interchange_commands.h"

#include "app/brenmo_app.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

namespace {

// The running flag is set through a scope object that lives until the call returns. The main frame
// reads the same flag to choose its busy cursor.
void CallExchange(CBrenmoApp& app, ApplicationContext& context, std::string_view method) {
  const SavedFlagScope running(&app.m_bRunningModuleCommand, true);
  CallModuleMethod(context, app.g_bSuppressModalFlag, kScheduleInterchangeProgId, method);
}

}  // namespace

void RegisterScheduleInterchangeCommands(CBrenmoApp& app, CommandTarget& target) {
  target.OnCommand(kScheduleInterchangeOpenCommand,
                   [&app](int) { CallExchange(app, app.Context(), "ImportCEFACTSchedule"); });
  target.OnCommand(kScheduleInterchangeOptionsCommand, [&app](int) { CallExchange(app, app.Context(), "Options"); });
  for (const int command : {kScheduleInterchangeOpenCommand, kScheduleInterchangeOptionsCommand})
    target.OnUpdate(command, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
}

void AddScheduleInterchangeExportHandler(DocumentCommandHandlers& handlers, CBrenmoApp& app, CBrenmoDoc& plan) {
  handlers.Command("OnExportSchedule",
                   [&app, &plan](int) { CallExchange(app, plan.Context(), "ExportQuellarionSchedule"); });
}

}  // namespace quel

/*
 * Binds a plan's command names to handlers and implements the ones for saving a scenario, running
 * the time analysis and updating from the plan's source. Handlers keep a pointer to the plan, and
 * some also to the register host, so both must outlive the handler table. Update targets are
 * copied or moved into the handlers, and an empty target is skipped. Without a register host,
 * registration stops before the commands that need one.
 */
#include "document/commands/plan_document_commands.h"

#include <string_view>
#include <utility>

#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/document_update_rules.h"
#include "document/commands/import_log_command.h"
#include "document/commands/register_commands.h"
#include "document/commands/register_report_command.h"
#include "document/files/native/plan_file_parts.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"

namespace quel {

// Copies the current start and remaining duration of tasks in use into their saved fields. The
// running check comes first, so a refused command leaves the plan untouched.
void OnSaveScenario(CBrenmoDoc& plan) {
  // A running analysis keeps switched-off tasks' values in these fields.
  if (plan.IsRiskRunning(true)) return;
  WaitCursorScope waitCursor(plan.Context());
  const int count = plan.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    CTask* task = plan.GetTask(t);
    // An ignored task keeps its own duration and nudge in these fields until
    // it is taken back: a scenario must not overwrite them with its zeros.
    if (task == nullptr || task->IgnoreTask) continue;
    task->SavedNudgeDate = task->Start;
    task->SavedRemainingDuration = task->RemainingDuration;
  }
  // Called once after the loop rather than per task; it also runs when no task was copied.
  plan.SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

void OnAnalyse(CBrenmoDoc& plan) {
  plan.RunTimeAnalysis(1, 1);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
}

// When DisableCmdWhileEditing returns false its decision stands and the plan is not asked;
// otherwise the plan decides, given whether time analysis is suspended.
void OnUpdateAnalyse(const CBrenmoDoc& plan, CommandState& cmdUI) {
  if (!DisableCmdWhileEditing(cmdUI, true)) return;
  cmdUI.Enable(plan.IsAnalyseEnabled(plan.Context().IsTimeAnalysisSuspended()));
}

void OnFileUpdate(CBrenmoDoc& plan, const PlanUpdateTargets& targets) {
  const PlanFileValues& sources = plan.GetFileCompanion().values;
  // Does nothing for an empty std::function, which would throw std::bad_function_call if called.
  const auto run = [&plan](const std::function<void(CBrenmoDoc&)>& target) {
    if (target) target(plan);
  };
  // The order is the priority when several sources are set, and at most one target runs. A server
  // address and a file path share msProjectSource, so the server test must come before the plain
  // non-empty test or a server plan would go to the file target. An enterprise id of -1 means
  // none, so 0 still counts as a source.
  if (IsServerProjectSource(sources.msProjectSource))
    run(targets.serverProject);
  else if (!sources.msProjectSource.empty())
    run(targets.projectFile);
  else if (sources.vantryProjectId != -1)
    run(targets.enterpriseProject);
  else if (!sources.olderPlannerSource.empty())
    run(targets.olderPlanner);
}

void AddPlanDocumentCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan,
                                    PlanUpdateTargets updateTargets, IRiskRegisterHost* registerHost) {
  CBrenmoDoc* doc = &plan;
  handlers.Command("OnSaveScenario", [doc](int) { OnSaveScenario(*doc); });
  handlers.Command("OnDoNothing", [](int) {});
  handlers.Command("OnAnalyse", [doc](int) { OnAnalyse(*doc); });
  handlers.Update("OnUpdateAnalyse", [doc](CommandState& s) { OnUpdateAnalyse(*doc, s); });
  // Writing a plan for the older planner is the export module's job.
  handlers.Command("OnExportToOlderPlanner", [](int) {});
  handlers.Command("OnFileSave", [doc](int) { doc->OnFileSave(); });
  handlers.Command("OnFileSaveAs", [doc](int) { doc->OnFileSaveAs(); });
  handlers.Command("OnFileSendMail", [doc](int) { doc->OnSendMail(); });
  // This handler and the project file one copy their target out of updateTargets. They have to be
  // registered before OnFileUpdate, whose capture moves the whole struct away and would leave them
  // empty functions.
  handlers.Command("OnUpdateMallorProject", [doc, target = updateTargets.olderPlanner](int) {
    if (target) target(*doc);
  });
  handlers.Command("OnUpdateMSProject", [doc, target = updateTargets.projectFile](int) {
    if (target) target(*doc);
  });
  handlers.Command("OnFileUpdate", [doc, targets = std::move(updateTargets)](int) { OnFileUpdate(*doc, targets); });
  handlers.Command("ShowImportWarnings", [doc](int) { ShowImportWarnings(*doc); });
  handlers.Command("OnRegisterRiskMatrix", [doc](int) { RunRegisterReport(*doc, kRiskMatrixReport); });
  handlers.Command("OnRegisterRiskScoring", [doc](int) { RunRegisterReport(*doc, kRiskScoringReport); });
  handlers.Command("OnRegisterReportOrganizer", [doc](int) { RunRegisterReport(*doc, kReportOrganizerReport); });
  // Placed ahead of the host check so that the update rules are added with or without a register
  // host.
  AddDocumentUpdateRules(handlers, plan);
  if (registerHost == nullptr) return;
  handlers.Command("ShowRiskRegister", [doc, registerHost](int) { ShowRiskRegister(*doc, *registerHost); });
  handlers.Command("BuildImpactedRiskPlan", [doc, registerHost](int) { BuildImpactedRiskPlan(*doc, *registerHost); });
  const std::pair<std::string_view, std::string_view> events[] = {
      {"OnRegisterQualitativeRisks", "QualRisks"},
      {"OnRegisterQuantitativeRisks", "QuantRisks"},
      {"OnRegisterRiskImpacts", "QuantRiskImpacts"},
      {"OnRegisterRisksAndImpacts", "QuantRiskAndImpacts"}};
  // The init capture gives the handler its own copy of the view, which refers to a literal, so it
  // stays valid after the local array is gone.
  for (const auto& [name, event] : events)
    handlers.Command(name, [doc, registerHost, event = event](int) { RunRegisterEventCommand(*doc, *registerHost, event); });
}

}  // namespace quel

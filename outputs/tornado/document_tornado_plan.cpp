/*
 * Answers the tornado graph's questions about a plan by passing them to document_ and reshaping
 * the replies. The sensitivity state is put together from the document's settings, file values and
 * risk run state, while the graph's own settings travel in and out as one text among the plan's
 * texts. Bookmarking is different: it changes tasks directly and marks the document as modified.
 * No plan values are copied into this class, so an answer reflects the document at the time of the
 * call.
 */
#include "outputs/tornado/document_tornado_plan.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "document/print/plan_page_setups.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "model/plan_texts.h"
#include "platform/profile/initialisation_file.h"
#include "risk/run/monte_carlo_state.h"
#include "outputs/tornado/tornado_settings.h"

namespace quel {
namespace {

constexpr std::string_view kBuiltPlanData = "RR2BUILTPLAN";
// EnsureSensitivityCalculated's modes: the plan's scope, the risk events.
constexpr int kPlanScopeMode = 0;
constexpr int kRiskEventMode = 1;

}  // namespace

DocumentTornadoPlan::DocumentTornadoPlan(CBrenmoDoc& document) : document_(document), services_(document) {}

IPrompt& DocumentTornadoPlan::Prompt() { return document_.Context().Prompt(); }

// The result is a snapshot: the two current flags come from the run state, the rest from stored
// values and settings. Ask again after a recalculation or a change of settings.
TornadoSensitivityState DocumentTornadoPlan::SensitivityState() {
  const PlanRiskSettings& risk = document_.Settings().risk;
  const PlanFileValues& values = document_.GetFileCompanion().values;
  const RiskRunState& state = document_.GetRiskRunState();
  TornadoSensitivityState result;
  result.durationCurrent = state.durationSensitivityComputed;
  result.costCurrent = state.costSensitivityComputed;
  result.durationTarget = values.durationMeasure;
  result.costTarget = values.costMeasure;
  result.durationTaskSet = risk.m_eSensCalcTasksForDur;
  result.durationMeasured = risk.m_eSensCalcRefValue;
  result.costTaskSet = risk.m_nSensitivityAgainstCost;
  result.durationMethod = risk.m_nCrucDurMethod;
  result.costMethod = risk.m_nCrucCostMethod;
  return result;
}

// Any non-zero mark counts as set.
bool DocumentTornadoPlan::SensitivityMark(int task, int mark) { return document_.GetSensitivityMark(task, mark) != 0; }

void DocumentTornadoPlan::MarkSensitivityTasks() { document_.MarkSensitivityTasks(); }

bool DocumentTornadoPlan::EnsureSensitivityCalculated(bool riskEvents) {
  return document_.EnsureSensitivityCalculated(false, riskEvents ? kRiskEventMode : kPlanScopeMode);
}

std::string DocumentTornadoPlan::BuiltPlanValue(std::string_view section, std::string_view key) {
  return document_.GetPlanDataValue(kBuiltPlanData, section, key, "");
}

// Returns -1 when no field has the name, whatever the failed search leaves in id.
int DocumentTornadoPlan::FindTaskTextField(std::string_view name) {
  int id = -1;
  return document_.GetTaskFields().FindUserFieldByName(id, name) ? id : -1;
}

std::string DocumentTornadoPlan::TaskFieldText(const CTask& task, int field) {
  return document_.GetTaskFieldText(field, task);
}

double DocumentTornadoPlan::ParseNumber(std::string_view text) { return document_.TextToDouble(text); }

std::string DocumentTornadoPlan::FormatNumber(double value, int style, int decimals) {
  return document_.FormatNumber(value, style, decimals);
}

std::string DocumentTornadoPlan::StoredSettings() { return document_.GetPlanTexts().GetPlanData(kTornadoPlanData); }

std::filesystem::path DocumentTornadoPlan::DefaultSettingsFile() {
  return TornadoDefaultSettingsFile(document_.Context());
}

void DocumentTornadoPlan::StoreSettings(std::string_view text) {
  document_.GetPlanTexts().SetPlanData(kTornadoPlanData, text);
}

// Takes plan indexes, not task IDs. Indexes out of range and null tasks are skipped. The document
// is marked modified only if a bookmark is new: for tasks 3 and 4 with 3 already bookmarked, only
// 4 changes, and repeating the call changes nothing.
void DocumentTornadoPlan::BookmarkTasks(const std::vector<int>& tasks) {
  bool changed = false;
  for (const int index : tasks) {
    if (index < 0 || index >= document_.GetTaskCount()) continue;
    CTask* task = document_.GetTask(index);
    if (task == nullptr || task->Bookmark) continue;
    task->Bookmark = true;
    changed = true;
  }
  if (changed) document_.SetModifiedFlag();
}

std::filesystem::path TornadoDefaultSettingsFile(const ApplicationContext& context) {
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(context.m_strProgramFolder);
  return std::filesystem::path(GetAppDataFolder(ini, context.m_strProgramFolder, false)) /
         kTornadoDefaultSettingsFileName;
}

CPageSetup* DocumentTornadoPlan::GraphPageSetup() {
  // The cast gives null both for a missing object and for one of another type, so callers must be
  // ready for a null page setup.
  auto* pageSetups = dynamic_cast<PlanPageSetups*>(document_.GetPlanPageSetups());
  return pageSetups != nullptr ? pageSetups->Find(kPageSetupTornado) : nullptr;
}

}  // namespace quel

// The plan document's part around a risk run: preparing the risks and the
// run lists, choosing the tasks of the sensitivity figures, the Schedule
// Sensitivity Index after the run, and the checks of the risk inputs
// before it.
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_parts.h"
#include "document/files/native/plan_file_parts.h"
#include "document/string_ids.h"
#include "risk/correlation/correlation_questions.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/run/checks/prerun_checks.h"
#include "risk/run/run_preparation_ssi.h"

namespace quel {

// Returns 1 when the run may go on and 0 when it may not. The sampling choices are copied from the
// plan's settings into a fresh setup on each call, while the random source and the run lists are
// the document's own.
int CBrenmoDoc::PrepareRiskRun(CRiskCancel* progress) {
  RiskRunSetup setup;
  setup.sampling.useLatinHypercube = parts_->settings_.risk.m_bUseLHS;
  setup.sampling.iterations = parts_->settings_.risk.m_nRiskIterations;
  setup.ignoreCorrelation = parts_->settings_.risk.m_bIgnoreCorrelation;
  PromptCorrelationQuestions questions(context_.Prompt(), parts_->numberFormat_,
                                       [](const CRisk& risk) { return GetOwnerDescription(risk); });
  bool coefficientsStored = false;
  const bool proceed =
      quel::PrepareRiskRun(parts_->risks_, parts_->records_, setup, parts_->riskRandom_, questions, progress, parts_->riskRunLists_, &coefficientsStored);
  // Tested before the outcome is returned, so coefficients stored on the way mark the document as
  // modified even when the run does not proceed.
  if (coefficientsStored) SetModifiedFlag(true);
  return proceed ? 1 : 0;
}

// The scopes come from the risk settings but the two reference tasks from the file companion's
// values. The scopes are copied back afterwards, the reference tasks are not.
void CBrenmoDoc::MarkSensitivityTasks() {
  PlanFileValues& values = GetFileCompanion().values;
  SensitivityScopeSettings scope;
  scope.durationScope = parts_->settings_.risk.m_eSensCalcTasksForDur;
  scope.costScope = parts_->settings_.risk.m_nSensitivityAgainstCost;
  scope.durationReferenceTask = values.durationMeasure;
  scope.costReferenceTask = values.costMeasure;
  quel::MarkSensitivityTasks(parts_->records_, parts_->sensitivityMarks_, scope);
  // A scope that fell back to all tasks stays so in the plan.
  parts_->settings_.risk.m_eSensCalcTasksForDur = scope.durationScope;
  parts_->settings_.risk.m_nSensitivityAgainstCost = scope.costScope;
}

void CBrenmoDoc::MarkAllSensitivityTasks() { quel::MarkAllSensitivityTasks(parts_->records_, parts_->sensitivityMarks_); }

void CBrenmoDoc::MarkLogicalPredecessors(int task, int mark, bool clearFirst) {
  quel::MarkLogicalPredecessors(parts_->records_, parts_->sensitivityMarks_, task, mark, clearFirst);
}

void CBrenmoDoc::MarkLogicalSuccessors(int task, int mark, bool clearFirst) {
  quel::MarkLogicalSuccessors(parts_->records_, parts_->sensitivityMarks_, task, mark, clearFirst);
}

void CBrenmoDoc::MarkChildTasks(int task, int mark, bool clearFirst) {
  quel::MarkChildTasks(parts_->records_, parts_->sensitivityMarks_, task, mark, clearFirst);
}

// Marks are kept in sensitivityMarks_, apart from the task record. An index without a record
// stores nothing and gives null, so the returned pointer also tells the caller whether the mark
// was set.
CTask* CBrenmoDoc::SetSensitivityMark(int task, int mark, int value) {
  CTask* record = parts_->records_.TryGetTask(task);
  if (record != nullptr) parts_->sensitivityMarks_.Set(task, mark, value);
  return record;
}

int CBrenmoDoc::GetSensitivityMark(int task, int mark) const {
  // The index is tested before the marks are read. An invalid task gives 0, which a caller cannot
  // tell from a stored mark of 0.
  return parts_->records_.IsTaskIndex(task) ? parts_->sensitivityMarks_.Get(task, mark) : 0;
}

int CBrenmoDoc::ComputeScheduleSensitivity(CRiskFile& results) {
  return quel::ComputeScheduleSensitivity(parts_->records_, results, GetSubUnitsPerDay()) ? 1 : 0;
}

RiskInputCheckResult CBrenmoDoc::CheckRiskInputs() {
  RiskInputCheckResult result = quel::CheckRiskInputs(parts_->risks_, parts_->records_, parts_->settings_.risk.m_nRiskWarnings);
  // The message does not stop anything by itself. The result is returned either way, so the caller
  // has to look at anyOn to know that no risk is switched on.
  if (!result.anyOn) ShowDocumentMessage(context_, LoadResString(kStrNoUncertainty));
  return result;
}

}  // namespace quel

// The risk inputs and resource assignments of one task read through the
// object model: the mapped custom fields become the task's duration risk,
// duration and cost functions, existence probability and cost
// distribution; the task's assignments and fixed cost become plan
// assignments; branch and correlation texts wait until every task exists.
#include <charconv>
#include <cmath>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {
namespace {

using namespace mspid;

// Codes compared with the assignment's resource type in ImportAssignment. A type that is none of
// the three leaves Actual, Budget and Amount as the resource's defaults gave them.
constexpr long kMspWorkAssignment = 0;
constexpr long kMspMaterialAssignment = 1;
constexpr long kMspCostAssignment = 2;
// Positions 1 to 254 of a task's assignment list are read; reaching position 255 logs a message
// and ends that task's list.
constexpr int kMspMaxAssignmentsPerTask = 254;
// Counted over the whole import, not per task: ImportTasks sets the counter to 0 and
// ImportAssignment raises it.
constexpr int kMspMaxAssignmentCount = 640000;

// A missing task counts as not normal, so the setters that test this first can use GetTask(index)
// afterwards without a null check.
bool IsNormalTask(const CBrenmoDoc& plan, int index) {
  const CTask* task = plan.GetTask(index);
  return task != nullptr && task->TaskType == kTaskNormal;
}

}  // namespace

// Without inserted projects there is nothing to store and the call succeeds. With them, a field of
// 0 or below, or a 0 result from the automation call, counts as failure and leaves the reason in
// m_errorText.
bool CImportMSP_API::StoreUniqueId(Dispatch& task, const std::string& name, std::int32_t uniqueId) {
  if (!m_pFileImport->hasSubProjects) return true;
  const long field = m_pMappings->fields.uniqueId;
  if (field > 0 && m_pAutomation->SetPjFieldNum(task, name, static_cast<int>(field), uniqueId) != 0) return true;
  m_errorText = LoadResString(kStrMspUniqueIdFieldFailed);
  return false;
}

// Builds a three-point duration risk from the mapped fields. It does nothing when the mapping has
// durDistribution at 0 or the task is not a normal one.
void CImportMSP_API::SetDurationRisk(Dispatch& task, int index) {
  CBrenmoDoc& plan = *m_pDoc;
  const MspDerivedFields& fields = m_pMappings->fields;
  if (m_pMappings->settings.durDistribution == 0 || !IsNormalTask(plan, index)) return;
  const std::string& name = plan.GetTask(index)->Description;
  // An unmapped field, which has a negative number, reads as 0; the others are converted to plan
  // units.
  const auto read = [&](long field) {
    return field < 0 ? 0
                     : m_pFileImport->DurationToPlanUnits(
                           m_pAutomation->GetPjFieldDur(task, name, static_cast<int>(field)), true, false);
  };
  const int minimum = read(fields.durMin);
  int mostLikely = read(fields.durMl);
  const int maximum = read(fields.durMax);
  // With no field mapped for the most likely value, the remaining duration stands in, but only
  // when another value was given. Minimum 60, maximum 120 and a remaining duration of 90 give 60,
  // 90, 120.
  if (fields.durMl < 0 && (minimum != 0 || maximum != 0)) mostLikely = plan.GetTask(index)->RemainingDuration;
  // Three equal values have no spread, so no risk is made. This also covers tasks whose fields are
  // all unmapped or empty, as 0, 0, 0.
  if (minimum == mostLikely && mostLikely == maximum) return;
  // A negative DurationRisk means the task has no risk yet. The index is read from the task again
  // on the next line because adding the risk is what should have filled it.
  if (plan.GetTask(index)->DurationRisk < 0) plan.AddQuickTaskRisk(index);
  CRisk* risk = plan.GetRisk(plan.GetTask(index)->DurationRisk);
  if (risk == nullptr) return;
  // Normal and lognormal risks become triangles, since minimum, most likely and maximum are the
  // parameters of a triangle. A risk of another type keeps its type and only gets new values.
  if (risk->m_nType == kRiskTypeNormal || risk->m_nType == kRiskTypeLognormal) risk->m_nType = kRiskTypeTriangle;
  risk->SetMinimum(minimum);
  risk->SetMostLikely(mostLikely);
  risk->SetMaximum(maximum);
}

// Shared by the duration and cost functions. Text without a distribution name is ignored, so a
// custom field holding ordinary notes does not reach the plan field.
void CImportMSP_API::SetDistributionText(Dispatch& task, int index, long field, int planField) {
  CBrenmoDoc& plan = *m_pDoc;
  if (field < 0 || !IsNormalTask(plan, index)) return;
  const std::string text = m_pAutomation->GetPjFieldText(task, plan.GetTask(index)->Description, static_cast<int>(field));
  if (!text.empty() && CMSPFileImport::ContainsDistributionName(text))
    plan.SetTaskField(index, planField, nullptr, text, false);
}

void CImportMSP_API::SetDurationFunction(Dispatch& task, int index) {
  SetDistributionText(task, index, m_pMappings->fields.durFunc, task_field::kDurationFunction);
}

// Writes the same plan field as SetCostRisk, kResourceFunctions, so the order in which the two are
// called can matter.
void CImportMSP_API::SetCostFunction(Dispatch& task, int index) {
  SetDistributionText(task, index, m_pMappings->fields.costFunc, task_field::kResourceFunctions);
}

void CImportMSP_API::SetExistenceRisk(Dispatch& task, int index) {
  CBrenmoDoc& plan = *m_pDoc;
  const long field = m_pMappings->fields.probExist;
  if (field < 0 || !IsNormalTask(plan, index)) return;
  const double value = m_pAutomation->GetPjFieldNum(task, plan.GetTask(index)->Description, static_cast<int>(field));
  // Rounds to the nearest whole percent, halves upwards: 62.5 becomes 63, 0.4 becomes 0 and 100.5
  // becomes 101.
  const double percent = std::floor(value + 0.5);
  // Results outside 1 to 100 leave the plan field as it was. An empty field that reads as 0
  // therefore does not turn into a task with no chance of existing.
  if (percent >= 1 && percent <= 100)
    plan.SetTaskField(index, task_field::kTaskExistence, nullptr, std::to_string(static_cast<int>(percent)), false);
}

// Turns three mapped costs into a distribution text for the resource named by
// m_costDistributionName. It needs createFixedCost set in the mapping.
void CImportMSP_API::SetCostRisk(Dispatch& task, int index) {
  CBrenmoDoc& plan = *m_pDoc;
  const MspDerivedFields& fields = m_pMappings->fields;
  if (m_pMappings->settings.createFixedCost == 0 || !IsNormalTask(plan, index)) return;
  const std::string& name = plan.GetTask(index)->Description;
  const auto read = [&](long field) {
    return field < 0 ? 0.0 : m_pAutomation->GetPjFieldCost(task, name, static_cast<int>(field));
  };
  const double minimum = read(fields.costMin);
  const double mostLikely = read(fields.costMl);
  const double maximum = read(fields.costMax);
  // Equal values carry no risk, and values out of order cannot form a triangle. An unmapped field
  // reads as 0, so costs of 100 and 150 with no maximum mapped are dropped, while a missing
  // minimum simply starts the triangle at 0.
  if ((minimum == mostLikely && mostLikely == maximum) || minimum > mostLikely || mostLikely > maximum) return;
  // With 100, 150 and 220 the part in brackets reads TRIANGLE(100.000000;150.000000;220.000000).
  plan.SetTaskField(index, task_field::kResourceFunctions, nullptr,
                    Format("%s[TRIANGLE(%s;%s;%s)]", m_costDistributionName, FormatSixDecimals(minimum),
                           FormatSixDecimals(mostLikely), FormatSixDecimals(maximum)),
                    false);
}

// Reads the task's assignments first and its fixed cost afterwards. Reaching either limit only
// leaves the loop, so the fixed cost is still added.
void CImportMSP_API::ImportAssignments(Dispatch& task, int index) {
  CBrenmoDoc& plan = *m_pDoc;
  const std::string projectName = ProjectNameFromPath(MspGetText(task, kTaskProject));
  Ref<Dispatch> assignments = MspGetObject(task, kTaskAssignments);
  const int count = assignments ? MspCount(*assignments) : 0;
  // Microsoft Project collections count from 1, so the last position equals the count.
  for (int position = 1; position <= count; ++position) {
    if (m_assignmentsAdded >= kMspMaxAssignmentCount) {
      AddLog(kMspLogAssignments, LoadResString(kStrMspMaxAssignments), "", "");
      break;
    }
    if (position > kMspMaxAssignmentsPerTask) {
      AddLog(kMspLogAssignments, LoadResString(kStrMspMaxTaskAssignments), "", "");
      break;
    }
    Ref<Dispatch> assignment = MspItem(*assignments, position);
    // An item that cannot be fetched is passed over without a message; an assignment that was
    // fetched but not imported is logged below, and the loop goes on.
    if (!assignment || ImportAssignment(index, *assignment, projectName)) continue;
    const CTask& planTask = *plan.GetTask(index);
    const std::string number = std::to_string(MspGetLong(*assignment, kAssignmentNumber, 0));
    AddLog(kMspLogAssignment, Format(LoadResString(kStrMspFailedAssignment), number, planTask.Description), planTask.ID,
           planTask.Description);
  }
  double fixedCost = MspGetDouble(task, kTaskFixedCost, 0);
  // A negative fixedCostResource means the plan has no resource to carry fixed costs, and they are
  // then left out.
  if (fixedCost == 0 || m_pFileImport->fixedCostResource < 0) return;
  const double percent = MspGetDouble(task, kTaskPercentComplete, 0);
  if (percent > 0) fixedCost *= percent / 100;
  CAssignment cost;
  plan.NewAssignmentFromDefaults(cost, m_pFileImport->fixedCostResource);
  cost.Amount = fixedCost;
  const long accrual = MspGetLong(task, kTaskFixedCostAccrual, 3);
  // Accrual 1 (at the start) loads the cost at the front and 2 (at the end) at the back. Any other
  // value, including the default 3 for prorated, spreads it.
  cost.Loading = accrual == 1 ? kLoadingFront : accrual == 2 ? kLoadingBack : kLoadingSpread;
  plan.InsertAssignment(index, cost, kAssignmentGroupResources);
}

// Returns false when the resource is unknown or the plan refuses the assignment; ImportAssignments
// then logs it.
bool CImportMSP_API::ImportAssignment(int index, Dispatch& assignment, const std::string& projectName) {
  CBrenmoDoc& plan = *m_pDoc;
  int resource = -1;
  // The resource is looked up by its name qualified with the task's project, so it must already be
  // in the plan under that same qualified name.
  if (!plan.FindResourceIndexById(QualifyName(MspGetText(assignment, kAssignmentResourceName), projectName), resource))
    return false;
  CAssignment made;
  plan.NewAssignmentFromDefaults(made, resource);
  const long type = MspGetLong(assignment, kAssignmentResourceType, kMspWorkAssignment);
  // Microsoft Project gives work in minutes.
  const auto subUnits = [&](DispId member) {
    return m_pFileImport->MinutesToPlanUnits(MspGetDouble(assignment, member, 0));
  };
  if (type == kMspWorkAssignment) {
    made.Actual = subUnits(kAssignmentActualWork);
    made.Budget = subUnits(kAssignmentWork);
    // Work per sub-unit of the task's remaining duration.
    const int remaining = plan.GetTask(index)->RemainingDuration;
    made.Amount = subUnits(kAssignmentRemainingWork);
    // Remaining work of 2400 over a remaining duration of 4800 gives an amount of 0.5, a half-time
    // assignment. With no duration left the division is skipped and the amount stays the whole
    // remaining work.
    if (remaining != 0) made.Amount /= remaining;
  } else if (type == kMspMaterialAssignment) {
    // Material quantities are not time, so these two are taken over without conversion.
    made.Actual = MspGetDouble(assignment, kAssignmentActualWork, 0);
    made.Amount = MspGetDouble(assignment, kAssignmentRemainingWork, 0);
    made.Budget = subUnits(kAssignmentWork);
  } else if (type == kMspCostAssignment) {
    made.Amount = MspGetDouble(assignment, kAssignmentCost, 0);
  }
  if (!plan.InsertAssignment(index, made, kAssignmentGroupResources)) return false;
  ++m_assignmentsAdded;
  // A resource with a cost per use has a companion resource in this map, and each assignment of it
  // brings a second one on the companion. It is not counted towards the assignment limit.
  const auto companion = m_costPerUseResource.find(resource);
  if (companion != m_costPerUseResource.end()) {
    CAssignment perUse;
    plan.NewAssignmentFromDefaults(perUse, companion->second);
    perUse.Amount = made.Amount;
    // The single use counts as spent once the task has started.
    if (plan.GetTask(index)->ActualStart != 0) perUse.Actual = 1.0;
    plan.InsertAssignment(index, perUse, kAssignmentGroupResources);
  }
  return true;
}

// Writes texts collected by unique id into one plan field. Empty texts, ids that no task was
// imported for and tasks that are not normal are skipped without a message, and a negative field
// number skips the whole set.
void CImportMSP_API::ApplyDeferredTexts(const std::map<std::int32_t, std::string>& texts, long mapped, int planField) {
  if (mapped < 0) return;
  for (const auto& [uniqueId, text] : texts) {
    int index = -1;
    if (text.empty() || !m_pFileImport->FindTaskIndex(uniqueId, index) || !IsNormalTask(*m_pDoc, index)) continue;
    m_pDoc->SetTaskField(index, planField, nullptr, text, false);
  }
}

void CImportMSP_API::ApplyBranchTexts() {
  ApplyDeferredTexts(m_branchTexts, m_pMappings->fields.probBranch, task_field::kProbabilisticBranch);
}

void CImportMSP_API::ApplyCorrelationTexts() {
  ApplyDeferredTexts(m_correlationTexts, m_pMappings->fields.durCorr, task_field::kDurationCorrelation);
}

// to_chars ignores the locale, so the decimal sign is always a point: 1234.5 gives 1234.500000. A
// decimal comma would change the text of the cost distribution.
std::string CImportMSP_API::FormatSixDecimals(double value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, written.ptr);
}

}  // namespace quel

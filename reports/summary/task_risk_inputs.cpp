/*
 * Writes one Task element per report task, with its basic figures and then the risk inputs chosen
 * in the options: duration, existence, branching, links and resources. Each record holds indexes
 * into the plan's risk list, which SummaryTaskInput resolves, and an absent input simply leaves
 * its element out. WriteSummaryDistribution is the common end of the path for duration and
 * assignment inputs, and the plan-wide resource section uses it for cost inputs as well. Branches
 * and links are checked against the current plan before they are written, because their stored
 * entries can outlast the links they describe.
 */
#include "reports/summary/task_risk_inputs.h"

#include <string>

#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_progress.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "risk/texts/risk_text_plan.h"

namespace quel {

namespace {

// Decides whether m_lstPoints counts for a distribution type. For other types the list is ignored,
// even when it is not empty.
bool HasSummaryPoints(int type) {
  return type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete;
}

std::string SummaryDecimal(const CBrenmoDoc& plan, double value) { return plan.GetNumberFormat().FormatDecimal(value); }

// The plan's risk input at a task's or an assignment's index; null for -1
// or an index outside the list.
const CRisk* SummaryTaskInput(const CBrenmoDoc& plan, int index) { return index < 0 ? nullptr : plan.GetRisk(index); }

// One branch or link entry: its successor (or predecessor) task and the
// entry's probability. An entry above 100 % stands as an empty Branch.
void WriteSummaryBranch(const CBrenmoDoc& plan, int task, double probability, CXmlNodeWrapper& branches) {
  // Appended before the probability is tested, so an entry over the limit still takes up its place
  // among the branches. Exactly 100 is written in full.
  CXmlNodeWrapper branch = branches.AppendChildElement("Branch");
  if (probability > 100.0) return;
  // If the task cannot be found, its ID and description are written empty but the probability is
  // kept.
  const CTask* other = plan.GetRecords().TryGetTask(task);
  branch.SetChildText("TaskToId", other != nullptr ? other->ID : std::string());
  branch.SetChildText("TaskToDescription", other != nullptr ? other->Description : std::string());
  branch.SetChildText("Probability", SummaryDecimal(plan, probability));
}

void WriteSummaryExistence(const CBrenmoDoc& plan, const CRisk& input, CXmlNodeWrapper& task) {
  CXmlNodeWrapper existence = task.AppendChildElement("TaskExistence");
  existence.SetChildText("Probability", SummaryDecimal(plan, input.GetExistenceProbability()));
  existence.SetChildText("Style", std::to_string(input.m_nProbabilityType));
  existence.SetChildText("Notes", input.GetNotes());
}

// Only entries whose link still stands are written: the branch target must
// still follow the task alone, a probabilistic link must still exist with
// its link type. The task's own index is used, not the input's cached one.
void WriteSummaryBranching(const CBrenmoDoc& plan, int taskIndex, const CRisk& input, CXmlNodeWrapper& task) {
  // Without a text plan no link can be confirmed, so every entry is dropped. The element still
  // appears, with an empty Branches and its notes.
  const IRiskTextPlan* links = RiskTextPlanOf(input);
  CXmlNodeWrapper element = task.AppendChildElement("ProbBranching");
  CXmlNodeWrapper branches = element.AppendChildElement("Branches");
  for (const CRiskTaskExist& entry : input.m_lstTaskExist)
    if (links != nullptr && links->IsBranchTarget(taskIndex, entry.m_nTask))
      WriteSummaryBranch(plan, entry.m_nTask, entry.m_dProbability, branches);
  element.SetChildText("Notes", input.GetNotes());
}

void WriteSummaryLinks(const CBrenmoDoc& plan, int taskIndex, const CRisk& input, CXmlNodeWrapper& task) {
  const IRiskTextPlan* links = RiskTextPlanOf(input);
  CXmlNodeWrapper element = task.AppendChildElement("ProbLinks");
  CXmlNodeWrapper branches = element.AppendChildElement("Branches");
  // An entry has to match in link type as well as in task: if the link between the two tasks has
  // changed its type, the stored entry no longer counts. Negative task indexes are refused before
  // the plan is asked.
  for (const CRiskLinkExist& entry : input.m_lstLinkExist)
    if (links != nullptr && entry.m_nTask >= 0 &&
        links->HasPredecessorLink(taskIndex, entry.m_nTask, entry.m_nLinkType))
      WriteSummaryBranch(plan, entry.m_nTask, entry.m_dProbability, branches);
  element.SetChildText("Notes", input.GetNotes());
}

void WriteSummaryResources(const CBrenmoDoc& plan, const CTask& record, CXmlNodeWrapper& task) {
  const PlanRecords& records = plan.GetRecords();
  // Starts out invalid and is created at the first assignment found, so a task without assignments
  // gets no Resources element.
  CXmlNodeWrapper resources;
  // Assignments of a task lie next to each other: FirstAssignment 5 with AssignmentCount 2 covers
  // records 5 and 6.
  for (int a = record.FirstAssignment; a < record.FirstAssignment + record.AssignmentCount; ++a) {
    const CAssignment* assignment = records.TryGetAssignment(a);
    if (assignment == nullptr) continue;
    if (!resources.IsValid()) resources = task.AppendChildElement("Resources");
    CXmlNodeWrapper resource = resources.AppendChildElement("Resource");
    const CResource* assigned = records.TryGetResource(assignment->Resource);
    resource.SetChildText("ID", assigned != nullptr ? assigned->ID : std::string());
    resource.SetChildText("Description", assigned != nullptr ? assigned->Description : std::string());
    // Each assigned resource is listed, but only one with a risk input gets the uncertainty
    // element.
    if (const CRisk* input = SummaryTaskInput(plan, assignment->Risk)) {
      CXmlNodeWrapper uncertainty = resource.AppendChildElement("ResourceUncertainty");
      WriteSummaryDistribution(*input, uncertainty);
    }
  }
}

void WriteSummaryTask(const CBrenmoDoc& plan, const RiskSummaryOptions& options, int index, CXmlNodeWrapper& tasks) {
  // Dereferenced without a check, so the index must be that of an existing task.
  // WriteSummaryReportTasks tests this before it calls.
  const CTask& record = *plan.GetRecords().GetTask(index);
  CXmlNodeWrapper task = tasks.AppendChildElement("Task");
  task.SetAttribute("ID", record.ID);
  task.SetChildText("ID", record.ID);
  task.SetChildText("Description", record.Description);
  task.SetChildText("RemainingDuration", std::to_string(record.RemainingDuration));
  // A monitor's remaining cost is a fixed 0, and GetTaskCost is not called for it.
  task.SetChildText("RemainingCost",
                    record.TaskType == kTaskMonitor ? std::string("0")
                                                    : CBrenmoDoc::DoubleToText(plan.GetTaskCost('r', index)));
  // The options and the stored input must both be present for an element to appear. Switching an
  // option off leaves the element out rather than writing it empty.
  if (options.On(kChkRiTu)) {
    if (const CRisk* input = SummaryTaskInput(plan, record.DurationRisk)) {
      CXmlNodeWrapper duration = task.AppendChildElement("DurationUncertainty");
      WriteSummaryDistribution(*input, duration);
    }
  }
  if (options.On(kChkRiTe))
    if (const CRisk* input = SummaryTaskInput(plan, record.ExistenceRisk)) WriteSummaryExistence(plan, *input, task);
  if (options.On(kChkRiPb))
    if (const CRisk* input = SummaryTaskInput(plan, record.BranchRisk))
      WriteSummaryBranching(plan, index, *input, task);
  if (options.On(kChkRiPl))
    if (const CRisk* input = SummaryTaskInput(plan, record.LinksRisk)) WriteSummaryLinks(plan, index, *input, task);
  if (options.On(kChkRiRu)) WriteSummaryResources(plan, record, task);
}

}  // namespace

// Fills a node the caller has already made, so the same children can stand under
// DurationUncertainty, ResourceUncertainty or CostUncertainty. All the parameters are written
// whatever the type, as the input's own formatting gives them.
void WriteSummaryDistribution(const CRisk& input, CXmlNodeWrapper& node) {
  node.SetChildText("DistributionValue", std::to_string(input.m_nType));
  node.SetChildText("Distribution", GetDistributionName(input));
  // A Discrete input without points has no smallest or largest point.
  const bool noPoints = input.m_nType == kRiskTypeDiscrete && input.m_lstPoints.empty();
  node.SetChildText("Min", noPoints ? std::string() : input.FormatMinimum());
  node.SetChildText("Likely", input.FormatMostLikely());
  node.SetChildText("Max", noPoints ? std::string() : input.FormatMaximum());
  node.SetChildText("StdDev", input.FormatStdDeviation());
  node.SetChildText("Mean", input.FormatMean());
  node.SetChildText("Shape", input.FormatShape());
  node.SetChildText("LPert", input.FormatLowerPcent());
  node.SetChildText("UPert", input.FormatUpperPcent());
  node.SetChildText("MLPert", input.FormatMostLikelyPcent());
  node.SetChildText("Notes", input.GetNotes());
  // Added before the type is tested, so every distribution has a Points element, if only an empty
  // one.
  CXmlNodeWrapper points = node.AppendChildElement("Points");
  // A type without points may still hold those of an earlier type.
  if (!HasSummaryPoints(input.m_nType)) return;
  // Only cumulative points carry the sign: a formatted 40 becomes "40%" there and stays "40" for
  // general and discrete points.
  const char* percent = input.m_nType == kRiskTypeCumulative ? "%" : "";
  for (const CRiskPoints& entry : input.m_lstPoints) {
    CXmlNodeWrapper point = points.AppendChildElement("Point");
    point.SetChildText("Value", input.FormatPointValue(&entry));
    point.SetChildText("Prob", input.FormatPointPercent(&entry) + percent);
  }
}

void WriteSummaryReportTasks(const CBrenmoDoc& plan, const RiskSummaryOptions& options,
                             const std::vector<int>& reportTasks, CXmlNodeWrapper& tasks,
                             CRiskSummaryDlgProgress* progress) {
  const PlanRecords& records = plan.GetRecords();
  for (int index : reportTasks) {
    // An index without a task writes nothing but still moves the bar, as the detail total counts
    // all entries of `reportTasks`.
    if (records.TryGetTask(index) != nullptr) WriteSummaryTask(plan, options, index, tasks);
    if (progress != nullptr) progress->StepDetail();
  }
}

}  // namespace quel

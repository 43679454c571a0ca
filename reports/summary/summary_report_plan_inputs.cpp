/*
 * Turns the plan's risk inputs into XML for two report sections, one for correlations and one for
 * resource costs. The section writers walk tasks, assignments and resources by index, pick up the
 * risk index stored on each record and pass that input to a helper, which appends elements to the
 * caller's node. OwnerOfInput goes the other way, from an input back to its task or resource, so
 * that partners and parents can be named. The plan is only read, and loop order is element order.
 * A progress object is optional.
 */
#include "reports/summary/summary_report_plan_inputs.h"

#include <span>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_progress.h"
#include "reports/summary/task_risk_inputs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"

namespace quel {

namespace {

// The task or resource a risk input belongs to, by its kind: a task for a
// duration input, the assigned resource for an assignment input, the
// owning resource for a resource cost input.
struct SummaryInputOwner {
  bool known = false;
  std::string id;
  std::string description;
};

// Follows the indexes stored in the input. One that no longer leads to a record leaves the owner
// with empty texts, so callers write empty elements and need no check of their own.
SummaryInputOwner OwnerOfInput(const CBrenmoDoc& plan, const CRisk& input) {
  const PlanRecords& records = plan.GetRecords();
  SummaryInputOwner owner;
  const auto fromTask = [&owner](const CTask* task) {
    if (task == nullptr) return;
    owner = {true, task->ID, task->Description};
  };
  const auto fromResource = [&owner](const CResource* resource) {
    if (resource == nullptr) return;
    owner = {true, resource->ID, resource->Description};
  };
  switch (input.m_nKind) {
    case kRiskKindDuration:
    case kRiskKindExistence: fromTask(records.TryGetTask(input.m_nTaskIndex)); break;
    case kRiskKindAssignment: {
      const CTask* task = records.TryGetTask(input.m_nTaskIndex);
      // The input counts assignments within its task, while the records hold them in one list,
      // hence the sum. With FirstAssignment 12 and AssignmentCount 3, index 2 gives record 14.
      // Index 3 is refused, as record 15 lies outside the task's own range.
      const CAssignment* assignment =
          task != nullptr && input.m_nAssignmentIndex >= 0 && input.m_nAssignmentIndex < task->AssignmentCount
              ? records.TryGetAssignment(task->FirstAssignment + input.m_nAssignmentIndex)
              : nullptr;
      if (assignment != nullptr) fromResource(records.TryGetResource(assignment->Resource));
      break;
    }
    case kRiskKindSubResource: fromResource(records.TryGetResource(input.m_nResourceIndex)); break;
    default: break;
  }
  return owner;
}

bool IsCorrelatedKind(int kind) {
  return kind == kRiskKindDuration || kind == kRiskKindAssignment || kind == kRiskKindSubResource;
}

void WriteExistenceParent(const CBrenmoDoc& plan, const CRisk& input, CXmlNodeWrapper& node) {
  // The parent is held as an index that goes straight to GetRisk, unlike the keys in
  // m_mapCorrelations, which need FindRisk first. When no parent is found, nothing is appended.
  const CRisk* parent = plan.GetRisk(input.m_nCorrelParent);
  if (parent == nullptr) return;
  const SummaryInputOwner parentTask = OwnerOfInput(plan, *parent);
  const SummaryInputOwner ownTask = OwnerOfInput(plan, input);
  CXmlNodeWrapper element = node.AppendChildElement("Correlation");
  element.SetChildText("ParentID", parentTask.id);
  element.SetChildText("ParentDescription", parentTask.description);
  element.SetChildText("ParentType", std::to_string(parent->m_nKind));
  element.SetChildText("TaskID", ownTask.id);
  element.SetChildText("TaskDescription", ownTask.description);
  element.SetChildText("Type", std::to_string(input.m_nKind));
  // The coefficient is stored as a fraction and written as a percentage: 0.8 becomes 80 before
  // formatting.
  element.SetChildText("Percentage", plan.GetNumberFormat().FormatDecimal(input.m_dCorrelCoef * 100.0));
}

// Code does double duty: from 0 up it is the index of a risk input, and a negative value gives
// null here. Profiled amounts are recognised from the same field by IsProfiledSubResourceCode.
const CRisk* CostInputOf(const CBrenmoDoc& plan, const CSubResourceEntry& entry) {
  return entry.Code >= 0 ? plan.GetRisk(entry.Code) : nullptr;
}

void WriteEscalation(const CBrenmoDoc& plan, const CSubResourceEntry& entry, CXmlNodeWrapper& resource) {
  CXmlNodeWrapper escalating = resource.AppendChildElement("Escalating");
  const SubResourceProfiles& profiles = plan.GetProfiles();
  const std::span<const int> dates = profiles.GetDates();
  for (int period = 0; period < profiles.GetPeriodCount(); ++period) {
    CXmlNodeWrapper values = escalating.AppendChildElement("Values");
    // Period 0 has no change date, so it carries the label for the initial value and dates[0] is
    // never read. With three periods the entries are the label, dates[1] and dates[2], so the date
    // list must be at least as long as the period count.
    values.SetChildText("ProfileChangeDate", period == 0 ? LoadResString(kStrInitialValue)
                                                         : plan.FormatDate(dates[static_cast<std::size_t>(period)], false));
    values.SetChildText("Value", plan.GetNumberFormat().FormatDecimal(plan.GetSubResourceAmount(entry, period)));
  }
}

}  // namespace

void AddCorrelations(const CBrenmoDoc& plan, const CRisk& input, const CTask* task, const CResource* resource,
                     CXmlNodeWrapper& parent) {
  const PlanRiskList& risks = plan.GetRiskList();
  for (const CorrelationEntry entry : input.m_mapCorrelations) {
    // The map is keyed by a risk's identifier, not its place in the list, so each key is looked up
    // before the partner can be fetched.
    const CRisk* partner = risks.GetRisk(risks.FindRisk(entry.first));
    if (partner == nullptr) continue;
    CXmlNodeWrapper element = parent.AppendChildElement("Correlation");
    element.SetAttribute("Type", std::to_string(input.m_nKind));
    // The attribute name depends on the input's kind, not on which pointer was passed. A duration
    // input therefore needs `task` and the other kinds need `resource`, otherwise the attribute is
    // written empty.
    if (input.m_nKind == kRiskKindDuration)
      element.SetAttribute("TaskID", task != nullptr ? task->ID : std::string());
    else
      element.SetAttribute("ResID", resource != nullptr ? resource->ID : std::string());
    element.SetChildText("CorrelatedToType", std::to_string(partner->m_nKind));
    // Partners of other kinds get no CorrelatedToID or CorrelatedToDescr element at all. They are
    // identified by the description string below, which is written for every kind.
    if (IsCorrelatedKind(partner->m_nKind)) {
      const SummaryInputOwner owner = OwnerOfInput(plan, *partner);
      element.SetChildText("CorrelatedToID", owner.id);
      element.SetChildText("CorrelatedToDescr", owner.description);
    }
    element.SetChildText("CorrelatedToDescrString", GetOwnerDescription(*partner));
    element.SetChildText("CorrelatedToCoeffiecient", plan.GetNumberFormat().FormatDecimal(entry.second * 100.0));
  }
}

void WriteSummaryCorrelations(const CBrenmoDoc& plan, const std::vector<int>& reportTasks, CXmlNodeWrapper& node,
                              CRiskSummaryDlgProgress* progress) {
  const PlanRecords& records = plan.GetRecords();
  // Only this first pass is limited to the report tasks. The resource pass and the existence pass
  // below cover the whole plan.
  for (int index : reportTasks) {
    const CTask* task = records.TryGetTask(index);
    if (task == nullptr) continue;
    if (const CRisk* duration = task->DurationRisk >= 0 ? plan.GetRisk(task->DurationRisk) : nullptr)
      AddCorrelations(plan, *duration, task, nullptr, node);
    for (int a = task->FirstAssignment; a < task->FirstAssignment + task->AssignmentCount; ++a) {
      const CAssignment* assignment = records.TryGetAssignment(a);
      const CRisk* input = assignment != nullptr && assignment->Risk >= 0 ? plan.GetRisk(assignment->Risk) : nullptr;
      if (input != nullptr) AddCorrelations(plan, *input, nullptr, records.TryGetResource(assignment->Resource), node);
    }
  }
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource* resource = records.TryGetResource(r);
    if (resource == nullptr) continue;
    for (const CSubResourceEntry& entry : resource->SubResources)
      if (const CRisk* input = CostInputOf(plan, entry)) AddCorrelations(plan, *input, nullptr, resource, node);
  }
  const PlanRiskList& risks = plan.GetRiskList();
  for (int i = 0; i < risks.GetCount(); ++i) {
    const CRisk* input = risks.GetRisk(i);
    // A parent of -1 means that the existence input stands alone.
    if (input != nullptr && input->m_nKind == kRiskKindExistence && input->m_nCorrelParent != -1)
      WriteExistenceParent(plan, *input, node);
    // Steps for each list entry, including null ones and other kinds, because
    // SummaryReportDetailTotal adds the full list count for this section.
    if (progress != nullptr) progress->StepDetail();
  }
}

void WriteSummaryResourceRisks(const CBrenmoDoc& plan, const RiskSummaryOptions& options, CXmlNodeWrapper& node,
                               CRiskSummaryDlgProgress* progress) {
  const PlanRecords& records = plan.GetRecords();
  const bool costs = options.On(kChkRiRc);
  const bool escalation = options.On(kChkRiRe);
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource* resource = records.TryGetResource(r);
    bool written = false;
    if (resource != nullptr && !resource->IsSystemResource) {
      // Looks ahead for anything to report before an element is made, so that a resource with
      // nothing to show leaves no empty Resource behind. The test must match the conditions of the
      // writing loop below.
      for (const CSubResourceEntry& entry : resource->SubResources)
        written = written || (costs && CostInputOf(plan, entry) != nullptr) ||
                  (escalation && IsProfiledSubResourceCode(entry.Code));
    }
    // `written` can only become true inside the null check above, so `resource` is valid in this
    // block.
    if (written) {
      CXmlNodeWrapper element = node.AppendChildElement("Resource");
      element.SetChildText("ID", resource->ID);
      element.SetChildText("Description", resource->Description);
      // With exactly one sub-resource, the type is that member's description. With several it is
      // the team text, and with none, or with a member that cannot be found, it is empty.
      const CResource* member =
          resource->SubResourceCount() == 1 ? records.TryGetResource(resource->SubResources.front().Resource) : nullptr;
      element.SetChildText("Type", resource->SubResourceCount() > 1 ? LoadResString(kStrTeamType)
                                   : member != nullptr             ? member->Description
                                                                   : std::string());
      element.SetChildText("Cost", CBrenmoDoc::DoubleToText(resource->Cost));
      for (const CSubResourceEntry& entry : resource->SubResources) {
        // An entry gives at most one element. One with a cost input fails this test when costs are
        // switched off, and is then still tried as an escalating amount.
        if (const CRisk* input = CostInputOf(plan, entry); costs && input != nullptr) {
          CXmlNodeWrapper uncertainty = element.AppendChildElement("CostUncertainty");
          WriteSummaryDistribution(*input, uncertainty);
        } else if (escalation && IsProfiledSubResourceCode(entry.Code)) {
          WriteEscalation(plan, entry, element);
        }
      }
    }
    if (progress != nullptr) progress->StepDetail();
  }
}

}  // namespace quel

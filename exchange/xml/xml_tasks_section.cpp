// The "Tasks" section of the XML plan file: the task user-field
// definitions, every task nested under its summary parent, and the pass
// that puts each task and assignment risk into its task's element.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_format.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_value_forms.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr std::string_view kFieldTypeComment =
    "Values are : 0=etftNone, 0=etftUnused, 1=etftText, 2=etftStartDate, 3=etftFinishDate, 4=etftDuration, "
    "5=etftInteger, 6=etftDecimal, 7=etftCost, 8=etftList";
constexpr std::string_view kConstraintComment =
    "Values are: 0=ectNone, 1=ectStartOn, 2=ectStartOnOrBefore, 3=ectStartOnOrAfter, 4=ectMustStartOn, "
    "5=ectFinishOn, 6=ectFinishOnOrBefore, 7=ectFinishOnOrAfter, 8=ectMustFinishOn, 9=ectAsLateAsPossible";
constexpr std::string_view kJustInTimeComment = "Now supported by As Late As Possible constraint.";
constexpr std::string_view kSplitModeComment =
    "Values are: -1 = Never, 0 = UseDefaultSettings, 1 = UseThisTaskSettings";
constexpr std::string_view kLagTypeComment = "Values are: 0 = Value, 1 = Percentage";
constexpr std::string_view kLinkCategoryComment = "Changed from USERTYPE Values are from 0 - 255";
constexpr std::string_view kLinkTypeComment =
    "Values are: 0 = StartToStart, 1 = StartToFinish, 2 = FinishToStart, 3 = FinishToFinish";

constexpr int kFirstFinishConstraint = 5;
constexpr int kTaskMonitorType = 3;
constexpr int kTaskHammockType = 4;

// Tasks in the order they are written: every parent before its children,
// the children of one parent in table order. Walks the summary links, so a
// stale outline level cannot put a child before its parent.
std::vector<int> ParentsFirstOrder(const CBrenmoDoc& plan) {
  const int count = plan.GetTaskCount();
  std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
  std::vector<int> roots;
  for (int t = 0; t < count; ++t) {
    const int parent = plan.GetParentTaskIndex(t);
    if (parent >= 0 && parent < count && parent != t) {
      children[static_cast<std::size_t>(parent)].push_back(t);
    } else {
      roots.push_back(t);
    }
  }
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  std::vector<char> placed(static_cast<std::size_t>(count), 0);
  // Breadth-first by level, as the file has always listed them.
  std::vector<int> level = roots;
  while (!level.empty()) {
    std::vector<int> next;
    for (int t : level) {
      if (placed[static_cast<std::size_t>(t)] != 0) continue;
      placed[static_cast<std::size_t>(t)] = 1;
      order.push_back(t);
      for (int c : children[static_cast<std::size_t>(t)]) next.push_back(c);
    }
    level = std::move(next);
  }
  // Tasks in a parent cycle (a damaged structure) still get written, at the top.
  for (int t = 0; t < count; ++t)
    if (placed[static_cast<std::size_t>(t)] == 0) order.push_back(t);
  return order;
}

}  // namespace

void CQuellarionXMLExport::WriteTasks(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  CXmlNodeWrapper tasks = AddElement(document, root, "Tasks", "");
  CXmlNodeWrapper configuration = AddElement(document, tasks, "Configuration", "");
  CXmlNodeWrapper definitions = AddElement(document, configuration, "UserFieldDefinitions", "");
  const CTaskFields& fields = plan_.GetTaskFields();
  const int userFields = fields.GetCount() - kBuiltInFieldCount;
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    CXmlNodeWrapper definition = AddElement(document, definitions, "UserFieldDefinition", "", false, {}, "ID", field.Guid);
    if (progress_ != nullptr)
      progress_->SetProgress(id - kBuiltInFieldCount + 1,
                             Format(LoadResString(kStrExportingUserField).c_str(), id - kBuiltInFieldCount + 1,
                                    userFields, field.LongName.c_str()),
                             {});
    if (field.Type == kFieldTypeCode) {
      CXmlNodeWrapper values = AddElement(document, definition, "ListValues", "");
      for (int i = 0; i < field.GetCodeValueCount(); ++i) {
        CXmlNodeWrapper value = AddElement(document, values, "ListValue", "");
        AddElement(document, value, "Description", field.GetCodeDescription(i));
        AddElement(document, value, "Value", field.GetCodeValue(i));
      }
    }
    AddElement(document, definition, "Name", field.LongName);
    AddElement(document, definition, "Type", XmlIntText(field.Type), false, kFieldTypeComment);
  }

  // One element per task, kept by task index: parents and risk targets are
  // found without searching the tree, whatever characters or repeats the
  // task IDs hold.
  std::vector<CXmlNodeWrapper> elements(static_cast<std::size_t>(plan_.GetTaskCount()));
  const std::vector<int> order = ParentsFirstOrder(plan_);
  int written = 0;
  for (int t : order) {
    ++written;
    const CTask& task = *plan_.GetTask(t);
    if (progress_ != nullptr && IsXmlProgressShown(written, plan_.GetTaskCount()))
      progress_->SetProgress(written,
                             Format(LoadResString(kStrExportingTask).c_str(), written, plan_.GetTaskCount(),
                                    task.ID.c_str(), task.Description.c_str()),
                             {});
    const int parent = plan_.GetParentTaskIndex(t);
    CXmlNodeWrapper& container =
        parent >= 0 && elements[static_cast<std::size_t>(parent)].IsValid() ? elements[static_cast<std::size_t>(parent)] : tasks;
    elements[static_cast<std::size_t>(t)] = WriteTask(document, container, t);
  }
  WriteTaskRisks(document, elements);
}

CXmlNodeWrapper CQuellarionXMLExport::WriteTask(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, int index) {
  const CTask& task = *plan_.GetTask(index);
  const PlanDates& dates = plan_.GetDates();
  const auto dateTime = [&](int date, bool finish) { return dates.FormatDateXml(date, true, finish); };
  CXmlNodeWrapper element = AddElement(document, parent, "Task", "", false, {}, "ID", task.ID);
  AddElement(document, element, "AlwaysCritical", XmlBoolText(task.AlwaysCritical));
  AddElement(document, element, "CalculatedDuration", XmlIntText(task.CalculatedDuration));
  const CalendarRecord* calendar = task.Calendar >= 0 ? plan_.GetCalendars().GetCalendar(task.Calendar) : nullptr;
  AddElement(document, element, "CalendarName", calendar != nullptr ? calendar->Name : LoadResString(kStrNoCalendar));
  AddElement(document, element, "Comment", task.Comment);
  CXmlNodeWrapper constraint = AddElement(document, element, "Constraint", "");
  AddElement(document, constraint, "Type", XmlIntText(task.ConstraintType), false, kConstraintComment);
  AddElement(document, constraint, "Date", dateTime(task.ConstraintDate, task.ConstraintType >= kFirstFinishConstraint),
             true);
  CXmlNodeWrapper costs = AddElement(document, element, "Costs", "");
  AddElement(document, costs, "Actual", XmlNumberText(task.ActualCost));
  AddElement(document, costs, "BaselineBudget", XmlNumberText(task.BaselineBudgetCost));
  AddElement(document, costs, "Budget", XmlNumberText(task.BudgetCost));
  AddElement(document, costs, "Earned", XmlNumberText(task.EarnedCost));
  AddElement(document, costs, "Remaining", XmlNumberText(task.RemainingCost));
  AddElement(document, element, "Critical", XmlBoolText(task.Critical != 0));
  CXmlNodeWrapper taskDates = AddElement(document, element, "Dates", "");
  AddElement(document, taskDates, "ActualFinish", dateTime(task.ActualFinish, true), true);
  AddElement(document, taskDates, "ActualStart", dateTime(task.ActualStart, false), true);
  AddElement(document, taskDates, "EarlyFinish", dateTime(task.EarlyFinish, true), true);
  AddElement(document, taskDates, "EarlyStart", dateTime(task.EarlyStart, false), true);
  AddElement(document, taskDates, "InterimActFinish", dateTime(task.InterimActFinish, true), true);
  AddElement(document, taskDates, "InterimActStart", dateTime(task.InterimActStart, false), true);
  AddElement(document, taskDates, "JustInTimeFinish", dateTime(task.JustInTimeFinish, true), true);
  AddElement(document, taskDates, "JustInTimeStart", dateTime(task.JustInTimeStart, false), true);
  AddElement(document, taskDates, "LateFinish", dateTime(task.LateFinish, true), true);
  AddElement(document, taskDates, "LateStart", dateTime(task.LateStart, false), true);
  AddElement(document, taskDates, "NudgeDate", dates.FormatDateXml(task.NudgeDate, false, false), true);
  AddElement(document, taskDates, "PreferredFinish",
             dateTime(task.ActualFinish != 0 ? task.ActualFinish : task.EarlyFinish, true), true);
  AddElement(document, taskDates, "PreferredStart",
             dateTime(task.ActualStart != 0 ? task.ActualStart : task.EarlyStart, false), true);
  AddElement(document, taskDates, "TargetFinish", dateTime(task.TargetFinish, true), true);
  AddElement(document, taskDates, "TargetStart", dateTime(task.TargetStart, false), true);
  AddElement(document, element, "Bookmark", XmlBoolText(task.Bookmark));
  AddElement(document, element, "Description", task.Description);
  AddElement(document, element, "ExternalUnique", XmlIntText(task.ExternalUnique));
  AddElement(document, element, "FreeFloat", XmlIntText(task.FreeFloat));
  const bool noStartFloat = task.TaskType == kTaskMonitorType || task.TaskType == kTaskHammockType;
  AddElement(document, element, "FreeStartFloat", XmlIntText(noStartFloat ? 0 : task.FreeStartFloat));
  AddElement(document, element, "IgnoreTask", XmlBoolText(task.IgnoreTask));
  AddElement(document, element, "JustInTime", XmlBoolText(false), false, kJustInTimeComment);
  AddElement(document, element, "ID", task.ID);
  AddElement(document, element, "Notes1", task.Notes1);
  AddElement(document, element, "Notes2", task.Notes2);
  AddElement(document, element, "OBS", task.OBS);
  AddElement(document, element, "OriginalDuration", XmlIntText(task.OriginalDuration));
  AddElement(document, element, "PercentComplete", XmlNumberText(task.PercentComplete));
  AddElement(document, element, "PercentCompleteDefinition", XmlIntText(task.PercentCompleteDefinition));
  AddElement(document, element, "PercentCompleteExpected", ExpectedPercentText(task), true);
  WritePredecessorLinks(document, element, task);
  AddElement(document, element, "Priority", XmlIntText(task.Priority));
  AddElement(document, element, "RemainingDuration", XmlIntText(task.RemainingDuration));
  WriteResourceAssignments(document, element, task);
  AddElement(document, element, "RiskBranch", "");
  AddElement(document, element, "RiskExistence", "");
  AddElement(document, element, "RiskLinks", "");
  AddElement(document, element, "RiskRemainingDuration", "");
  CXmlNodeWrapper statistics = AddElement(document, element, "RiskStatistics", "");
  AddElement(document, statistics, "CostSensitivity", XmlNumberText(task.CostSensitivity));
  AddElement(document, statistics, "CostStdDeviation", XmlNumberText(task.CostStdDeviation));
  AddElement(document, statistics, "CriticalityIndex", XmlNumberText(task.CriticalityIndex));
  AddElement(document, statistics, "DurationCruciality", XmlNumberText(task.DurationCruciality));
  AddElement(document, statistics, "DurationSensitivity", XmlNumberText(task.DurationSensitivity));
  AddElement(document, statistics, "DurationStdDeviation", XmlNumberText(task.DurationStdDeviation));
  AddElement(document, statistics, "MeanCost", XmlNumberText(task.MeanCost));
  AddElement(document, statistics, "MeanDuration", XmlNumberText(task.MeanDuration));
  AddElement(document, statistics, "MeanFinish", dateTime(task.MeanFinish, true), true);
  AddElement(document, statistics, "MeanStart", dateTime(task.MeanStart, false), true);
  AddElement(document, statistics, "PercentageTaskExisted", XmlNumberText(task.PercentageTaskExisted));
  AddElement(document, statistics, "ScheduleSensitivityIndex", XmlNumberText(task.ScheduleSensitivityIndex));
  CXmlNodeWrapper splits = AddElement(document, element, "SplitDates", "");
  for (int i = 0; i < task.SplitCount; ++i) {
    CXmlNodeWrapper split = AddElement(document, splits, "SplitDate", "");
    AddElement(document, split, "PauseDate", dates.FormatDateXml(plan_.GetSplitStart(index, i), false, false), true);
    AddElement(document, split, "ResumeDate", dates.FormatDateXml(plan_.GetSplitFinish(index, i), false, false), true);
  }
  CXmlNodeWrapper splitOptions = AddElement(document, element, "SplitOptions", "");
  AddElement(document, splitOptions, "MaxDurationPerNonWorkPeriod", XmlIntText(task.MaxDurationPerNonWorkPeriod));
  AddElement(document, splitOptions, "MaxSplitAllowed", XmlIntText(task.MaxSplitAllowed));
  AddElement(document, splitOptions, "MinDurationPerWorkPeriod", XmlIntText(task.MinDurationPerWorkPeriod));
  AddElement(document, splitOptions, "SplitMode", XmlIntText(task.SplitMode), false, kSplitModeComment);
  AddElement(document, element, "Style", "");
  AddElement(document, element, "TaskType", XmlIntText(task.TaskType));
  AddElement(document, element, "TotalFloat", XmlIntText(task.TotalFloat));
  AddElement(document, element, "TotalStartFloat", XmlIntText(task.TotalStartFloat));
  CXmlNodeWrapper values = AddElement(document, element, "UserFieldValues", "");
  const CTaskFields& fields = plan_.GetTaskFields();
  // In the order of the definitions, not of the field keys: keys are made
  // anew in each plan, so a plan read back writes its values as they came.
  std::vector<std::pair<int, const CTaskFieldAssigned*>> byField;
  for (const auto& [guid, value] : task.UserFieldValues) {
    int id = -1;
    if (value == nullptr || value->GetValue().empty() || !fields.FindFieldByGuid(id, guid)) continue;
    byField.emplace_back(id, value.get());
  }
  std::sort(byField.begin(), byField.end(),
            [](const auto& left, const auto& right) { return left.first < right.first; });
  for (const auto& [id, value] : byField) {
    const std::string& guid = value->Guid;
    const CTaskField& field = fields.GetField(id);
    CXmlNodeWrapper entry = AddElement(document, values, "UserFieldValue", "", false, {}, "ID", guid);
    AddElement(document, entry, "Name", field.LongName);
    AddElement(document, entry, "Type", XmlIntText(field.Type), false, kFieldTypeComment);
    const int type = value->GetType();
    const bool isDate = type == kFieldTypeStartDate || type == kFieldTypeFinishDate;
    AddElement(document, entry, "Value",
               isDate ? dateTime(ParseIntPrefix(value->GetValue()), type == kFieldTypeFinishDate) : value->GetValue());
  }
  AddElement(document, element, "WBS", task.WBS);
  return element;
}

std::string CQuellarionXMLExport::ExpectedPercentText(const CTask& task) const {
  const int dataDate = plan_.PlanInfo().TimeNow;
  const int start = task.TargetStart;
  const int finish = task.TargetFinish;
  if (start == 0 || finish == 0 || start >= dataDate) return XmlNumberText(0);
  if (finish < dataDate) return XmlNumberText(100);
  const int whole = plan_.CountTaskWorkingSubUnits(task, start, finish, true);
  if (whole == 0) return {};
  const int done = plan_.CountTaskWorkingSubUnits(task, start, dataDate - 1, true);
  return plan_.FormatNumber(100.0 * done / whole, 3, 8);
}

void CQuellarionXMLExport::WritePredecessorLinks(CXmlDocumentWrapper& document, CXmlNodeWrapper& element,
                                                 const CTask& task) {
  CXmlNodeWrapper links = AddElement(document, element, "PredecessorLinks", "");
  for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
    const CLink* link = plan_.GetLink(l);
    if (link == nullptr || link->Kind == kLinkParentEntry || link->Kind == kLinkChildEntry) continue;
    const CTask* predecessor = plan_.GetTask(link->Task);
    CXmlNodeWrapper entry = AddElement(document, links, "PredecessorLink", "", false, {}, "LinkedTo", predecessor->ID);
    const bool named = link->LagCalendar > 0 && plan_.GetCalendars().GetCalendar(link->LagCalendar - 1) != nullptr;
    AddElement(document, entry, "Calendar",
               named ? plan_.GetCalendars().GetCalendar(link->LagCalendar - 1)->Name : XmlIntText(link->LagCalendar));
    AddElement(document, entry, "Driving", XmlBoolText(CBrenmoDoc::IsLinkDriving(*link)));
    AddElement(document, entry, "Float", XmlIntText(link->RelativeFloat));
    AddElement(document, entry, "Ignore", XmlBoolText(link->Ignore != 0));
    AddElement(document, entry, "Lag", XmlIntText(link->Lag));
    AddElement(document, entry, "LagPercent", XmlNumberText(link->LagPercent));
    AddElement(document, entry, "LagType", XmlIntText(link->LagType), false, kLagTypeComment);
    AddElement(document, entry, "LinkCategory", XmlIntText(link->Category), false, kLinkCategoryComment);
    AddElement(document, entry, "LinkedFrom", predecessor->ID);
    AddElement(document, entry, "LinkedTo", task.ID);
    AddElement(document, entry, "LinkType", XmlIntText(link->Kind), false, kLinkTypeComment);
  }
}

void CQuellarionXMLExport::WriteResourceAssignments(CXmlDocumentWrapper& document, CXmlNodeWrapper& element,
                                                    const CTask& task) {
  CXmlNodeWrapper assignments = AddElement(document, element, "ResourceAssignments", "");
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
    const CAssignment* assignment = plan_.GetAssignment(a);
    const CResource* resource = assignment != nullptr ? plan_.GetResource(assignment->Resource) : nullptr;
    if (resource == nullptr) continue;
    CXmlNodeWrapper entry =
        AddElement(document, assignments, "ResourceAssignment", "", false, {}, "Name", resource->ID);
    AddElement(document, entry, "Actual", XmlNumberText(assignment->Actual));
    AddElement(document, entry, "ActualCost", XmlNumberText(assignment->ActualCost));
    AddElement(document, entry, "Amount", XmlNumberText(assignment->Amount));
    AddElement(document, entry, "Budget", XmlNumberText(assignment->Budget));
    AddElement(document, entry, "BudgetCost", XmlNumberText(assignment->BudgetCost));
    AddElement(document, entry, "Earned", XmlNumberText(assignment->Earned));
    AddElement(document, entry, "EarnedCost", XmlNumberText(assignment->EarnedCost));
    AddElement(document, entry, "Loading", XmlIntText(assignment->Loading));
    AddElement(document, entry, "Name", resource->ID);
    AddElement(document, entry, "Remaining", XmlNumberText(assignment->Remaining));
    AddElement(document, entry, "RemainingCost", XmlNumberText(assignment->RemainingCost));
  }
}

void CQuellarionXMLExport::WriteTaskRisks(CXmlDocumentWrapper& document, std::vector<CXmlNodeWrapper>& elements) {
  plan_.UpdateRiskCache(true);
  const PlanRiskList& risks = plan_.GetRiskList();
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *plan_.GetRisk(r);
    const int t = risk.m_nTaskIndex;
    if (t < 0 || t >= static_cast<int>(elements.size()) || !elements[static_cast<std::size_t>(t)].IsValid()) continue;
    const CXmlNodeWrapper& element = elements[static_cast<std::size_t>(t)];
    CXmlNodeWrapper target;
    switch (risk.m_nKind) {
      case kRiskKindBranch:
        target = element.FindNode("RiskBranch");
        break;
      case kRiskKindExistence:
        target = element.FindNode("RiskExistence");
        break;
      case kRiskKindLinks:
        target = element.FindNode("RiskLinks");
        break;
      case kRiskKindDuration:
        target = element.FindNode("RiskRemainingDuration");
        break;
      case kRiskKindAssignment: {
        // The assignment's element sits at its place among the task's.
        const CTask& task = *plan_.GetTask(t);
        if (risk.m_nAssignmentIndex < 0 || risk.m_nAssignmentIndex >= task.AssignmentCount) break;
        const CXmlNodeWrapper assignments = element.FindNode("ResourceAssignments");
        int position = 0;
        for (int a = 0; a < risk.m_nAssignmentIndex; ++a) {
          const CAssignment* assignment = plan_.GetAssignment(task.FirstAssignment + a);
          if (assignment != nullptr && plan_.GetResource(assignment->Resource) != nullptr) ++position;
        }
        if (assignments.IsValid() && position < assignments.GetChildCount()) target = assignments.GetChildAt(position);
        break;
      }
      default:
        break;
    }
    if (target.IsValid()) WriteRiskDistribution(document, target, risk);
  }
}

}  // namespace quel

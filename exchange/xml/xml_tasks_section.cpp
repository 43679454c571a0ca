// The "Tasks" section of the XML plan file: the task user-field
// definitions, then every task nested under its summary parent with its
// task and assignment risks, written once in file order: where each task
// goes and which risks each one holds are worked out first.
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
#include "exchange/xml/xml_out.h"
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
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Writes the user-field definitions first, then plans the task elements in two passes before any
// task is written. PlaceTaskRisks gives each risk a slot and a number, and NestTasks decides which
// element holds which task. The public WriteTasks then walks that nesting with a stack of its own.
// WriteTask leaves the task's element open, so the children land inside it and the walk closes it
// afterwards. Both plans are indexed by the task's position in the plan's table, so the plan's
// tasks, assignments and risks must not change between planning and writing.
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

// Constraint codes are ordered with the start kinds below 5, so one comparison tells which side of
// the day the constraint date is written for. Code 3 is formatted as a start and code 6 as a
// finish; code 9 also falls on the finish side.
constexpr int kFirstFinishConstraint = 5;
// Tasks of this type and the next are written with a free start float of 0, whatever the record
// holds.
constexpr int kTaskMonitorType = 3;
constexpr int kTaskHammockType = 4;

// Tasks in the order they are written: every parent before its children,
// the children of one parent in table order. Walks the summary links, so a
// stale outline level cannot put a child before its parent.
std::vector<int> ParentsFirstOrder(const CBrenmoDoc& plan) {
  // The result holds each index from 0 to count - 1 once, and is empty for a plan without tasks.
  const int count = plan.GetTaskCount();
  std::vector<std::vector<int>> children(static_cast<std::size_t>(count));
  std::vector<int> roots;
  for (int t = 0; t < count; ++t) {
    const int parent = plan.GetParentTaskIndex(t);
    // A parent index outside the table, or a task that names itself as its parent, makes the task
    // a root. Without the range test the index into children would run past the vector.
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
  // With tasks 1 and 2 under 0 and task 3 under 1, the levels are {0}, {1, 2} and {3}, which gives
  // the order 0, 1, 2, 3. A cycle cannot keep this loop running, since none of its tasks is a root
  // and so the walk never enters it.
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

// Where each task's element goes as the file has always placed them: in
// the order above, under its parent when the parent's element is placed
// already, else at the top. The top-level tasks, then each task's children.
struct XmlTaskNesting {
  // Each task index stands in exactly one place, either here or in one of the child lists.
  std::vector<int> top;
  // Indexed by the parent's task index, with an empty list for a task without children.
  std::vector<std::vector<int>> children;
};

// Turns the flat order into lists that cannot contain a loop: a task goes under its parent only if
// the parent came earlier in the order. The depth-first walk in WriteTasks depends on this to come
// to an end and to write each task once.
XmlTaskNesting NestTasks(const CBrenmoDoc& plan) {
  const int count = plan.GetTaskCount();
  XmlTaskNesting nesting;
  nesting.children.resize(static_cast<std::size_t>(count));
  std::vector<char> placed(static_cast<std::size_t>(count), 0);
  for (const int t : ParentsFirstOrder(plan)) {
    const int parent = plan.GetParentTaskIndex(t);
    // For tasks 2 and 3 that name each other as parent, the order lists 2 first. Its parent 3 is
    // not placed yet, so 2 goes to the top, and then 3 goes under 2.
    if (parent >= 0 && parent < count && placed[static_cast<std::size_t>(parent)] != 0)
      nesting.children[static_cast<std::size_t>(parent)].push_back(t);
    else
      nesting.top.push_back(t);
    // Set after the parent test, so that it means "already has a place" for the tasks that follow.
    placed[static_cast<std::size_t>(t)] = 1;
  }
  return nesting;
}

// The places in a task's element that hold risks: its four risk elements,
// then its written assignments by position.
enum XmlRiskSlot : int { kSlotBranch, kSlotExistence, kSlotLinks, kSlotDuration, kSlotFirstAssignment };

}  // namespace

// A risk in its place in one task's element, with the number it is
// written with.
struct XmlPlacedRisk {
  // An XmlRiskSlot value, or kSlotFirstAssignment plus the position of a written assignment.
  int slot = 0;
  // Points at the plan's own risk and owns nothing, so the plan's risk list has to stay as it is
  // until the tasks are written.
  const CRisk* risk = nullptr;
  // Given in the plan's risk order, not in file order, so the numbers inside one task's element
  // need not rise.
  int number = 0;
};

// The risks of one task's element, in the plan's risk order.
struct XmlTaskRisks {
  // Kept unsorted by slot; WriteRisksOf picks out one slot at a time, and risks that share a slot
  // keep their order.
  std::vector<XmlPlacedRisk> entries;
};

namespace {

// The number of the task's assignments before `assignment` that are
// written (those whose resource the plan has).
int WrittenAssignmentsBefore(const CBrenmoDoc& plan, const CTask& task, int assignment) {
  // The skip rule here must match the one in WriteResourceAssignments, or risks end up under the
  // wrong assignment. If the second of three assignments has no resource in the plan, the third
  // gets position 1. Passing AssignmentCount gives the number of all written assignments.
  int position = 0;
  for (int a = 0; a < assignment; ++a) {
    const CAssignment* entry = plan.GetAssignment(task.FirstAssignment + a);
    if (entry != nullptr && plan.GetResource(entry->Resource) != nullptr) ++position;
  }
  return position;
}

// Each task and assignment risk's place, numbered in the plan's risk order
// from `firstNumber`; the number after the last.
int PlaceTaskRisks(CBrenmoDoc& plan, std::vector<XmlTaskRisks>& places, int firstNumber) {
  // Comes before the list is read, because the pointers stored below are taken from the plan's
  // risks as they stand after this call.
  plan.UpdateRiskCache(true);
  const PlanRiskList& risks = plan.GetRiskList();
  int number = firstNumber;
  for (int r = 0; r < risks.GetCount(); ++r) {
    const CRisk& risk = *plan.GetRisk(r);
    const int t = risk.m_nTaskIndex;
    // Risks that belong to no task in the table are passed over and use up no number.
    if (t < 0 || t >= static_cast<int>(places.size())) continue;
    // Stays -1 for a kind that has no place in a task's element, and such a risk is dropped at the
    // end of the loop.
    int slot = -1;
    switch (risk.m_nKind) {
      case kRiskKindBranch:
        slot = kSlotBranch;
        break;
      case kRiskKindExistence:
        slot = kSlotExistence;
        break;
      case kRiskKindLinks:
        slot = kSlotLinks;
        break;
      case kRiskKindDuration:
        slot = kSlotDuration;
        break;
      case kRiskKindAssignment: {
        // The assignment's element sits at its place among the written ones.
        const CTask& task = *plan.GetTask(t);
        // The stored index counts from the task's first assignment, not from the start of the
        // plan's table. Leaving the switch here keeps the slot at -1.
        if (risk.m_nAssignmentIndex < 0 || risk.m_nAssignmentIndex >= task.AssignmentCount) break;
        const int position = WrittenAssignmentsBefore(plan, task, risk.m_nAssignmentIndex);
        // When no assignment from this one onward is written, the position equals the total, and
        // the risk gets neither a slot nor a number.
        if (position < WrittenAssignmentsBefore(plan, task, task.AssignmentCount))
          slot = kSlotFirstAssignment + position;
        break;
      }
      default:
        break;
    }
    // The number goes up only for a risk that is placed, so the numbers in use have no gaps.
    // Starting at 7 with three risks of which the second is dropped, the others get 7 and 8 and
    // the method returns 9.
    if (slot >= 0) places[static_cast<std::size_t>(t)].entries.push_back({slot, &risk, number++});
  }
  return number;
}

}  // namespace

void CQuellarionXMLExport::WriteTasks(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  // Adapts the node tree to the XmlOut interface, so that both overloads share one writing
  // routine.
  XmlTreeOut out(document, root);
  WriteTasks(out);
}

void CQuellarionXMLExport::WriteTasks(XmlOut& out) {
  out.Open("Tasks");
  out.Open("Configuration");
  out.Open("UserFieldDefinitions");
  const CTaskFields& fields = plan_.GetTaskFields();
  // Used only as the total in the progress text. Built-in fields take the ids below
  // kBuiltInFieldCount and are not defined in the file.
  const int userFields = fields.GetCount() - kBuiltInFieldCount;
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) {
    const CTaskField& field = fields.GetField(id);
    out.Open("UserFieldDefinition", "ID", field.Guid);
    if (progress_ != nullptr)
      progress_->SetProgress(id - kBuiltInFieldCount + 1,
                             Format(LoadResString(kStrExportingUserField).c_str(), id - kBuiltInFieldCount + 1,
                                    userFields, field.LongName.c_str()),
                             {});
    // Only code fields carry a list of allowed values; for other types the ListValues element is
    // left out altogether, not written empty.
    if (field.Type == kFieldTypeCode) {
      out.Open("ListValues");
      for (int i = 0; i < field.GetCodeValueCount(); ++i) {
        out.Open("ListValue");
        out.Value("Description", field.GetCodeDescription(i));
        out.Value("Value", field.GetCodeValue(i));
        out.Close();
      }
      out.Close();
    }
    out.Value("Name", field.LongName);
    out.Value("Type", XmlIntText(field.Type), false, kFieldTypeComment);
    out.Close();
  }
  // Closes UserFieldDefinitions and then Configuration. "Tasks" stays open until the end of the
  // method, so the task elements become siblings of Configuration.
  out.Close();
  out.Close();

  std::vector<XmlTaskRisks> risks(static_cast<std::size_t>(plan_.GetTaskCount()));
  // The member takes the next free number back, so whatever is numbered from it later goes on
  // without repeating one used here.
  riskElementNumber_ = PlaceTaskRisks(plan_, risks, riskElementNumber_);
  const XmlTaskNesting nesting = NestTasks(plan_);
  // Depth first without recursion: a deep outline cannot exhaust the stack.
  // Each open task with the position of its next child.
  std::vector<std::pair<int, std::size_t>> open;
  int written = 0;
  const auto start = [&](int t) {
    ++written;
    const CTask& task = *plan_.GetTask(t);
    if (progress_ != nullptr && IsXmlProgressShown(written, plan_.GetTaskCount()))
      progress_->SetProgress(written,
                             Format(LoadResString(kStrExportingTask).c_str(), written, plan_.GetTaskCount(),
                                    task.ID.c_str(), task.Description.c_str()),
                             {});
    // Leaves the task's element open. The stack entry pushed next stands for that open element, so
    // the two must stay paired: one entry for each element still to be closed.
    WriteTask(out, t, risks[static_cast<std::size_t>(t)]);
    open.emplace_back(t, 0);
  };
  for (const int top : nesting.top) {
    start(top);
    while (!open.empty()) {
      // These names refer into the stack's last entry, so advancing next updates the stack itself.
      auto& [task, next] = open.back();
      const std::vector<int>& children = nesting.children[static_cast<std::size_t>(task)];
      if (next < children.size()) {
        // The child's position is stepped before start pushes a new entry. That push may move the
        // vector's storage and leave task and next dangling, so the loop goes round and binds them
        // again instead of using them further.
        start(children[next++]);
        continue;
      }
      // Reached once the last child is closed. For 0 with children 1 and 2, and 3 under 1, the
      // elements open and close as: open 0, 1, 3, close 3, 1, open 2, close 2, 0.
      out.Close();
      open.pop_back();
    }
  }
  out.Close();
}

// Writes nothing when the slot has no risk. The number was fixed by PlaceTaskRisks, so the order
// of these calls does not affect it.
void CQuellarionXMLExport::WriteRisksOf(XmlOut& out, const XmlTaskRisks& risks, int slot) {
  for (const XmlPlacedRisk& placed : risks.entries)
    if (placed.slot == slot) WriteRiskDistribution(out, *placed.risk, placed.number);
}

void CQuellarionXMLExport::WriteTask(XmlOut& out, int index, const XmlTaskRisks& risks) {
  const CTask& task = *plan_.GetTask(index);
  const PlanDates& dates = plan_.GetDates();
  // The finish flag tells the formatter which side of the day the date stands for, so finish
  // fields pass true and start fields false. Nudge and split dates bypass this helper and pass
  // false for the second argument.
  const auto dateTime = [&](int date, bool finish) { return dates.FormatDateXml(date, true, finish); };
  out.Open("Task", "ID", task.ID);
  out.Value("AlwaysCritical", XmlBoolText(task.AlwaysCritical));
  out.Value("CalculatedDuration", XmlIntText(task.CalculatedDuration));
  // A negative index means no calendar. That case and an index the plan cannot resolve both write
  // the "no calendar" text in place of a name.
  const CalendarRecord* calendar = task.Calendar >= 0 ? plan_.GetCalendars().GetCalendar(task.Calendar) : nullptr;
  out.Value("CalendarName", calendar != nullptr ? calendar->Name : LoadResString(kStrNoCalendar));
  out.Value("Comment", task.Comment);
  out.Open("Constraint");
  out.Value("Type", XmlIntText(task.ConstraintType), false, kConstraintComment);
  out.Value("Date", dateTime(task.ConstraintDate, task.ConstraintType >= kFirstFinishConstraint), true);
  out.Close();
  out.Open("Costs");
  out.Value("Actual", XmlNumberText(task.ActualCost));
  out.Value("BaselineBudget", XmlNumberText(task.BaselineBudgetCost));
  out.Value("Budget", XmlNumberText(task.BudgetCost));
  out.Value("Earned", XmlNumberText(task.EarnedCost));
  out.Value("Remaining", XmlNumberText(task.RemainingCost));
  out.Close();
  out.Value("Critical", XmlBoolText(task.Critical != 0));
  out.Open("Dates");
  out.Value("ActualFinish", dateTime(task.ActualFinish, true), true);
  out.Value("ActualStart", dateTime(task.ActualStart, false), true);
  out.Value("EarlyFinish", dateTime(task.EarlyFinish, true), true);
  out.Value("EarlyStart", dateTime(task.EarlyStart, false), true);
  out.Value("InterimActFinish", dateTime(task.InterimActFinish, true), true);
  out.Value("InterimActStart", dateTime(task.InterimActStart, false), true);
  out.Value("JustInTimeFinish", dateTime(task.JustInTimeFinish, true), true);
  out.Value("JustInTimeStart", dateTime(task.JustInTimeStart, false), true);
  out.Value("LateFinish", dateTime(task.LateFinish, true), true);
  out.Value("LateStart", dateTime(task.LateStart, false), true);
  out.Value("NudgeDate", dates.FormatDateXml(task.NudgeDate, false, false), true);
  // The actual date wins once there is one, and 0 counts as none: with ActualFinish 0 the early
  // finish is written. Start and finish are chosen separately, so a task under way shows its
  // actual start beside its early finish.
  out.Value("PreferredFinish",
            dateTime(task.ActualFinish != 0 ? task.ActualFinish : task.EarlyFinish, true), true);
  out.Value("PreferredStart",
            dateTime(task.ActualStart != 0 ? task.ActualStart : task.EarlyStart, false), true);
  out.Value("TargetFinish", dateTime(task.TargetFinish, true), true);
  out.Value("TargetStart", dateTime(task.TargetStart, false), true);
  out.Close();
  out.Value("Bookmark", XmlBoolText(task.Bookmark));
  out.Value("Description", task.Description);
  out.Value("ExternalUnique", XmlIntText(task.ExternalUnique));
  out.Value("FreeFloat", XmlIntText(task.FreeFloat));
  const bool noStartFloat = task.TaskType == kTaskMonitorType || task.TaskType == kTaskHammockType;
  out.Value("FreeStartFloat", XmlIntText(noStartFloat ? 0 : task.FreeStartFloat));
  out.Value("IgnoreTask", XmlBoolText(task.IgnoreTask));
  if (task.IgnoreTask) {
    // What the task gets back when it stops being ignored; its own duration
    // and nudge stay 0 while it is.
    out.Open("KeptWhileIgnored");
    out.Value("NudgeDate", dates.FormatDateXml(task.SavedNudgeDate, false, false), true);
    out.Value("RemainingDuration", XmlIntText(task.SavedRemainingDuration));
    out.Close();
  }
  // Written as false for every task; the comment beside it in the file points readers to the
  // constraint that replaced the flag.
  out.Value("JustInTime", XmlBoolText(false), false, kJustInTimeComment);
  out.Value("ID", task.ID);
  out.Value("Notes1", task.Notes1);
  out.Value("Notes2", task.Notes2);
  out.Value("OBS", task.OBS);
  // The file has no place for a probabilistic-branching cut: a cut task
  // goes out with the durations it gets back, so nothing is lost.
  out.Value("OriginalDuration", XmlIntText(UncutOriginalDuration(task)));
  out.Value("PercentComplete", XmlNumberText(task.PercentComplete));
  out.Value("PercentCompleteDefinition", XmlIntText(task.PercentCompleteDefinition));
  out.Value("PercentCompleteExpected", ExpectedPercentText(task), true);
  WritePredecessorLinks(out, task);
  out.Value("Priority", XmlIntText(task.Priority));
  // Uses the uncut value just as OriginalDuration does, so that the two durations in the file
  // belong together.
  out.Value("RemainingDuration", XmlIntText(UncutRemainingDuration(task)));
  WriteResourceAssignments(out, task, risks);
  // The table sets the order of the elements in the file. Each of the four is written even without
  // a risk, as an empty element.
  const std::pair<const char*, int> riskElements[] = {{"RiskBranch", kSlotBranch},
                                                      {"RiskExistence", kSlotExistence},
                                                      {"RiskLinks", kSlotLinks},
                                                      {"RiskRemainingDuration", kSlotDuration}};
  for (const auto& [name, slot] : riskElements) {
    out.Open(name);
    WriteRisksOf(out, risks, slot);
    out.Close();
  }
  out.Open("RiskStatistics");
  out.Value("CostSensitivity", XmlNumberText(task.CostSensitivity));
  out.Value("CostStdDeviation", XmlNumberText(task.CostStdDeviation));
  out.Value("CriticalityIndex", XmlNumberText(task.CriticalityIndex));
  out.Value("DurationCruciality", XmlNumberText(task.DurationCruciality));
  out.Value("DurationSensitivity", XmlNumberText(task.DurationSensitivity));
  out.Value("DurationStdDeviation", XmlNumberText(task.DurationStdDeviation));
  out.Value("MeanCost", XmlNumberText(task.MeanCost));
  out.Value("MeanDuration", XmlNumberText(task.MeanDuration));
  out.Value("MeanFinish", dateTime(task.MeanFinish, true), true);
  out.Value("MeanStart", dateTime(task.MeanStart, false), true);
  out.Value("PercentageTaskExisted", XmlNumberText(task.PercentageTaskExisted));
  out.Value("ScheduleSensitivityIndex", XmlNumberText(task.ScheduleSensitivityIndex));
  out.Close();
  out.Open("SplitDates");
  for (int i = 0; i < task.SplitCount; ++i) {
    out.Open("SplitDate");
    out.Value("PauseDate", dates.FormatDateXml(plan_.GetSplitStart(index, i), false, false), true);
    out.Value("ResumeDate", dates.FormatDateXml(plan_.GetSplitFinish(index, i), false, false), true);
    out.Close();
  }
  out.Close();
  out.Open("SplitOptions");
  out.Value("MaxDurationPerNonWorkPeriod", XmlIntText(task.MaxDurationPerNonWorkPeriod));
  out.Value("MaxSplitAllowed", XmlIntText(task.MaxSplitAllowed));
  out.Value("MinDurationPerWorkPeriod", XmlIntText(task.MinDurationPerWorkPeriod));
  out.Value("SplitMode", XmlIntText(task.SplitMode), false, kSplitModeComment);
  out.Close();
  out.Value("Style", "");
  out.Value("TaskType", XmlIntText(task.TaskType));
  out.Value("TotalFloat", XmlIntText(task.TotalFloat));
  out.Value("TotalStartFloat", XmlIntText(task.TotalStartFloat));
  out.Open("UserFieldValues");
  const CTaskFields& fields = plan_.GetTaskFields();
  // In the order of the definitions, not of the field keys: keys are made
  // anew in each plan, so a plan read back writes its values as they came.
  std::vector<std::pair<int, const CTaskFieldAssigned*>> byField;
  // Values that are missing or empty, and those whose key matches no field of this plan, are left
  // out.
  for (const auto& [guid, value] : task.UserFieldValues) {
    int id = -1;
    if (value == nullptr || value->GetValue().empty() || !fields.FindFieldByGuid(id, guid)) continue;
    byField.emplace_back(id, value.get());
  }
  std::sort(byField.begin(), byField.end(),
            [](const auto& left, const auto& right) { return left.first < right.first; });
  for (const auto& [id, value] : byField) {
    const std::string_view guid = value->Guid;
    const CTaskField& field = fields.GetField(id);
    out.Open("UserFieldValue", "ID", guid);
    out.Value("Name", field.LongName);
    out.Value("Type", XmlIntText(field.Type), false, kFieldTypeComment);
    // The value's own type decides the conversion, while the Type element above shows the field's.
    // A date is held as a number in text form and is turned into an XML date; any other value goes
    // out as stored.
    const int type = value->GetType();
    const bool isDate = type == kFieldTypeStartDate || type == kFieldTypeFinishDate;
    out.Value("Value",
              isDate ? dateTime(ParseIntPrefix(value->GetValue()), type == kFieldTypeFinishDate) : value->GetValue());
    out.Close();
  }
  out.Close();
  out.Value("WBS", task.WBS);
}

std::string CQuellarionXMLExport::ExpectedPercentText(const CTask& task) const {
  const int dataDate = plan_.PlanInfo().TimeNow;
  const int start = task.TargetStart;
  const int finish = task.TargetFinish;
  // A missing target date, or a target start on or after the data date, means no progress is
  // expected yet.
  if (start == 0 || finish == 0 || start >= dataDate) return XmlNumberText(0);
  // From here on start < dataDate <= finish, so the span counted for done is never reversed and
  // lies within the whole span.
  if (finish < dataDate) return XmlNumberText(100);
  const int whole = plan_.CountTaskWorkingSubUnits(task, start, finish, true);
  // Without working time in the target span there is no ratio to form; the empty text also avoids
  // a division by zero.
  if (whole == 0) return {};
  // Counts up to the unit before the data date. With 10 of 40 working units passed, the result is
  // 100.0 * 10 / 40 = 25; the 100.0 keeps the division from being done in integers.
  const int done = plan_.CountTaskWorkingSubUnits(task, start, dataDate - 1, true);
  return plan_.FormatNumber(100.0 * done / whole, 3, 8);
}

void CQuellarionXMLExport::WritePredecessorLinks(XmlOut& out, const CTask& task) {
  out.Open("PredecessorLinks");
  for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l) {
    const CLink* link = plan_.GetLink(l);
    // Entries that only record the summary structure share this table with the real links. They
    // are skipped, since the nesting of the task elements already expresses them.
    if (link == nullptr || link->Kind == kLinkParentEntry || link->Kind == kLinkChildEntry) continue;
    const CTask* predecessor = plan_.GetTask(link->Task);
    out.Open("PredecessorLink", "LinkedTo", predecessor->ID);
    // The stored calendar number is one-based: 3 means the calendar at index 2. Zero, a negative
    // number or a calendar that cannot be found is written as the bare number instead of a name.
    const bool named = link->LagCalendar > 0 && plan_.GetCalendars().GetCalendar(link->LagCalendar - 1) != nullptr;
    out.Value("Calendar",
              named ? plan_.GetCalendars().GetCalendar(link->LagCalendar - 1)->Name : XmlIntText(link->LagCalendar));
    out.Value("Driving", XmlBoolText(CBrenmoDoc::IsLinkDriving(*link)));
    out.Value("Float", XmlIntText(link->RelativeFloat));
    out.Value("Ignore", XmlBoolText(link->Ignore != 0));
    out.Value("Lag", XmlIntText(link->Lag));
    out.Value("LagPercent", XmlNumberText(link->LagPercent));
    out.Value("LagType", XmlIntText(link->LagType), false, kLagTypeComment);
    out.Value("LinkCategory", XmlIntText(link->Category), false, kLinkCategoryComment);
    out.Value("LinkedFrom", predecessor->ID);
    out.Value("LinkedTo", task.ID);
    out.Value("LinkType", XmlIntText(link->Kind), false, kLinkTypeComment);
    out.Close();
  }
  out.Close();
}

void CQuellarionXMLExport::WriteResourceAssignments(XmlOut& out, const CTask& task, const XmlTaskRisks& risks) {
  out.Open("ResourceAssignments");
  // Counts only the assignments written, not those visited.
  int position = 0;
  for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
    const CAssignment* assignment = plan_.GetAssignment(a);
    const CResource* resource = assignment != nullptr ? plan_.GetResource(assignment->Resource) : nullptr;
    // Skipped before the position moves on, by the same test as in WrittenAssignmentsBefore.
    if (resource == nullptr) continue;
    out.Open("ResourceAssignment", "Name", resource->ID);
    out.Value("Actual", XmlNumberText(assignment->Actual));
    out.Value("ActualCost", XmlNumberText(assignment->ActualCost));
    out.Value("Amount", XmlNumberText(assignment->Amount));
    out.Value("Budget", XmlNumberText(assignment->Budget));
    out.Value("BudgetCost", XmlNumberText(assignment->BudgetCost));
    out.Value("Earned", XmlNumberText(assignment->Earned));
    out.Value("EarnedCost", XmlNumberText(assignment->EarnedCost));
    out.Value("Loading", XmlIntText(assignment->Loading));
    out.Value("Name", resource->ID);
    out.Value("Remaining", XmlNumberText(assignment->Remaining));
    out.Value("RemainingCost", XmlNumberText(assignment->RemainingCost));
    // With kSlotFirstAssignment at 4, the first written assignment takes the risks of slot 4 and
    // the second those of slot 5, even if a skipped entry lies between them.
    WriteRisksOf(out, risks, kSlotFirstAssignment + position++);
    out.Close();
  }
  out.Close();
}

}  // namespace quel

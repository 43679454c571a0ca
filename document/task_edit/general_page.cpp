/*
 * Prepares the lists, selections and enabled states of the general controls in view_, and commits
 * list choices as field text. The Commit methods index the lists built by the last UpdatePage, so
 * a load must come first. The percent-complete methods work on the task record itself: the what-if
 * tries each method and restores the record, while applying one keeps it and refreshes what
 * depends on it. The monitor methods copy a task's filter out for editing and put the edited one
 * back.
 */
#include "document/task_edit/general_page.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/monitor_filters.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "model/summaries/percent_complete.h"

namespace quel {

namespace {

// The Type list offers these tokens of the type names, in this order.
constexpr int kOfferedTypes[] = {kTaskNormal, kTaskStartMilestone, kTaskMonitor, kTaskHammock, kTaskFinishMilestone};

}  // namespace

void CTaskBoxGeneral::UpdatePage() {
  const CTask* task = GetTask();
  // Cleared before the task test, so without a task the calendar list is empty and CommitCalendar
  // refuses any index.
  view_.calendars.clear();
  if (task == nullptr) return;
  const CBrenmoDoc& plan = *GetDocument();

  view_.calendars.push_back({LoadResString(kStrNoCalendar), -1});
  const std::vector<std::string> names = plan.GetCalendarNames();
  for (std::size_t i = 0; i < names.size(); ++i) view_.calendars.push_back({names[i], static_cast<int>(i)});
  // The list is sorted; its items are found by their data. A calendar no
  // item holds selects the last item.
  std::stable_sort(view_.calendars.begin(), view_.calendars.end(),
                   [](const ListItem& a, const ListItem& b) { return a.text < b.text; });
  // The list has one item more than there are names, so this is the last item, and the loop need
  // not test it. With three calendars the items are 0 to 3: the loop tests 0 to 2, and 3 stays
  // selected if none of them matches.
  view_.calendarIndex = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (view_.calendars[i].data == task->Calendar) {
      view_.calendarIndex = static_cast<int>(i);
      break;
    }

  const int type = task->TaskType;
  view_.remainingEnabled = task->ActualFinish == 0 && type == kTaskNormal;
  view_.canStretchEnabled = type == kTaskNormal;
  view_.ignore = task->IgnoreTask;
  // A task of another type can have its percentage typed if its method is the entered one.
  view_.percentEnabled = task->PercentCompleteDefinition == kPercentCompleteEntered || type == kTaskNormal;

  const std::string typeNames = LoadResString(kStrTaskTypeNames);
  view_.types.clear();
  view_.typeEnabled = type != kTaskSummary;
  // A summary task shows its own type as the single, locked item. For other tasks the index stays
  // -1 when the type is not among those offered.
  if (type == kTaskSummary) {
    view_.types.push_back({GetHashToken(typeNames, kTaskSummary), kTaskSummary});
    view_.typeIndex = 0;
  } else {
    view_.typeIndex = -1;
    for (const int offered : kOfferedTypes) {
      if (offered == type) view_.typeIndex = static_cast<int>(view_.types.size());
      view_.types.push_back({GetHashToken(typeNames, offered), offered});
    }
  }
  view_.monitorDefineVisible = type == kTaskMonitor;

  const std::string stretch = LoadResString(kStrCanStretchList);
  view_.canStretch = {GetHashToken(stretch, 0), GetHashToken(stretch, 1), GetHashToken(stretch, 2)};
  // The stored value is not the list position: -1 selects item 0, 2 selects item 1, and any other
  // value selects item 2.
  view_.canStretchIndex = task->CanStretch == -1 ? 0 : task->CanStretch == 2 ? 1 : 2;
}

bool CTaskBoxGeneral::CommitType(int listIndex) {
  bool changed = false;
  if (listIndex >= 0 && listIndex < static_cast<int>(view_.types.size()))
    changed = CommitFieldText(view_.types[static_cast<std::size_t>(listIndex)].text, kType.field);
  if (!changed) UpdatePage();
  return changed;
}

// The index counts in the sorted list, so it is turned into the item's text and not used as a
// calendar number.
bool CTaskBoxGeneral::CommitCalendar(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(view_.calendars.size())) return false;
  return CommitFieldText(view_.calendars[static_cast<std::size_t>(listIndex)].text, kCalendar.field);
}

bool CTaskBoxGeneral::CommitCanStretch(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(view_.canStretch.size())) return false;
  return CommitFieldText(view_.canStretch[static_cast<std::size_t>(listIndex)], kCanStretch.field);
}

// Works on the method now stored in the task. The caller must have checked that there is a task,
// as nothing is tested here.
void CTaskBoxGeneral::Recalculate() {
  CBrenmoDoc& plan = *GetDocument();
  const CTask* task = GetTask();
  if (task->TaskType == kTaskMonitor)
    plan.UpdateMonitorTask(GetTaskIndex());
  else
    plan.UpdatePercentComplete(GetTaskIndex());
}

// There is no separate calculation for a trial: each method is stored in the live task,
// recalculated and read back. The method and entered percentage are saved first for the restore.
PercentCompleteWhatIf CTaskBoxGeneral::WhatIfPercentComplete() {
  PercentCompleteWhatIf values;
  CTask* task = GetTask();
  if (task == nullptr) return values;
  values.method = task->PercentCompleteDefinition;
  values.entered = task->EnteredPercentComplete;
  const auto under = [&](int method) {
    GetTask()->PercentCompleteDefinition = method;
    Recalculate();
    return GetTask()->PercentComplete;
  };
  values.byChildDurations = under(kPercentCompleteChildDurations);
  values.byChildMean = under(kPercentCompleteChildMean);
  values.byRemaining = under(kPercentCompleteRemaining);
  task = GetTask();
  task->PercentCompleteDefinition = values.method;
  task->EnteredPercentComplete = values.entered;
  // Restoring the two inputs is not enough, since PercentComplete still holds the result of the
  // last trial. This run brings it back in line with the task's own method.
  Recalculate();
  return values;
}

void CTaskBoxGeneral::ApplyPercentCompleteMethod(int method) {
  CTask* task = GetTask();
  if (task == nullptr) return;
  CBrenmoDoc& plan = *GetDocument();
  // Compared before the assignment below, after which the two would be equal and the plan would
  // not be marked modified.
  const bool changed = task->PercentCompleteDefinition != method;
  task->PercentCompleteDefinition = method;
  Recalculate();
  UpdatePage();
  plan.UpdateAssignmentProgress(false);
  plan.RollUpSummaryResources();
  plan.RollUpSummaryCosts();
  // A new method is a change of the plan: without the mark it would be
  // lost at close without a question.
  if (changed) plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  plan.UpdateViewBases(nullptr, kHintGeneral);
}

bool CTaskBoxGeneral::GetMonitorFilter(CFilter& filter) const {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  if (plan == nullptr || task == nullptr) return false;
  const MonitorTaskFilter* entry = plan->GetMonitors().FindMonitorTask(GetTaskIndex());
  // An entry whose filter is missing or of another class is still editable: the dialog then starts
  // from a new filter over the plan's task fields. Without an entry the caller's filter is left
  // untouched.
  const auto* held = entry != nullptr ? dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter()) : nullptr;
  if (entry == nullptr) return false;
  filter = held != nullptr ? held->Filter() : CFilter(&plan->GetTaskFields());
  filter.SetDescription(task->Description);
  return true;
}

void CTaskBoxGeneral::ApplyMonitorFilter(const CFilter& filter) {
  CBrenmoDoc* plan = GetDocument();
  // Any result but kMonitorDone ends here, so a filter that was not taken neither recomputes
  // monitor tasks nor marks the plan modified.
  if (plan == nullptr || plan->SetMonitorFilter(GetTaskIndex(), filter) != kMonitorDone) return;
  plan->UpdateAllMonitorTasks();
  plan->SetModifiedAndUpdate(false, true, true, nullptr, kHintGeneral);
}

}  // namespace quel

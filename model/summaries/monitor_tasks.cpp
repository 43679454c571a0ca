/*
 * Turns tasks into monitors and recomputes each monitor's dates, costs, durations and progress
 * from the tasks its filter matches. The entries sit in fixed slots, and lookups go from a task
 * index to the first slot that names it. MakeMonitorTask strips the task of assignments, links and
 * risk before it takes a slot; UpdateMonitorTask later marks the matching tasks, totals them and
 * writes the results into the monitor's record. The table observes the plan's records, so the
 * stored indexes follow inserted and removed tasks.
 */
#include "model/summaries/monitor_tasks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/string_ids.h"
#include "model/summaries/summary_children.h"
#include "model/records/task_record.h"
#include "model/task_type_services.h"

namespace quel {

namespace {

constexpr int kIndentedTaskError = 37;
constexpr int kTooManyMonitorsError = 5;

std::size_t MonitorSlot(int index) { return static_cast<std::size_t>(index); }

// What the walk over the selected tasks collects.
struct Selection {
  // Also tells whether start and finish have been seeded: they are taken from the first selected
  // task whatever their value, so 0 is not read as "no date" there.
  int count = 0;
  std::int32_t start = 0;
  std::int32_t finish = 0;
  // For the two actual dates 0 means none.
  std::int32_t actualStart = 0;
  std::int32_t actualFinish = 0;
  bool allFinished = true;
  std::int64_t originalDurations = 0;
  std::int64_t calculatedDurations = 0;
  double percentages = 0.0;
  double costs[4] = {0.0, 0.0, 0.0, 0.0};  // budget, remaining, earned, actual
};

// Same order as Selection::costs: UpdateMonitorTask pairs letter c with sum c, then writes sums 0
// to 3 into the budget, remaining, earned and actual cost. Reordering one without the other would
// swap costs.
constexpr char kCostLetters[4] = {'b', 'r', 'e', 'a'};

}  // namespace

// ---- MonitorTaskFilter ---------------------------------------------------------------

MonitorTaskFilter::MonitorTaskFilter(int task, IMonitorFilterFactory& document)
    : task_(task), document_(document), filter_(document.NewFilter()) {}

void MonitorTaskFilter::SetFilter(const ITaskMatcher& filter) {
  // Copied before the old one goes: the given filter may be this entry's.
  std::unique_ptr<ITaskMatcher> copy = document_.CopyFilter(filter);
  filter_ = std::move(copy);
}

// ---- PlanMonitors ----------------------------------------------------------------------

PlanMonitors::PlanMonitors(ApplicationContext& context, PlanRecords& records, PlanResources& resources,
                           PlanNetwork& network, ITaskTypeServices& plan, IMonitorFilterFactory& filters)
    : context_(context), records_(records), resources_(resources), network_(network), plan_(plan),
      filters_(filters) {
  records_.AddRecordObserver(this);
}

// Ends the notices before the slots are destroyed, so the records hold no pointer to a dead
// observer.
PlanMonitors::~PlanMonitors() { records_.RemoveRecordObserver(this); }

MonitorTaskFilter* PlanMonitors::GetMonitorSlot(int slot) {
  return slot >= 0 && slot < kMaxMonitorTasks ? slots_[MonitorSlot(slot)].get() : nullptr;
}

const MonitorTaskFilter* PlanMonitors::GetMonitorSlot(int slot) const {
  return slot >= 0 && slot < kMaxMonitorTasks ? slots_[MonitorSlot(slot)].get() : nullptr;
}

// Linear search in which the lowest slot wins. Empty slots are skipped, because removals leave
// holes between used ones.
int PlanMonitors::FindSlot(int task) const {
  for (int slot = 0; slot < kMaxMonitorTasks; ++slot) {
    if (slots_[MonitorSlot(slot)] && slots_[MonitorSlot(slot)]->GetTaskIndex() == task) return slot;
  }
  return -1;
}

MonitorTaskFilter* PlanMonitors::FindMonitorTask(int task) {
  const int slot = FindSlot(task);
  return slot < 0 ? nullptr : slots_[MonitorSlot(slot)].get();
}

const MonitorTaskFilter* PlanMonitors::FindMonitorTask(int task) const {
  const int slot = FindSlot(task);
  return slot < 0 ? nullptr : slots_[MonitorSlot(slot)].get();
}

void PlanMonitors::ClearSlot(int slot) {
  // An empty slot must not lower count_, which equals the number of filled slots. Entries leave
  // only through here and arrive only through SetMonitorSlot, which keeps the two in step.
  if (!slots_[MonitorSlot(slot)]) return;
  slots_[MonitorSlot(slot)].reset();
  --count_;
}

MonitorTaskFilter* PlanMonitors::SetMonitorSlot(int slot, int task) {
  if (slot < 0 || slot >= kMaxMonitorTasks) return nullptr;
  // Clearing first lowers count_ for a replaced entry, so the increment below leaves the count
  // unchanged on replacement and one higher for an empty slot. The task index is stored unchecked.
  ClearSlot(slot);
  slots_[MonitorSlot(slot)] = std::make_unique<MonitorTaskFilter>(task, filters_);
  ++count_;
  return slots_[MonitorSlot(slot)].get();
}

void PlanMonitors::RemoveAllMonitors() {
  for (int slot = 0; slot < kMaxMonitorTasks; ++slot) ClearSlot(slot);
}

void PlanMonitors::RemoveTaskLinks(int task) {
  CTask& record = *records_.GetTask(task);
  // Each removal takes the entry at the front of its list; a removal that
  // fails (a damaged block) ends the loop.
  while (record.PredecessorCount > 0 && records_.IsLinkBlockInTable(record)) {
    // Copied, not referenced, because RemoveLink changes the link table while the entry's fields
    // are in use as its arguments.
    const CLink entry = *records_.GetLink(record.FirstLink);
    const std::int32_t before = record.PredecessorCount;
    network_.RemoveLink(entry.Task, task, entry.Lag, entry.Kind);
    if (record.PredecessorCount == before) break;
  }
  while (record.SuccessorCount > 0 && records_.IsLinkBlockInTable(record)) {
    // A task's block holds its predecessors first and its successors after them, so the first
    // successor lies PredecessorCount entries in.
    const CLink entry = *records_.GetLink(record.FirstLink + record.PredecessorCount);
    const std::int32_t before = record.SuccessorCount;
    network_.RemoveLink(task, entry.Task, entry.Lag, entry.Kind);
    if (record.SuccessorCount == before) break;
  }
}

int PlanMonitors::MakeMonitorTask(int task, bool showErrors) {
  CTask* record = records_.TryGetTask(task);
  if (record == nullptr) return kMonitorRefused;
  // Tested before the refusals and the prompt: a task that already has an entry succeeds without a
  // question and without any change, even when the table is full.
  if (FindSlot(task) >= 0) return kMonitorDone;
  if (record->SummaryLevel > 0) {
    ShowEditError(context_, kIndentedTaskError, showErrors);
    return kMonitorRefused;
  }
  if (count_ >= kMaxMonitorTasks) {
    ShowEditError(context_, kTooManyMonitorsError, showErrors);
    return kMonitorRefused;
  }
  // Only a caller that shows messages asks: importers and automation go on.
  if (showErrors) {
    PromptRequest request;
    request.text = LoadResString(kStrLinksWillGo);
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::OkCancel;
    request.icon = PromptIcon::Warning;
    request.defaultResult = PromptResult::Ok;
    if (context_.Prompt().Ask(request).result == PromptResult::Cancel) return kMonitorRefused;
  }

  // Takes the first assignment each time until none are left. A failed removal would leave the
  // count as it was, so it ends the loop instead of repeating for ever.
  while (record->AssignmentCount > 0 && records_.IsAssignmentBlockInTable(*record)) {
    const int resource = records_.GetAssignment(record->FirstAssignment)->Resource;
    if (!resources_.RemoveAssignment(task, resource, kAssignmentGroupResources)) break;
  }
  record->TaskType = kTaskMonitor;
  record->RemainingDuration = 0;
  record->OriginalDuration = 0;
  record->PercentComplete = 0.0;
  record->EnteredPercentComplete = 0.0;
  record->PercentCompleteDefinition = plan_.SummaryPercentCompleteMethod();
  RemoveTaskLinks(task);

  // The count check above guarantees a free slot. Holes are filled first: with slots 0 and 2 used,
  // the new entry goes into slot 1.
  for (int slot = 0; slot < kMaxMonitorTasks; ++slot) {
    if (slots_[MonitorSlot(slot)]) continue;
    SetMonitorSlot(slot, task);
    break;
  }
  // The task lets go of its risk before the risk is deleted, so the record does not name it during
  // the deletion. A negative number means the task has none.
  const std::int32_t risk = record->DurationRisk;
  record->DurationRisk = -1;
  if (risk >= 0) plan_.DeleteTaskRisk(risk);
  return kMonitorDone;
}

int PlanMonitors::RemoveMonitorTask(int task, bool ask) {
  const int slot = FindSlot(task);
  if (slot < 0) return kMonitorNotFound;
  if (ask) {
    PromptRequest request;
    request.text = LoadResString(kStrRemoveMonitor);
    request.caption = LoadResString(kStrApplicationTitle);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    request.defaultResult = PromptResult::Yes;
    if (context_.Prompt().Ask(request).result == PromptResult::No) return kMonitorRefused;
  }
  ClearSlot(slot);
  return kMonitorDone;
}

void PlanMonitors::UpdateMonitorTask(int task) {
  const int slot = FindSlot(task);
  // An entry may name an index outside the plan, since SetMonitorSlot does not check it; such a
  // monitor is left alone.
  if (slot < 0 || !records_.IsTaskIndex(task)) return;
  const ITaskMatcher* filter = slots_[MonitorSlot(slot)]->GetFilter();
  const int taskCount = records_.GetTaskCount();

  // Which tasks the filter selects, in the table's work buffer (taken out
  // while in use, so a nested update cannot write into it).
  std::vector<char> selected;
  selected.swap(selectedWork_);
  // Sizes the buffer to the present task count and clears marks left by the previous monitor. With
  // no filter all marks stay 0 and the monitor is treated as selecting nothing.
  selected.assign(MonitorSlot(taskCount), 0);
  if (filter != nullptr) {
    for (int i = 0; i < taskCount; ++i) {
      const CTask& other = *records_.GetTask(i);
      // The monitor itself is excluded by index as well as by type, so its old figures cannot feed
      // into its new ones.
      if (i != task && other.TaskType != kTaskMonitor && filter->MatchTask(other)) selected[MonitorSlot(i)] = 1;
    }
  }

  Selection found;
  for (int i = 0; i < taskCount; ++i) {
    if (selected[MonitorSlot(i)] == 0) continue;
    const CTask& other = *records_.GetTask(i);
    if (found.count == 0 || other.Start < found.start) found.start = other.Start;
    if (found.count == 0 || other.Finish > found.finish) found.finish = other.Finish;
    if (other.ActualStart != 0 && (found.actualStart == 0 || other.ActualStart < found.actualStart))
      found.actualStart = other.ActualStart;
    // One unfinished task settles the matter: later actual finishes are no longer gathered, and
    // the monitor gets no actual finish.
    if (other.ActualFinish == 0) found.allFinished = false;
    else if (found.allFinished) found.actualFinish = std::max(found.actualFinish, other.ActualFinish);
    found.originalDurations += other.OriginalDuration;
    found.calculatedDurations += other.CalculatedDuration;
    found.percentages += other.PercentComplete;
    ++found.count;

    // A summary's costs hold its children's: a task whose parent, or any
    // task further up, is selected as well is counted through it.
    bool counted = false;
    if (other.SummaryLevel > 0) {
      // The climb is limited to taskCount steps, so a damaged parent chain that loops still ends.
      // Example: a selected summary costs 100 and its selected child 40; the child is skipped and
      // the total stays 100, not 140.
      for (int up = GetParentTaskIndex(records_, i), steps = taskCount; up >= 0 && steps > 0 && !counted;
           up = GetParentTaskIndex(records_, up), --steps)
        counted = selected[MonitorSlot(up)] != 0;
    }
    if (!counted) {
      for (std::size_t c = 0; c < 4; ++c) found.costs[c] += plan_.GetTaskCost(other, kCostLetters[c]);
    }
  }

  // Hands the buffer back so that the next update can reuse its memory.
  selected.swap(selectedWork_);

  CTask& monitor = *records_.GetTask(task);
  // The summary-resource quantities are filled again by whoever rolls them
  // up; the costs come from the selected tasks.
  if (records_.IsAssignmentBlockInTable(monitor)) {
    // Summary-resource entries follow the task's own assignments in the same block, so the loop
    // starts after those and leaves them untouched.
    const int first = monitor.FirstAssignment + monitor.AssignmentCount;
    for (int i = first; i < first + monitor.SummaryAssignmentCount; ++i) {
      CAssignment& entry = *records_.GetAssignment(i);
      entry.Budget = 0.0;
      entry.Remaining = 0.0;
      entry.Earned = 0.0;
      entry.Actual = 0.0;
    }
  }
  monitor.BudgetCost = found.costs[0];
  monitor.RemainingCost = found.costs[1];
  monitor.EarnedCost = found.costs[2];
  monitor.ActualCost = found.costs[3];

  const std::int32_t dataDate = plan_.GetDataDate();
  // An empty selection gives a span that ends before it starts: with data date 500, start is 500
  // and finish 499. The test further down then finds 500 > 499 and sets the duration to 0.
  if (found.count == 0) {
    found.start = dataDate;
    found.finish = dataDate - 1;
  }
  monitor.Start = found.start;
  monitor.Finish = found.finish;
  monitor.EarlyStart = monitor.Start;
  monitor.LateStart = monitor.Start;
  monitor.EarlyFinish = monitor.Finish;
  monitor.LateFinish = monitor.Finish;
  // The just-in-time pass ran before this update on the monitor's old dates;
  // left alone they would trail the span by one analysis.
  monitor.JustInTimeStart = monitor.Start;
  monitor.JustInTimeFinish = monitor.Finish;

  // Work left from the data date (or the later start) to the finish; none
  // when the finish lies before that.
  const std::int32_t from = std::max(monitor.Start, dataDate);
  if (from > monitor.Finish) monitor.CalculatedDuration = 0;
  else monitor.CalculatedDuration = plan_.CountTaskWorkingSubUnits(monitor, from, monitor.Finish);

  monitor.ActualStart = found.actualStart;
  monitor.ActualFinish = found.count > 0 && found.allFinished && found.actualStart != 0 ? found.actualFinish : 0;
  // Must come before the remaining duration and the percentage are derived, so a finished monitor
  // has nothing remaining and methods 1 and 4 give 100 when its original duration is not 0.
  if (monitor.ActualFinish != 0) monitor.CalculatedDuration = 0;
  monitor.RemainingDuration = monitor.CalculatedDuration;

  double percent = monitor.PercentComplete;
  switch (monitor.PercentCompleteDefinition) {
    case 0:
      percent = monitor.EnteredPercentComplete;
      break;
    case 1:
    case 4:
      // Uses the monitor's own original duration, which MakeMonitorTask sets to 0, hence the zero
      // test. Integer division drops fractions: original 40 and calculated 15 give 2500 / 40 = 62.
      percent = monitor.OriginalDuration == 0
                    ? 0.0
                    : static_cast<double>((std::int64_t{monitor.OriginalDuration} - monitor.CalculatedDuration) * 100 /
                                          monitor.OriginalDuration);
      break;
    case 2:
      // Works on the sums over the selected tasks, so longer tasks weigh more: originals of 80 in
      // total with 20 still calculated give 75.
      percent = found.originalDurations == 0
                    ? 0.0
                    : static_cast<double>((found.originalDurations - found.calculatedDurations) * 100 /
                                          found.originalDurations);
      break;
    case 3:
      // Plain average with each selected task weighing the same, cut to a whole number: 50 and 25
      // give 37.
      percent = found.count == 0 ? 0.0 : static_cast<double>(static_cast<std::int64_t>(found.percentages / found.count));
      break;
    default:
      break;
  }
  // A calculated duration above the original makes the result negative: original 40 and calculated
  // 50 give -25, stored as 0. An unlisted method keeps the old percentage, within the same limits.
  monitor.PercentComplete = std::clamp(percent, 0.0, 100.0);
}

void PlanMonitors::UpdateAllMonitorTasks() {
  for (int slot = 0; slot < kMaxMonitorTasks; ++slot) {
    // The order of slots does not affect what is selected, because a filter match on another
    // monitor task is ignored.
    if (slots_[MonitorSlot(slot)]) UpdateMonitorTask(slots_[MonitorSlot(slot)]->GetTaskIndex());
  }
}

void PlanMonitors::OnRecordInserted(PlanTable table, int index) {
  if (table != PlanTable::Tasks) return;
  for (auto& entry : slots_) {
    if (entry) entry->SetTaskIndex(RenumberAfterInsert(entry->GetTaskIndex(), index));
  }
}

void PlanMonitors::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Tasks) return;
  for (int slot = 0; slot < kMaxMonitorTasks; ++slot) {
    MonitorTaskFilter* entry = slots_[MonitorSlot(slot)].get();
    if (entry == nullptr) continue;
    const int task = RenumberAfterRemove(entry->GetTaskIndex(), index);
    // A negative result means the entry's own task was removed, so its filter goes too; ClearSlot
    // keeps the count right.
    if (task < 0) ClearSlot(slot);
    else entry->SetTaskIndex(task);
  }
}

}  // namespace quel

// One number of how much of a resource a task uses, for formulas of
// calculated columns, demand formulas and automation.
#include "document/resources/task_resource_figures.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "model/summaries/summary_children.h"

namespace quel {

namespace {

// Works out a single figure for one resource on one task, or on a summary through its children.
// GetTaskResourceValue finds the resource, limits the dates to the plan and, for a summary,
// combines the children's figures as the summary letter asks. GetTaskResourceFigure does the work
// for one task: it either adds up stored assignment quantities or spreads usage over a date range
// and sums the days. Both set the value to 0 before anything else, so a caller that ignores a
// false result still adds 0.
bool IsIgnored(const CTask& task) { return task.IgnoreTask || task.Excluded; }

double QuantityOf(const CAssignment& assignment, char letter) {
  switch (letter) {
    case kFigureActual: return assignment.Actual;
    case kFigureBudget: return assignment.Budget;
    case kFigureEarned: return assignment.Earned;
    default: return assignment.Amount;
  }
}

}  // namespace

bool CBrenmoDoc::GetTaskResourceFigure(const CTask& task, std::string_view resourceId, char letter, double& value,
                                       int from, int to, int mode) {
  value = 0.0;
  int resource = -1;
  if (!FindResourceIndexById(resourceId, resource)) return false;
  if (IsIgnored(task)) return true;
  // A date of 0 means an open end. A range wholly outside the task returns false, while an ignored
  // task has already returned true with 0.
  if ((from != 0 && from > task.Finish) || (to != 0 && to < task.Start)) return false;
  const bool dated = from != 0 || to != 0;
  const PlanRecords& records = parts_->records_;
  const auto sumQuantities = [&](char quantity) {
    // The assignments of the resource, and in modes 1 and 2 its share in
    // every assignment of a resource holding it.
    const int first = task.FirstAssignment;
    // A negative first index or a run reaching past the table adds nothing, which keeps the loop
    // inside the assignment records.
    if (first < 0 || first + task.AssignmentCount > records.GetAssignmentCount()) return;
    for (int a = first; a < first + task.AssignmentCount; ++a) {
      const CAssignment& assignment = *records.GetAssignment(a);
      if (assignment.Resource == resource) value += QuantityOf(assignment, quantity);
      if (mode == kFigureResourceOnly) continue;
      double share = 0.0;
      GetSubResourceShare(assignment.Resource, resource, share);
      // The share stays 0 unless the lookup sets it. An assignment of 40 to a team in which the
      // resource has a share of 0.5 adds 20.
      value += QuantityOf(assignment, quantity) * share;
    }
  };
  switch (letter) {
    case kFigureEarned:
    case kFigureAmount:
      sumQuantities(letter);
      return true;
    case kFigureActual:
    case kFigureBudget:
      // Without dates the stored totals are enough; with a date given, the usage has to be spread
      // over time below.
      if (!dated) {
        sumQuantities(letter);
        return true;
      }
      break;
    case kFigureTotal: {
      double actual = 0.0;
      double remaining = 0.0;
      // Each call resets its own output and applies the same checks, which have already passed
      // here, so the two results can simply be added.
      GetTaskResourceFigure(task, resourceId, kFigureActual, actual, from, to, mode);
      GetTaskResourceFigure(task, resourceId, kFigureRemaining, remaining, from, to, mode);
      value = actual + remaining;
      return true;
    }
    case kFigureRemaining:
      break;
    default:
      return false;
  }

  // Usage over a range: missing dates come from the task's own.
  const bool started = task.ActualStart != 0;
  const bool finished = task.ActualFinish != 0;
  const bool startMilestone = task.TaskType == kTaskStartMilestone;
  const bool finishMilestone = task.TaskType == kTaskFinishMilestone;
  // Actual counts from the actual start, budget from the target start, and remaining from the
  // plan's TimeNow once the task has started, else from its start. A milestone is narrowed to a
  // single date.
  if (from == 0) {
    if (letter == kFigureActual) from = task.ActualStart;
    else if (letter == kFigureBudget) from = task.GetTargetStart();
    else if (!finished) from = started ? PlanInfo().TimeNow : task.Start;
    if (startMilestone) to = from;
    if (finishMilestone) from = to = task.Finish;
  }
  if (to == 0) {
    if (letter == kFigureActual) to = finished ? task.ActualFinish : PlanInfo().TimeNow;
    else if (letter == kFigureBudget) to = task.GetTargetFinish();
    else if (!finished) to = task.Finish;
    if (IsMilestoneTaskType(task.TaskType)) to = from;
  }
  // A range that ends before it starts shrinks to its end date: 30 to 25 becomes 25 to 25.
  if (to < from) from = to;
  // Remaining usage of a finished ordinary task asked for without dates leaves both at 0 and ends
  // here with 0.
  if (from <= 0 && to <= 0) return true;
  from = std::max(from, 0);
  // One slot per day, both ends included, and one extra slot that the sum below leaves out. For 10
  // to 14 that is 6 slots, of which the first 5 are added.
  const auto size = static_cast<std::size_t>(to - from + 2);
  // The buffer is a member that grows and is reused between calls, so the part in use must be
  // cleared each time or earlier usage would be counted again.
  if (figureVector_.size() < size) figureVector_.resize(size);
  std::fill(figureVector_.begin(), figureVector_.begin() + static_cast<std::ptrdiff_t>(size), 0.0);
  const PlanUsageProfiles::Kind kind = letter == kFigureActual   ? PlanUsageProfiles::Kind::Actual
                                       : letter == kFigureBudget ? PlanUsageProfiles::Kind::Target
                                                                 : PlanUsageProfiles::Kind::Current;
  parts_->quantities_.Usage().AddTaskUsage(kind, resource, task,
                                           mode == kFigureSummaryResources ? 1 : 0,
                                           mode == kFigureWithSubResourceShares, from, to, figureVector_);
  for (std::size_t k = 0; k + 1 < size; ++k) value += figureVector_[k];
  return true;
}

bool CBrenmoDoc::GetTaskResourceValue(const CTask& task, std::string_view resourceId, char letter, double& value,
                                      int from, int to, int mode, char summaryLetter,
                                      const ITaskFigureWeight* weight) {
  value = 0.0;
  int resource = -1;
  if (!FindResourceIndexById(resourceId, resource)) return false;
  const int planFinish = GetTimeAnalysis().GetPlanFinish();
  to = std::min(to, planFinish);
  // The start may reach one day past the plan's finish, so a range lying wholly after the plan
  // stays after it instead of falling on its last day. With a finish of 100, 150 to 160 becomes
  // 101 to 100.
  from = std::max(std::min(from, planFinish + 1), 0);
  if (task.TaskType != kTaskSummary) return GetTaskResourceFigure(task, resourceId, letter, value, from, to, mode);
  switch (summaryLetter) {
    case 'a':
    case 'o':
    case 's':
    case 'w': {
      double total = 0.0;
      double weights = 0.0;
      ForEachChildTask(parts_->records_, task, [&](int child) {
        const CTask& record = *GetTask(child);
        double figure = 0.0;
        double childWeight = 1.0;
        if (record.TaskType == kTaskSummary) {
          // A nested summary is reduced by the same letter first and then enters its parent with
          // weight 1; the weight callback is asked only for children that are not summaries.
          GetTaskResourceValue(record, resourceId, letter, figure, from, to, mode, summaryLetter, weight);
        } else {
          GetTaskResourceFigure(record, resourceId, letter, figure, from, to, mode);
          if (summaryLetter == 'w' && weight != nullptr) childWeight = weight->GetTaskWeight(child);
        }
        total += figure * childWeight;
        weights += childWeight;
      });
      // Children with figures 10 and 20 and weights 1 and 3 give 70 / 4 = 17.5 for 'w', and 15 for
      // 'a', where the weights are all 1. The test for 0 avoids a division when there are no
      // children or the weights cancel out.
      if ((summaryLetter == 'a' || summaryLetter == 'w') && weights != 0.0) total /= weights;
      // The letter 'o' adds the summary's own assignments to the children's sum, where 's' gives
      // the sum alone.
      if (summaryLetter == 'o') {
        double own = 0.0;
        GetTaskResourceFigure(task, resourceId, letter, own, from, to, mode);
        total += own;
      }
      value = total;
      return true;
    }
    // Succeeds with the 0 set at the start, without looking at the children.
    case 'b':
      return true;
    default:
      return GetTaskResourceFigure(task, resourceId, letter, value, from, to, mode);
  }
}

}  // namespace quel

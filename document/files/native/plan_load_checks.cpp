/*
 * Checks the numbers of a loaded plan against the tables they point into and describes the first
 * one that does not fit; an empty text means no problem was found. The time axis check needs only
 * the date settings, while the record check needs the records and the sizes of the calendar, split
 * and risk tables. It goes through default task, tasks, links, resources and assignments, and
 * searches for sub-resource loops last, because that search uses the resource indexes the earlier
 * steps have checked.
 */
#include "document/files/native/plan_load_checks.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

constexpr int kMaxSubUnitsPerDay = 1440;

// The end is exclusive, so a table's size can be passed as it is, and an empty table admits no
// index from 0 up. A first value of -1 lets -1 through as well. The 64-bit parameters take sums
// that would overflow an int.
bool InRange(std::int64_t value, std::int64_t first, std::int64_t end) { return value >= first && value < end; }

bool IsKnownLinkKind(std::int32_t kind) {
  return kind == kLinkStartToStart || kind == kLinkStartToFinish || kind == kLinkFinishToStart ||
         kind == kLinkFinishToFinish || kind == kLinkParentEntry || kind == kLinkChildEntry;
}

std::string TaskName(int index, const CTask& task) { return Format("task %d (\"%s\")", index + 1, task.ID); }

// Returns at the first misfit. The type and constraint tests take everything up to the last named
// constant, so a new constant numbered beyond it is refused until the bound moves. With 3
// calendars, -1 to 2 pass and 3 is refused.
std::string TaskProblem(const PlanRecords& records, int i, const CTask& task, int calendars, int splits, int risks) {
  if (!InRange(task.TaskType, kTaskNormal, kTaskFinishMilestone + 1))
    return Format("%s has the unknown type %d", TaskName(i, task), task.TaskType);
  if (!InRange(task.ConstraintType, kConstraintNone, kConstraintAsLateAsPossible + 1))
    return Format("%s has the unknown constraint type %d", TaskName(i, task), task.ConstraintType);
  if (!InRange(task.Calendar, -1, calendars))
    return Format("%s names calendar %d of %d", TaskName(i, task), task.Calendar, calendars);
  if (!records.IsLinkBlockInTable(task))
    return Format("%s names links %d to %d of %d", TaskName(i, task), task.FirstLink,
                  std::int64_t{task.FirstLink} + task.PredecessorCount + task.SuccessorCount, records.GetLinkCount());
  if (!records.IsAssignmentBlockInTable(task))
    return Format("%s names assignments %d to %d of %d", TaskName(i, task), task.FirstAssignment,
                  std::int64_t{task.FirstAssignment} + task.AssignmentCount + task.SummaryAssignmentCount,
                  records.GetAssignmentCount());
  // Without splits FirstSplit is not looked at. With 10 splits in the table, a first of 8 and a
  // count of 2 end at 10 and pass; a count of 3 ends at 11 and is refused. The sum is formed in 64
  // bits so that a huge first index cannot wrap around.
  if (task.SplitCount < 0 ||
      (task.SplitCount > 0 && (task.FirstSplit < 0 || std::int64_t{task.FirstSplit} + task.SplitCount > splits)))
    return Format("%s names splits %d to %d of %d", TaskName(i, task), task.FirstSplit,
                  std::int64_t{task.FirstSplit} + task.SplitCount, splits);
  for (const std::int32_t risk : {task.DurationRisk, task.LinksRisk, task.BranchRisk, task.ExistenceRisk}) {
    if (!InRange(risk, -1, risks)) return Format("%s names risk %d of %d", TaskName(i, task), risk, risks);
  }
  return {};
}

// With 4 calendars the highest lag code accepted is 4, which names calendar 3; code 5 is refused.
std::string LinkProblem(int i, const CLink& link, int tasks, int calendars) {
  if (!InRange(link.Task, 0, tasks)) return Format("link %d names task %d of %d", i + 1, link.Task + 1, tasks);
  if (!IsKnownLinkKind(link.Kind)) return Format("link %d has the unknown type %d", i + 1, link.Kind);
  // Lag calendar codes: -3 to 0 name rules, n > 0 calendar n - 1.
  if (!InRange(link.LagCalendar, -3, std::int64_t{calendars} + 1))
    return Format("link %d names lag calendar code %d with %d calendars", i + 1, link.LagCalendar, calendars);
  return {};
}

std::string ResourceProblem(int r, const CResource& resource, int resources, int calendars, int risks) {
  if (!InRange(resource.Calendar, -1, calendars))
    return Format("resource %d (\"%s\") names calendar %d of %d", r + 1, resource.ID, resource.Calendar, calendars);
  for (const CSubResourceEntry& entry : resource.SubResources) {
    // Unlike a calendar, a sub-resource has no -1 form. A resource naming itself is refused here,
    // before the search for longer loops.
    if (!InRange(entry.Resource, 0, resources) || entry.Resource == r)
      return Format("resource %d (\"%s\") names sub-resource %d of %d", r + 1, resource.ID, entry.Resource + 1,
                    resources);
    if (entry.Code >= risks)
      return Format("resource %d (\"%s\") names risk %d of %d", r + 1, resource.ID, entry.Code, risks);
  }
  return {};
}

// The first resource whose sub-resources lead back to it; -1 when none.
int FindSubResourceLoop(const PlanRecords& records) {
  // Walks the sub-resources depth first, with a stack of its own instead of recursion, so a long
  // chain cannot exhaust the call stack. Each stack entry holds a resource and the position of its
  // next sub-resource to visit.
  const int count = records.GetResourceCount();
  enum : std::uint8_t { kNew, kOnPath, kDone };
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kNew);
  std::vector<std::pair<int, int>> stack;
  for (int root = 0; root < count; ++root) {
    if (state[static_cast<std::size_t>(root)] != kNew) continue;
    stack.emplace_back(root, 0);
    state[static_cast<std::size_t>(root)] = kOnPath;
    while (!stack.empty()) {
      // These are references into the stack's last entry, so next++ is remembered there for when
      // the walk comes back. Adding an entry may move the storage, so neither may be used after
      // the emplace_back below.
      auto& [resource, next] = stack.back();
      const CResource& record = *records.GetResource(resource);
      if (next < record.SubResourceCount()) {
        const int sub = record.SubResources[static_cast<std::size_t>(next++)].Resource;
        // Meeting a resource still on the path closes a loop: with 0 leading to 1, 1 to 2 and 2 to
        // 1, the result is 1, not the root 0. A finished resource is passed over, so two resources
        // may share a sub-resource without it counting as a loop.
        if (state[static_cast<std::size_t>(sub)] == kOnPath) return sub;
        if (state[static_cast<std::size_t>(sub)] == kNew) {
          state[static_cast<std::size_t>(sub)] = kOnPath;
          stack.emplace_back(sub, 0);
        }
        continue;
      }
      state[static_cast<std::size_t>(resource)] = kDone;
      stack.pop_back();
    }
  }
  return -1;
}

}  // namespace

std::string FindTimeAxisProblem(const PlanDateSettings& dates) {
  // Both limits are included: 1 and 1440 periods pass, 0 and 1441 do not.
  if (!InRange(dates.numOfSubUnits, 1, kMaxSubUnitsPerDay + 1))
    return Format("the plan claims %d periods per day", dates.numOfSubUnits);
  if (!InRange(dates.timeAxisStartMonth, 1, 13) || !InRange(dates.timeAxisStartYear, 1, 10000))
    return Format("the plan's time axis starts in month %d of year %d", dates.timeAxisStartMonth,
                  dates.timeAxisStartYear);
  return {};
}

std::string FindRecordIndexProblem(const PlanRecords& records, int calendarCount, int splitCount, int riskCount) {
  const CTask& defaultTask = records.GetDefaultTask();
  if (!InRange(defaultTask.Calendar, -1, calendarCount))
    return Format("the default task names calendar %d of %d", defaultTask.Calendar, calendarCount);

  std::string problem;
  const int tasks = records.GetTaskCount();
  // Each loop also ends once a problem is set, so the first message is kept and the later loops do
  // not run.
  for (int i = 0; i < tasks && problem.empty(); ++i)
    problem = TaskProblem(records, i, *records.GetTask(i), calendarCount, splitCount, riskCount);
  for (int i = 0; i < records.GetLinkCount() && problem.empty(); ++i)
    problem = LinkProblem(i, *records.GetLink(i), tasks, calendarCount);
  const int resources = records.GetResourceCount();
  for (int r = 0; r < resources && problem.empty(); ++r)
    problem = ResourceProblem(r, *records.GetResource(r), resources, calendarCount, riskCount);
  for (int a = 0; a < records.GetAssignmentCount() && problem.empty(); ++a) {
    const CAssignment& assignment = *records.GetAssignment(a);
    if (!InRange(assignment.Resource, 0, resources))
      problem = Format("assignment %d names resource %d of %d", a + 1, assignment.Resource + 1, resources);
    else if (!InRange(assignment.Risk, -1, riskCount))
      problem = Format("assignment %d names risk %d of %d", a + 1, assignment.Risk, riskCount);
  }
  if (!problem.empty()) return problem;
  // Must stay behind the return above: the search uses sub-resource numbers as indexes without
  // testing them.
  const int loop = FindSubResourceLoop(records);
  if (loop >= 0)
    return Format("the sub-resources of resource %d (\"%s\") lead back to it", loop + 1,
                  records.GetResource(loop)->ID);
  return {};
}

}  // namespace quel

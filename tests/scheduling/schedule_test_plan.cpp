/*
 * Collects a plan in pending lists and writes it out as flat record tables for the time analysis.
 * Build sorts the links into blocks per task, then walks the tasks once, giving each its offsets
 * from running counters. Its first call appends every record, while later calls overwrite tasks
 * and links in place. Run calls Build and then the analysis, and the two half lookups read the
 * built records, so they need a Build first.
 */
#include "tests/scheduling/schedule_test_plan.h"

#include <gtest/gtest.h>

namespace quel {

namespace {

CalendarAxis DayAxis(int unitsPerDay) {
  CalendarAxis axis;
  axis.subUnitsPerDay = unitsPerDay;
  axis.startYear = 2000;
  axis.startMonth = 1;
  // Integer division: 8 units give periods of 180 minutes. The units must be nonzero and divide
  // 1440, or the periods do not fill the day.
  axis.periodMinutes = 1440 / unitsPerDay;
  return axis;
}

CLink MakeLink(int other, int kind, int lag, int lagCalendar, int category) {
  CLink link;
  link.Task = other;
  link.Kind = kind;
  link.Lag = lag;
  link.LagCalendar = lagCalendar;
  link.Category = static_cast<std::uint8_t>(category);
  return link;
}

}  // namespace

// Members are constructed in the order the class declares them, so analysis has to stay declared
// after the four objects it is given here.
ScheduleTestPlan::ScheduleTestPlan(int unitsPerDay)
    : prompt(std::make_shared<ScriptedPrompt>()),
      calendars(DayAxis(unitsPerDay)),
      analysis(context, records, calendars, splits) {
  context.SetPrompt(prompt);
  calendars.CreateDefaultCalendars();
}

int ScheduleTestPlan::Date(int year, int month, int day) const { return calendars.Dates().Date(year, month, day); }

int ScheduleTestPlan::AddTask(int duration, int calendar, int type) {
  CTask task;
  task.RemainingDuration = duration;
  task.Calendar = calendar;
  task.TaskType = type;
  tasks_.push_back(task);
  // Both lists grow with tasks_, so a task's index is valid in all three.
  splits_.emplace_back();
  resources_.emplace_back();
  return static_cast<int>(tasks_.size()) - 1;
}

void ScheduleTestPlan::Link(int predecessor, int successor, int kind, int lag, int lagCalendar, int category) {
  links_.push_back(PendingLink{predecessor, successor, MakeLink(0, kind, lag, lagCalendar, category)});
}

void ScheduleTestPlan::Parent(int summary, int child) { parents_.emplace_back(summary, child); }

void ScheduleTestPlan::AddSplit(int task, int pause, int resume) {
  splits_[static_cast<std::size_t>(task)].push_back(SplitPair{pause, resume});
}

void ScheduleTestPlan::AssignResource(int task, int calendar) {
  // The size before the push is the index of the resource added here. Every call makes a new
  // resource, even for a calendar already used.
  resources_[static_cast<std::size_t>(task)].push_back(static_cast<int>(resourceCalendars_.size()));
  resourceCalendars_.push_back(calendar);
}

void ScheduleTestPlan::Build() {
  const std::size_t count = tasks_.size();
  // Every task's block: its own predecessors and the entry naming its
  // parent (in either order), its children's entries; then its own
  // successors and the entry naming its parent, the entries to its children.
  std::vector<std::vector<CLink>> predecessors(count);
  std::vector<std::vector<CLink>> successors(count);
  std::vector<std::vector<CLink>> childEntries(count);
  std::vector<std::vector<CLink>> entriesToChildren(count);
  for (const PendingLink& link : links_) {
    // Both halves carry the same values and differ only in Task: for a link 0 to 1, task 1 gets a
    // predecessor half naming 0 and task 0 a successor half naming 1.
    CLink half = link.record;
    half.Task = link.predecessor;
    predecessors[static_cast<std::size_t>(link.successor)].push_back(half);
    half.Task = link.successor;
    successors[static_cast<std::size_t>(link.predecessor)].push_back(half);
  }
  for (const auto& [summary, child] : parents_) {
    auto& ownPredecessors = predecessors[static_cast<std::size_t>(child)];
    auto& ownSuccessors = successors[static_cast<std::size_t>(child)];
    // The two halves of a hierarchy pair share one kind: the child's predecessor entry matches the
    // summary's successor entry, and the child's successor entry the summary's predecessor entry.
    const CLink up = MakeLink(summary, kLinkParentEntry, 0, 0, 0);
    const CLink upSuccessor = MakeLink(summary, kLinkChildEntry, 0, 0, 0);
    ownPredecessors.insert(parentEntriesFirst ? ownPredecessors.begin() : ownPredecessors.end(), up);
    ownSuccessors.insert(parentEntriesFirst ? ownSuccessors.begin() : ownSuccessors.end(), upSuccessor);
    childEntries[static_cast<std::size_t>(summary)].push_back(MakeLink(child, kLinkChildEntry, 0, 0, 0));
    entriesToChildren[static_cast<std::size_t>(summary)].push_back(MakeLink(child, kLinkParentEntry, 0, 0, 0));
  }
  for (std::size_t t = 0; t < count; ++t) {
    // Appended only now, so that the children's entries close the list even when the summary has a
    // parent of its own.
    predecessors[t].insert(predecessors[t].end(), childEntries[t].begin(), childEntries[t].end());
    successors[t].insert(successors[t].end(), entriesToChildren[t].begin(), entriesToChildren[t].end());
  }

  const bool first = records.GetTaskCount() == 0;
  if (first) {
    for (std::size_t r = 0; r < resourceCalendars_.size(); ++r) {
      CResource resource;
      resource.Calendar = resourceCalendars_[r];
      resource.WorkCalendar = resourceCalendars_[r];
      records.AppendResource(resource);
    }
  } else {
    // A later Build must yield as many links as the first, because they are overwritten by
    // position; changing the fields of a link is fine.
    ASSERT_EQ(records.GetTaskCount(), static_cast<int>(count)) << "tasks are added before the first Build";
  }
  int linkIndex = 0;
  int assignmentIndex = 0;
  int splitIndex = 0;
  for (std::size_t t = 0; t < count; ++t) {
    // Works on a copy, so tasks_ keeps the inputs and each Build starts from them again, not from
    // analysed values.
    CTask task = tasks_[t];
    task.FirstLink = linkIndex;
    task.PredecessorCount = static_cast<std::int32_t>(predecessors[t].size());
    task.SuccessorCount = static_cast<std::int32_t>(successors[t].size());
    task.FirstAssignment = assignmentIndex;
    task.AssignmentCount = static_cast<std::int32_t>(resources_[t].size());
    // With 0, 2, 0 and 1 splits on four tasks, FirstSplit becomes 0, 0, 0 and 2.
    task.FirstSplit = splits_[t].empty() ? 0 : splitIndex;
    task.SplitCount = static_cast<std::int32_t>(splits_[t].size());
    // Predecessors go first: SuccessorHalf finds its block at FirstLink + PredecessorCount.
    for (const std::vector<CLink>* block : {&predecessors[t], &successors[t]}) {
      for (const CLink& link : *block) {
        if (first) {
          records.AppendLinkRecord(link);
        } else {
          *records.GetLink(linkIndex) = link;
        }
        ++linkIndex;
      }
    }
    for (const int resource : resources_[t]) {
      if (first) {
        CAssignment assignment;
        assignment.Resource = resource;
        records.AppendAssignment(assignment);
      }
      // Counted on later Builds too, where nothing is appended, so that the tasks get the same
      // offsets again.
      ++assignmentIndex;
    }
    for (const SplitPair& pair : splits_[t]) {
      if (first) splits.AppendSplit(pair.PauseDate, pair.ResumeDate);
      ++splitIndex;
    }
    if (first) {
      records.AppendTask(task);
    } else {
      records.SetTask(static_cast<int>(t), task);
    }
  }
}

int ScheduleTestPlan::Run(int showWarnings) {
  Build();
  return analysis.RunTimeAnalysis(showWarnings, 0);
}

const CLink* ScheduleTestPlan::PredecessorHalf(int successor, int predecessor) const {
  const CTask& task = *records.GetTask(successor);
  for (int i = 0; i < task.PredecessorCount; ++i) {
    const CLink* link = records.GetLink(task.FirstLink + i);
    // With parallel links between the same two tasks, the one added first is returned. Hierarchy
    // entries are skipped since they can name the same task.
    if (link->Task == predecessor && !IsHierarchyLinkKind(link->Kind)) return link;
  }
  return nullptr;
}

const CLink* ScheduleTestPlan::SuccessorHalf(int predecessor, int successor) const {
  const CTask& task = *records.GetTask(predecessor);
  for (int i = 0; i < task.SuccessorCount; ++i) {
    const CLink* link = records.GetLink(task.FirstLink + task.PredecessorCount + i);
    if (link->Task == successor && !IsHierarchyLinkKind(link->Kind)) return link;
  }
  return nullptr;
}

}  // namespace quel

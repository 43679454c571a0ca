// A full load into working data that a full load filled before reads again
// only the records whose inputs changed: whatever input of a task or link
// record, resource, assignment, split or setting changed, the working data
// then holds what a load into fresh working data gives, and schedules the
// same; changing the input back is seen too. Writers of the working data
// other than a full load (a risk iteration's load, the partial
// recalculation of nudged tasks) make the next analysis read every record.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/scheduling/analysis/schedule_values.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// Tests and edits name tasks by fixed number, up to 35, and count on 0 and 20 opening the two
// groups of twenty, so a smaller count or another grouping moves them onto tasks of a different
// kind.
constexpr int kKeptInputsTasks = 40;

// Two summaries over twenty tasks each (none when `flat`), a hammock,
// progress, constraints, a milestone, a split, an assigned resource,
// baselines and links of every kind with lags on several lag calendars.
void BuildKeptInputsPlan(ScheduleTestPlan& plan, bool flat = false) {
  const int planStart = plan.Date(2024, 1, 1);
  // The dates below are offsets from the plan start. The data date at +4 lies after the actual
  // start of task 3 at +1, so that task is in progress when the plan is loaded.
  plan.analysis.Settings().DataDate = planStart + 4;
  int summary = -1;
  for (int t = 0; t < kKeptInputsTasks; ++t) {
    // Tasks 0 and 20 open a group. The summary is added before its tasks because its number is
    // needed to parent them; in a flat plan the same places take ordinary tasks, so the numbers of
    // the tasks after them stay the same.
    if (t % 20 == 0) {
      summary = flat ? plan.AddTask(2) : plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskSummary);
      continue;
    }
    int task = -1;
    if (t == 12) {
      task = plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskFinishMilestone);
    } else if (t == 25 && !flat) {
      task = plan.AddTask(0, ScheduleTestPlan::kStandard, kTaskHammock);
    } else {
      // The number of the task sets its duration argument and its calendar: task 7 gets 1 + 7 % 6
      // = 2 and calendar 7 % 3 = 1. Neighbouring tasks thus differ in calendar, and a value loaded
      // into the wrong task is likely to show.
      task = plan.AddTask(1 + t % 6, t % 3);
    }
    if (!flat) {
      plan.Task(task).SummaryLevel = 1;
      plan.Parent(summary, task);
    }
  }
  // The tasks given special inputs from here on are those the edits change later: 3 for its actual
  // finish, 16 for its constraint, 8 and 10 for their baselines, 9 for its split and 5 for its
  // assignment. Moving one here means moving its edit too.
  plan.Task(3).ActualStart = planStart + 1;
  plan.Task(14).ConstraintType = kConstraintAsLateAsPossible;
  plan.Task(16).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(16).ConstraintDate = planStart + 20;
  plan.Task(8).TargetStart = planStart + 3;
  plan.Task(8).TargetFinish = planStart + 9;
  plan.Task(10).TargetStart = planStart + 5;
  plan.AddSplit(9, planStart + 6, planStart + 9);
  // Two assignments with different calendars give the edits something to switch between: one edit
  // points assignment 0 at resource 1, another changes the calendar of resource 0. Both go by
  // number, so the order of these two calls matters.
  plan.AssignResource(5, ScheduleTestPlan::kSixDay);
  plan.AssignResource(11, ScheduleTestPlan::kSevenDay);
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish, kLinkStartToFinish};
  const int lagCalendars[] = {0, -1, -2, -3, 2};
  // Starts at 2 because the rule below gives task 1 no predecessor. The first task of the second
  // group, 20, is skipped as a successor, being a summary unless the plan is flat.
  for (int successor = 2; successor < kKeptInputsTasks; ++successor) {
    if (successor % 20 == 0) continue;
    // An odd task precedes the two after it: successors 14 and 15 both get 13. The groups are
    // joined as well, since successor 21 gets 19.
    const int predecessor = successor - 1 - successor % 2;
    if (predecessor % 20 == 0 && !flat) continue;
    // Kind, lag and lag calendar follow from the successor's number. Successor 15 is linked from
    // 13 with kinds[3], start to finish, a lag of 2 and lag calendar 0; successor 26 is linked
    // from 25 with kinds[2], finish to finish, no lag and lag calendar -1.
    plan.Link(predecessor, successor, kinds[successor % 4], successor % 5 == 0 ? 2 : 0, lagCalendars[successor % 5]);
  }
  if (!flat) plan.Link(22, 25);
  // Gives task 30 a second predecessor beside 29 from the loop: the hammock 25, or task 24 in a
  // flat plan.
  plan.Link(25 - (flat ? 1 : 0), 30);
  plan.Build();
}

// One change of an input, and whether the load can take it without
// reading every record.
struct KeptInputsEdit {
  // Shown by the trace of a failing test, so it should tell the edit apart from the others in the
  // table.
  const char* name;
  // Works on a plan that is already built, and changes fields in place. Adding task, link,
  // resource or assignment records here would break the undoing, which puts back as many records
  // as were saved.
  std::function<void(ScheduleTestPlan&)> apply;
  // What LastFullLoadKeptInputs() must answer after the edit and again after its undoing. It
  // concerns only how the load was done; the loaded values must equal those of a fresh load either
  // way.
  bool keptInputs;
};

std::vector<KeptInputsEdit> KeptInputsEdits() {
  // The number and the change are captured by value because the returned function outlives this
  // call inside the table. The record is looked up when the edit is applied, since each test run
  // builds a plan of its own.
  const auto task = [](int t, std::function<void(CTask&)> change) {
    return [t, change](ScheduleTestPlan& plan) { change(*plan.records.GetTask(t)); };
  };
  // The number is that of the successor: link(15, ...) changes the half that
  // FirstLogicPredecessorHalf finds for task 15, which the plan links from task 13. The half is
  // found at the time of the edit, for the plan being edited.
  const auto link = [](int t, std::function<void(CLink&)> change) {
    return [t, change](ScheduleTestPlan& plan) {
      change(*plan.records.GetLink(FirstLogicPredecessorHalf(plan.records, t)));
    };
  };
  // The flag is true where a single task or link can be read again by itself, even with an
  // impossible value such as a link to task 100000, and false where the edit touches calendars,
  // assignments, splits, the outline, a task type or certain settings. Retained logic is a setting
  // that does not force a full read. Some entries write results or unread fields, to show that the
  // load is not misled by them. For the successor count, task 33 precedes 34 and 35, so its count
  // goes from 2 to 1 and stays within the table.
  return {
      {"remaining duration", task(7, [](CTask& r) { r.RemainingDuration += 3; }), true},
      {"actual start", task(4, [](CTask& r) { r.ActualStart = r.EarlyStart; }), true},
      {"actual finish", task(3, [](CTask& r) { r.ActualFinish = r.ActualStart + 2; }), true},
      {"constraint type", task(16, [](CTask& r) { r.ConstraintType = kConstraintMustStartOn; }), true},
      {"constraint date", task(16, [](CTask& r) { r.ConstraintDate += 7; }), true},
      {"constraint date alone of an unconstrained task", task(17, [](CTask& r) { r.ConstraintDate = 12; }), true},
      {"nudge date", task(18, [](CTask& r) { r.NudgeDate = r.EarlyStart + 5; }), true},
      {"stretch setting", task(21, [](CTask& r) { r.CanStretch = 2; }), true},
      {"ignored", task(13, [](CTask& r) { r.IgnoreTask = true; }), true},
      {"always critical", task(27, [](CTask& r) { r.AlwaysCritical = true; }), true},
      {"baseline start", task(10, [](CTask& r) { r.TargetStart += 4; }), true},
      {"baseline finish", task(8, [](CTask& r) { r.TargetFinish += 4; }), true},
      {"link block outside the table", task(33, [](CTask& r) { r.PredecessorCount = 100000; }), true},
      {"a result written over", task(7, [](CTask& r) {
         r.EarlyStart = 99999;
         r.LateFinish = 5;
         r.TotalFloat = -4;
         r.Critical = 2;
       }), true},
      {"a summary's remaining duration", task(20, [](CTask& r) { r.RemainingDuration = 9; }), true},
      {"constraint type without a date", task(17, [](CTask& r) { r.ConstraintType = kConstraintStartOnOrAfter; }),
       true},
      {"a constrained task ignored", task(16, [](CTask& r) { r.IgnoreTask = true; }), true},
      {"baseline start of a milestone", task(12, [](CTask& r) { r.TargetStart = r.EarlyStart + 2; }), true},
      {"fields no load reads", task(7, [](CTask& r) {
         r.OriginalDuration += 5;
         r.InterimActStart = 3;
         r.LinkEnds = 0x20;
       }), true},
      // The fields that share the record's lines with the inputs and
      // results.
      {"second ignore flag and split settings no load reads", task(7, [](CTask& r) {
         r.Excluded = true;
         r.SplitMode = kSplitNever;
         r.MaxSplitAllowed = 3;
         r.PercentCompleteDefinition = 0;
       }), true},
      {"hammock mark written over", task(7, [](CTask& r) { r.StretchedByHammock = true; }), true},
      {"just-in-time dates and durations written over", task(6, [](CTask& r) {
         r.JustInTimeStart = 4;
         r.JustInTimeFinish = 99999;
         r.CalculatedDuration = 77;
         r.ElapsedDuration = 1;
       }), true},
      {"successor count within the table", task(33, [](CTask& r) { r.SuccessorCount -= 1; }), true},
      // Scheduled as a normal task, as a load of every record takes it.
      {"unknown task type", task(7, [](CTask& r) { r.TaskType = 42; }), true},
      {"task type", task(7, [](CTask& r) { r.TaskType = kTaskStartMilestone; }), false},
      {"outline level", task(7, [](CTask& r) { r.SummaryLevel = 2; }), false},
      {"calendar", task(7, [](CTask& r) { r.Calendar = ScheduleTestPlan::kSixDay; }), false},
      {"assignment block", task(5, [](CTask& r) { r.AssignmentCount = 0; }), false},
      {"split run", task(9, [](CTask& r) { r.SplitCount = 0; }), false},
      {"the split table",
       [](ScheduleTestPlan& plan) { plan.splits.AppendSplit(plan.Date(2024, 2, 1), plan.Date(2024, 2, 5)); }, false},
      {"an assignment's resource", [](ScheduleTestPlan& plan) { plan.records.GetAssignment(0)->Resource = 1; }, false},
      {"a resource's calendar",
       [](ScheduleTestPlan& plan) { plan.records.GetResource(0)->WorkCalendar = ScheduleTestPlan::kStandard; }, false},
      {"link lag", link(15, [](CLink& r) { r.Lag = 3; }), true},
      {"link kind", link(22, [](CLink& r) { r.Kind = kLinkFinishToFinish; }), true},
      {"link switched off", link(23, [](CLink& r) { r.Ignore = 1; }), true},
      {"link end ignored", link(24, [](CLink& r) { r.EndIgnored = 1; }), true},
      {"lag calendar", link(26, [](CLink& r) { r.LagCalendar = 3; }), true},
      {"link category", link(28, [](CLink& r) { r.Category = 77; }), true},
      {"link names another task", link(31, [](CLink& r) { r.Task = 2; }), true},
      {"link float written over", link(32, [](CLink& r) { r.RelativeFloat = 777; }), true},
      {"link names no task", link(33, [](CLink& r) { r.Task = 100000; }), true},
      {"unknown link kind", link(34, [](CLink& r) { r.Kind = 9; }), true},
      {"link fields no load reads", link(35, [](CLink& r) {
         r.LagPercent = 12.5;
         r.Reserved40 = 7;
       }), true},
      {"plan stretch setting", [](ScheduleTestPlan& plan) { plan.analysis.Settings().MinimiseStretch = 2; }, false},
      {"plan lag calendar", [](ScheduleTestPlan& plan) { plan.analysis.Settings().FSLinkCalType = 2; }, false},
      {"retained logic", [](ScheduleTestPlan& plan) {
         plan.analysis.Settings().RetainedLogic = !plan.analysis.Settings().RetainedLogic;
       }, true},
  };
}

// Compares a calendar set by content, because two tables filled in a different order may number
// the same set differently. Slots 3 and 7 give the values 2, 3, 7: the leading count keeps
// neighbouring sets apart, and a negative set number is stored as it is and cannot be taken for a
// count.
void PushKeptInputsSet(const CalendarSetTable& sets, int set, std::vector<std::int64_t>& values) {
  if (set < 0) {
    values.push_back(set);
    return;
  }
  const auto slots = sets.Slots(set);
  values.push_back(static_cast<std::int64_t>(slots.size()));
  values.insert(values.end(), slots.begin(), slots.end());
}

// What a load leaves in the working data: every input and result it takes
// of each task and link half (calendar sets by their calendars), the
// pairing, the link categories and what the loader notes of the plan.
std::vector<std::int64_t> KeptInputsDataValues(const ScheduleData& data, const CalendarSetTable& sets) {
  std::vector<std::int64_t> values;
  // The task arrays run in parallel: index t means the same task in tasks, fixed, rare, recorded
  // and inputs.
  for (std::size_t t = 0; t < data.tasks.size(); ++t) {
    const ScheduleTask& task = data.tasks[t];
    const FixedTaskFields& fixed = data.fixed[t];
    const RareTaskFields& rare = data.rare[t];
    const TaskResultValues& recorded = data.recorded[t];
    // Of the engine flags only kTaskDurationsCleared is compared, so other bits may differ between
    // two loads without failing a test. The braces reject a narrowing conversion at compile time.
    // A new input or result of the working data has to be added to this list, or a stale value in
    // it goes unnoticed.
    for (const std::int64_t value :
         {std::int64_t{task.TaskType}, std::int64_t{task.Flags},
          std::int64_t{task.EngineFlags & kTaskDurationsCleared}, std::int64_t{task.RemainingDuration},
          std::int64_t{data.inputs[t].ActualStart}, std::int64_t{data.inputs[t].ActualFinish},
          std::int64_t{task.Constraint}, std::int64_t{data.inputs[t].Stretch}, std::int64_t{task.Progress},
          std::int64_t{fixed.FirstLink}, std::int64_t{fixed.PredecessorCount},
          std::int64_t{fixed.SuccessorCount}, std::int64_t{fixed.FirstGap}, std::int64_t{fixed.GapCount},
          std::int64_t{task.EarlyStart}, std::int64_t{task.EarlyFinish}, std::int64_t{task.LateStart},
          std::int64_t{task.LateFinish}, std::int64_t{task.ScheduledStart}, std::int64_t{task.ScheduledFinish},
          std::int64_t{task.TotalFloat}, std::int64_t{task.TotalStartFloat},
          std::int64_t{data.DeferredAt(t).FreeFloat}, std::int64_t{data.DeferredAt(t).FreeStartFloat}, std::int64_t{task.CalculatedDuration},
          std::int64_t{data.DeferredAt(t).ElapsedDuration}, std::int64_t{task.SchedulingWarnings}, std::int64_t{task.Critical},
          std::int64_t{rare.ConstraintDate}, std::int64_t{rare.NudgeDate}, std::int64_t{rare.TargetFinish},
          std::int64_t{rare.JustInTimeStart}, std::int64_t{rare.JustInTimeFinish},
          std::int64_t{recorded.EarlyStart}, std::int64_t{recorded.LateFinish}, std::int64_t{recorded.TotalFloat},
          std::int64_t{recorded.StretchedByHammock}})
      values.push_back(value);
    PushKeptInputsSet(sets, fixed.CalendarSet, values);
  }
  for (std::size_t t = 0; t < data.gaps.size(); ++t) {
    values.push_back(data.gaps[t].PauseDate);
    values.push_back(data.gaps[t].ResumeDate);
  }
  // Links are listed by half, with their current and recorded floats in arrays of the same index.
  // Twin is included, so a pairing left over from before an edit shows up even where the other
  // fields agree.
  for (std::size_t h = 0; h < data.links.size(); ++h) {
    const ScheduleLink& link = data.links[h];
    for (const std::int64_t value :
         {std::int64_t{link.Task}, std::int64_t{link.Lag}, std::int64_t{data.linkFloats[h]}, std::int64_t{link.Twin},
          std::int64_t{link.Kind}, std::int64_t{link.Category}, std::int64_t{link.Active},
          std::int64_t{link.LagCode}, std::int64_t{data.recordedLinkFloats[h]}})
      values.push_back(value);
    PushKeptInputsSet(sets, link.LagSet, values);
  }
  // The categories are unsigned 64-bit words, hence the explicit cast: brace conversion to a
  // signed value would not compile.
  for (const std::uint64_t categories : data.linkCategories) values.push_back(static_cast<std::int64_t>(categories));
  return values;
}

// Adds what the loader itself notes to the values of the working data. Of the tasks to read again
// only the number is compared, not which tasks they are.
std::vector<std::int64_t> KeptInputsLoadedValues(const LoadedSchedule& loaded) {
  std::vector<std::int64_t> values = KeptInputsDataValues(loaded.data, loaded.sets);
  values.push_back(loaded.loader.MaxOutlineLevel());
  values.push_back(loaded.loader.HasHammocks());
  values.push_back(loaded.loader.HasSummaries());
  values.push_back(static_cast<std::int64_t>(loaded.loader.RereadTasks().size()));
  return values;
}

// Loads the records into `kept` and into fresh working data and compares
// what the two loads leave and what the passes then give.
void ExpectKeptLoadAsFresh(ScheduleTestPlan& plan, LoadedSchedule& kept, bool keptInputs) {
  const ScheduleSettings& settings = plan.analysis.Settings();
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, kept.sets, kept.data);
  // Asked straight after the load it refers to. Without this check a loader that read every record
  // each time would pass the comparisons below.
  EXPECT_EQ(kept.loader.LastFullLoadKeptInputs(), keptInputs);
  LoadedSchedule fresh;
  fresh.loader.LoadFull(plan.records, plan.calendars, plan.splits, settings, fresh.sets, fresh.data);
  EXPECT_FALSE(fresh.loader.LastFullLoadKeptInputs());
  // The loaded values are compared before the passes run, because the passes write results into
  // the same working data. A difference found here comes from the load; one found only in the next
  // comparison shows in the scheduling.
  EXPECT_EQ(FirstValueDifference(KeptInputsLoadedValues(fresh), KeptInputsLoadedValues(kept)), "");
  EXPECT_EQ(FirstValueDifference(ScheduleValuesAfterRun(fresh, settings), ScheduleValuesAfterRun(kept, settings)),
            "");
}

// The inputs an edit may change, to put back.
struct KeptInputsSaved {
  // Has to be made before the edit. Task and link records, settings and the split table are copied
  // whole, but of a resource only its calendar and of an assignment only its resource, so an edit
  // of another field there needs a new member here.
  explicit KeptInputsSaved(const ScheduleTestPlan& plan) : settings(plan.analysis.Settings()), splits(plan.splits) {
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) tasks.push_back(*plan.records.GetTask(t));
    for (int h = 0; h < plan.records.GetLinkCount(); ++h) links.push_back(*plan.records.GetLink(h));
    for (int r = 0; r < plan.records.GetResourceCount(); ++r)
      resourceCalendars.push_back(plan.records.GetResource(r)->WorkCalendar);
    for (int a = 0; a < plan.records.GetAssignmentCount(); ++a)
      assignedResources.push_back(plan.records.GetAssignment(a)->Resource);
  }
  // Writes the saved values back into the existing records. The loops run to the present record
  // counts and index the saved vectors with them, so the counts must be the same as when the copy
  // was made. Results in the task and link records go back along with the inputs.
  void PutBack(ScheduleTestPlan& plan) const {
    plan.analysis.Settings() = settings;
    plan.splits = splits;
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) *plan.records.GetTask(t) = tasks[static_cast<std::size_t>(t)];
    for (int h = 0; h < plan.records.GetLinkCount(); ++h) *plan.records.GetLink(h) = links[static_cast<std::size_t>(h)];
    for (int r = 0; r < plan.records.GetResourceCount(); ++r)
      plan.records.GetResource(r)->WorkCalendar = resourceCalendars[static_cast<std::size_t>(r)];
    for (int a = 0; a < plan.records.GetAssignmentCount(); ++a)
      plan.records.GetAssignment(a)->Resource = assignedResources[static_cast<std::size_t>(a)];
  }
  ScheduleSettings settings;
  TaskSplitTable splits;
  std::vector<CTask> tasks;
  std::vector<CLink> links;
  std::vector<std::int32_t> resourceCalendars;
  std::vector<std::int32_t> assignedResources;
};

TEST(KeptInputsLoadTest, UnchangedRecordsKeepTheirInputs) {
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "with summaries");
    ScheduleTestPlan plan;
    BuildKeptInputsPlan(plan, flat);
    LoadedSchedule kept;
    kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), kept.sets, kept.data);
    EXPECT_FALSE(kept.loader.LastFullLoadKeptInputs());
    // Runs the passes so that the next load meets working data holding results, as it would after
    // an analysis, and not just a load.
    ScheduleValuesAfterRun(kept, plan.analysis.Settings());
    // Taken after the first load and run, which may still grow the storage. The two loads that
    // follow must leave the sum unchanged.
    const int growth = kept.loader.GrowthCount() + kept.sets.GrowthCount();
    ExpectKeptLoadAsFresh(plan, kept, true);
    // The second repeat shows that a load which kept its inputs leaves enough behind for the next
    // one to keep them too.
    ExpectKeptLoadAsFresh(plan, kept, true);
    EXPECT_EQ(kept.loader.GrowthCount() + kept.sets.GrowthCount(), growth);
  }
}

TEST(KeptInputsLoadTest, EachChangedInputLoadsAsALoadOfEveryRecordAndSoDoesItsUndoing) {
  for (const KeptInputsEdit& edit : KeptInputsEdits()) {
    SCOPED_TRACE(edit.name);
    ScheduleTestPlan plan;
    BuildKeptInputsPlan(plan);
    LoadedSchedule kept;
    kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), kept.sets, kept.data);
    ScheduleValuesAfterRun(kept, plan.analysis.Settings());
    // Copied after the first load and before the edit, so putting it back restores exactly what
    // that load read.
    const KeptInputsSaved saved(plan);
    edit.apply(plan);
    ExpectKeptLoadAsFresh(plan, kept, edit.keptInputs);
    saved.PutBack(plan);
    // Undoing is a change too, measured against the edited load just before it. An edit that
    // forces a full read therefore forces one again here, although the records are back to what
    // the first load saw.
    ExpectKeptLoadAsFresh(plan, kept, edit.keptInputs);
  }
}

// The placing of hammocks and the roll-ups write the inputs of hammocks
// and summaries in the working data, where their records may keep them:
// the next load reads those tasks again.
TEST(KeptInputsLoadTest, TheWorkingInputsOfHammocksAndSummariesAreReadAgain) {
  ScheduleTestPlan plan;
  BuildKeptInputsPlan(plan);
  LoadedSchedule kept;
  kept.loader.LoadFull(plan.records, plan.calendars, plan.splits, plan.analysis.Settings(), kept.sets, kept.data);
  ScheduleValuesAfterRun(kept, plan.analysis.Settings());
  // The task numbers below only make sense if 25 is the hammock and 20 a summary, so the test
  // stops here should the plan be laid out differently.
  ASSERT_EQ(kept.data.tasks[25].TaskType, kTaskHammock);
  // From here the working data is changed by hand while the records stay as loaded. Comparing
  // records alone would find nothing to do; the start date, the remaining duration of 6 and the
  // two flags vanish only if these tasks are read again.
  kept.data.KeepActualDates(25, kept.data.tasks[25].ScheduledStart, kept.data.inputs[25].ActualFinish);
  kept.data.tasks[25].Flags |= kTaskStartFedByHammock;
  ASSERT_EQ(kept.data.tasks[20].TaskType, kTaskSummary);
  kept.data.tasks[20].RemainingDuration = 6;
  kept.data.tasks[20].Flags |= kTaskStretchedByHammock;
  // The load must still report that it kept inputs: reading hammocks and summaries again does not
  // count as reading every record.
  ExpectKeptLoadAsFresh(plan, kept, true);
}

// After the plan's own analysis, one by an analysis that never ran on the
// plan finds nothing to write, and ends with the same working data.
void ExpectAnalysedAsFresh(ScheduleTestPlan& plan) {
  // Copied before the fresh analysis runs, because that analysis writes its results into the same
  // records.
  const std::vector<std::int64_t> kept = RecordedAnalysisValues(plan.records);
  // Shares the plan's records, calendars and splits but has its own working data and settings. The
  // settings must be copied before the run, or the two analyses would schedule under different
  // ones.
  TimeAnalysis fresh(plan.context, plan.records, plan.calendars, plan.splits);
  fresh.Settings() = plan.analysis.Settings();
  fresh.RunTimeAnalysis(0, 0);
  EXPECT_EQ(FirstValueDifference(RecordedAnalysisValues(plan.records), kept), "");
  EXPECT_EQ(FirstValueDifference(KeptInputsDataValues(fresh.Data(), fresh.CalendarSets()),
                                      KeptInputsDataValues(plan.analysis.Data(), plan.analysis.CalendarSets())),
            "");
}

TEST(KeptInputsAnalysisTest, AnalysisAfterEachEditWritesWhatAFreshAnalysisWrites) {
  // A late data date puts progress on the hammock, whose placing writes
  // its actual dates into the working data.
  for (const KeptInputsEdit& edit : KeptInputsEdits()) {
   for (const int dataDateDays : {4, 60}) {
    SCOPED_TRACE(std::string(edit.name) + ", data date after " + std::to_string(dataDateDays) + " days");
    ScheduleTestPlan plan;
    BuildKeptInputsPlan(plan);
    // Replaces the data date set by the builder. An offset of 4 gives the same date again; 60
    // moves it to 1 March 2024.
    plan.analysis.Settings().DataDate = plan.Date(2024, 1, 1) + dataDateDays;
    plan.analysis.RunTimeAnalysis(0, 0);
    // The second run loads over working data the first one filled, so the edit meets an analysis
    // that has already been through a repeated load.
    plan.analysis.RunTimeAnalysis(0, 0);
    // Taken after the runs, so it holds their results as well. Putting it back rewinds the results
    // in the records while the analysis still remembers those of the edited run, and the next run
    // has to cope with both.
    const KeptInputsSaved saved(plan);
    edit.apply(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    ExpectAnalysedAsFresh(plan);
    saved.PutBack(plan);
    plan.analysis.RunTimeAnalysis(0, 0);
    ExpectAnalysedAsFresh(plan);
   }
  }
}

TEST(KeptInputsAnalysisTest, ARiskIterationBetweenAnalysesLeavesNoSampledInput) {
  for (const bool keepResults : {false, true}) {
    SCOPED_TRACE(keepResults ? "results kept" : "results stored");
    ScheduleTestPlan plan;
    BuildKeptInputsPlan(plan, true);
    plan.analysis.RunTimeAnalysis(0, 0);
    CTask& sampled = *plan.records.GetTask(7);
    const std::int32_t duration = sampled.RemainingDuration;
    // Stands in for a sampled duration: the record holds it while the risk iteration runs and gets
    // its old value back before the next ordinary analysis.
    sampled.RemainingDuration = duration + 6;
    plan.analysis.SetKeepRiskResults(keepResults);
    const std::vector<int> changed{7};
    // Names task 7 as the only changed task; the second list stays empty.
    plan.analysis.SetRiskIterationChanges({changed, {}});
    plan.analysis.RunRiskIterationTimeAnalysis(0);
    // Makes sure the sampled duration really reached the working data. Otherwise the check after
    // the last analysis would hold with nothing to undo.
    ASSERT_EQ(plan.analysis.Data().tasks[7].RemainingDuration, duration + 6);
    plan.analysis.StoreKeptResults();
    // The record now reads as it did at the first analysis, while the working data still has 6
    // more. A load that only looked for changes in the record since that analysis would leave the
    // sampled duration in place.
    sampled.RemainingDuration = duration;
    plan.analysis.SetKeepRiskResults(false);
    plan.analysis.RunTimeAnalysis(0, 0);
    EXPECT_EQ(plan.analysis.Data().tasks[7].RemainingDuration, duration);
    ExpectAnalysedAsFresh(plan);
  }
}

TEST(KeptInputsAnalysisTest, ThePartialRecalculationBetweenAnalysesLeavesNoNudgeDate) {
  ScheduleTestPlan plan;
  BuildKeptInputsPlan(plan, true);
  // "As late as possible" is not carried forward.
  plan.records.GetTask(14)->ConstraintType = kConstraintNone;
  plan.analysis.RunTimeAnalysis(0, 0);
  // The full schedule calculation comes before the nudge, so the partial recalculation starts from
  // a plan that is both analysed and scheduled.
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  CTask& nudged = *plan.records.GetTask(7);
  // Counts from the early start in the record, so it has to follow the analysis above.
  nudged.NudgeDate = nudged.EarlyStart + 3;
  const std::vector<int> tasks{7};
  // Must be accepted for the test to mean anything: if the partial recalculation declined, the
  // nudge date would not come into the working data by this route.
  ASSERT_TRUE(plan.analysis.RecalculateNudgedTasks(tasks));
  ASSERT_EQ(plan.analysis.Data().rare[7].NudgeDate, nudged.NudgeDate);
  // Clears the nudge in the record only; the working data still holds it, as the check above has
  // shown. The next analysis must bring the 0 across, and its results must match those of an
  // analysis that never saw the nudge.
  nudged.NudgeDate = 0;
  plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_EQ(plan.analysis.Data().rare[7].NudgeDate, 0);
  ExpectAnalysedAsFresh(plan);
}

}  // namespace

}  // namespace quel

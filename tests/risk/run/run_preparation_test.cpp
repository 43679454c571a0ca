// The engine side of a run's preparation: the sensitivity marks and their
// walks on networks the document would refuse (loops, very long chains),
// the Schedule Sensitivity Index from a results file, and the state of the
// risk warnings dialog.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/run/checks/prerun_checks_warning_list.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "risk/run/run_preparation.h"
#include "risk/run/run_preparation_scope.h"
#include "risk/run/run_preparation_ssi.h"
#include "risk/run/run_preparation_tasks.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// A record store whose link blocks are written directly from a list of
// (predecessor, successor, kind) links, loops included.
void MakeNetwork(PlanRecords& records, int tasks, const std::vector<std::pair<std::pair<int, int>, int>>& links,
                 const std::vector<int>& hammocks = {}) {
  // Each link is stored as two halves, each naming the task at the other end: for 0 -> 1, task 1
  // gets a predecessor half naming 0 and task 0 a successor half naming 1. Task numbers are used
  // as indexes unchecked, so both ends must be below the task count.
  std::vector<std::vector<CLink>> predecessors(static_cast<std::size_t>(tasks));
  std::vector<std::vector<CLink>> successors(static_cast<std::size_t>(tasks));
  for (const auto& [ends, kind] : links) {
    CLink half;
    half.Kind = kind;
    half.Task = ends.first;
    predecessors[static_cast<std::size_t>(ends.second)].push_back(half);
    half.Task = ends.second;
    successors[static_cast<std::size_t>(ends.first)].push_back(half);
  }
  for (int t = 0; t < tasks; ++t) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    for (int h : hammocks)
      if (h == t) task.TaskType = kTaskHammock;
    const auto& before = predecessors[static_cast<std::size_t>(t)];
    const auto& after = successors[static_cast<std::size_t>(t)];
    // The block's start must be read before its halves are appended. Predecessors come first, then
    // successors, matching the two counts. With the single link 0 -> 1, task 0 starts at 0 with
    // one successor and task 1 starts at 1 with one predecessor.
    task.FirstLink = records.GetLinkCount();
    task.PredecessorCount = static_cast<int>(before.size());
    task.SuccessorCount = static_cast<int>(after.size());
    for (const CLink& link : before) EXPECT_TRUE(records.AppendLinkRecord(link));
    for (const CLink& link : after) EXPECT_TRUE(records.AppendLinkRecord(link));
    EXPECT_TRUE(records.AppendTask(task));
  }
}

// Any value other than 0 counts as marked, and the result is in ascending task order, so the tests
// can compare it with a plain list.
std::vector<int> Marked(const SensitivityMarks& marks, int tasks, int mark) {
  std::vector<int> marked;
  for (int t = 0; t < tasks; ++t)
    if (marks.Get(t, mark) != 0) marked.push_back(t);
  return marked;
}

TEST(SensitivityMarks, ValuesPerMarkAndTask) {
  SensitivityMarks marks;
  EXPECT_EQ(marks.Get(3, kSensitivityMarkDuration), 0);
  EXPECT_TRUE(marks.Set(3, kSensitivityMarkDuration, 5));
  EXPECT_EQ(marks.Get(3, kSensitivityMarkDuration), 5);
  EXPECT_EQ(marks.Get(3, kSensitivityMarkCost), 0);
  // Set takes neither kind 0 nor kind 3, nor a negative task, and says so by returning false;
  // reading an unknown kind gives 0.
  EXPECT_FALSE(marks.Set(3, 0, 1));
  EXPECT_FALSE(marks.Set(3, 3, 1));
  EXPECT_FALSE(marks.Set(-1, kSensitivityMarkCost, 1));
  EXPECT_EQ(marks.Get(3, 3), 0);
  marks.SetAll(4, kSensitivityMarkCost, 1);
  EXPECT_EQ(Marked(marks, 6, kSensitivityMarkCost), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(marks.Get(3, kSensitivityMarkDuration), 5);
  // Kind 0 means both kinds here, though Set refuses it. The clearing also goes past the count of
  // 2: task 3 held a duration value of 5 and a cost mark, and both are gone afterwards.
  marks.SetAll(2, 0, 0);
  EXPECT_TRUE(Marked(marks, 6, kSensitivityMarkDuration).empty());
  EXPECT_TRUE(Marked(marks, 6, kSensitivityMarkCost).empty());
}

// A walk that did not stop at tasks it has already marked would circle here for good. Back from 1
// it meets 0 and 3, then 2 through 0, and then 1 again. Forward from 0 it meets 1 and 2 but not 3,
// which only leads into the loop. The three link kinds are followed alike.
TEST(SensitivityMarks, WalksEndOnALoop) {
  // 0 -> 1 -> 2 -> 0 and 3 -> 1; 4 stands apart.
  PlanRecords records;
  MakeNetwork(records, 5, {{{0, 1}, kLinkFinishToStart}, {{1, 2}, kLinkFinishToStart}, {{2, 0}, kLinkStartToStart},
                      {{3, 1}, kLinkFinishToFinish}});
  SensitivityMarks marks;
  MarkLogicalPredecessors(records, marks, 1, kSensitivityMarkDuration, true);
  EXPECT_EQ(Marked(marks, 5, kSensitivityMarkDuration), (std::vector<int>{0, 1, 2, 3}));
  MarkLogicalSuccessors(records, marks, 0, kSensitivityMarkCost, true);
  EXPECT_EQ(Marked(marks, 5, kSensitivityMarkCost), (std::vector<int>{0, 1, 2}));
}

TEST(SensitivityMarks, HammocksAndHierarchyEntriesAreNotLogic) {
  // 0 -> 2 and hammock 1 -> 2; 3 is 2's parent (hierarchy entries only).
  PlanRecords records;
  MakeNetwork(records, 4,
              {{{0, 2}, kLinkFinishToStart}, {{1, 2}, kLinkFinishToStart}, {{3, 2}, kLinkParentEntry}}, {1});
  SensitivityMarks marks;
  // Task 2 has three predecessor halves, but only the one from 0 is followed: 1 is a hammock and 3
  // is joined by a parent entry.
  MarkLogicalPredecessors(records, marks, 2, kSensitivityMarkDuration, true);
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkDuration), (std::vector<int>{0, 2}));
  // The child walk follows exactly the entries that the logical walk passes over, and it marks the
  // parent it starts from as well.
  MarkChildTasks(records, marks, 3, kSensitivityMarkCost, true);
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkCost), (std::vector<int>{2, 3}));
  // A hammock itself as the start is marked.
  MarkLogicalSuccessors(records, marks, 1, kSensitivityMarkCost, true);
  // Task 3 was marked for cost by the child walk and is no longer marked, so a walk called with
  // true first drops the earlier marks of its kind.
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkCost), (std::vector<int>{1, 2}));
}

// The chain is as long as a plan may be and is walked from its far end, so one call per task would
// nest kTasks deep and could exhaust the stack.
TEST(SensitivityMarks, AVeryLongChainIsWalkedWithoutRecursion) {
  constexpr int kTasks = PlanRecords::kMaxTasks;
  std::vector<std::pair<std::pair<int, int>, int>> links;
  links.reserve(kTasks);
  for (int t = 1; t < kTasks; ++t) links.push_back({{t - 1, t}, kLinkFinishToStart});
  PlanRecords records;
  MakeNetwork(records, kTasks, links);
  SensitivityMarks marks;
  MarkLogicalPredecessors(records, marks, kTasks - 1, kSensitivityMarkDuration, true);
  EXPECT_EQ(Marked(marks, kTasks, kSensitivityMarkDuration).size(), static_cast<std::size_t>(kTasks));
}

TEST(SensitivityMarks, ScopesByReferenceTask) {
  PlanRecords records;
  MakeNetwork(records, 4, {{{0, 1}, kLinkFinishToStart}, {{2, 3}, kLinkParentEntry}});
  SensitivityMarks marks;
  // The duration scope goes with the reference T1 and the cost scope with T2, and each fills its
  // own kind of mark: T1 and its predecessor 0, T2 and its child 3.
  SensitivityScopeSettings settings{kSensitivityScopePredecessors, kSensitivityScopeChildTasks, "T1", "T2"};
  MarkSensitivityTasks(records, marks, settings);
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkDuration), (std::vector<int>{0, 1}));
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkCost), (std::vector<int>{2, 3}));
  // The settings are passed by reference and can be changed by the call. T9 does not exist, so the
  // duration scope is rewritten to all tasks.
  settings = {kSensitivityScopePredecessors, 7, "T9", "T0"};
  MarkSensitivityTasks(records, marks, settings);
  EXPECT_EQ(settings.durationScope, kSensitivityScopeAllTasks);
  EXPECT_EQ(settings.costScope, 7);  // found reference: an unknown scope means all tasks, kept
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkDuration).size(), 4u);
  EXPECT_EQ(Marked(marks, 4, kSensitivityMarkCost).size(), 4u);
}

// ---- The run lists ------------------------------------------------------------------

// A plan of 9,500 tasks (more than two runs of the walk that lists them):
// task t has a duration risk where t % 4 == 0 (switched off where t % 8 ==
// 4; 57 shares the risk of 56), is a summary where t % 7 == 3 and finished where
// t % 11 == 5, has a predecessor link with a percentage lag where t % 5 ==
// 0 (a plain one otherwise), and an assignment with a risk where t % 3 == 0
// (two, the second's risk off, where t % 9 == 0).
TEST(RiskRunLists, ALargePlanIsListedInTaskOrderAcrossEveryRunOfTheWalk) {
  constexpr int kTasks = 9500;
  PlanRecords records;
  std::vector<CRisk> owned;
  owned.reserve(3 * kTasks);
  // Returns the new risk's index, the form in which tasks and assignments refer to their risk.
  const auto addRisk = [&](int kind, bool on) {
    CRisk risk;
    risk.m_nKind = kind;
    risk.m_bRiskOn = on ? 1 : 0;
    owned.push_back(risk);
    return static_cast<int>(owned.size()) - 1;
  };
  std::vector<int> durationTasks;
  std::vector<int> percentLagTasks;
  std::vector<int> riskAssignments;
  // Indexes of the risks that must show up in the positions, kept apart from the task and
  // assignment lists because two tasks may share one risk.
  std::vector<int> recorded;
  int shared = -1;
  for (int t = 0; t < kTasks; ++t) {
    CTask task = records.GetDefaultTask();
    task.ID = "T" + std::to_string(t);
    if (t % 7 == 3) task.TaskType = kTaskSummary;
    if (t % 11 == 5) task.ActualFinish = 100;
    // Only normal, unfinished tasks belong in the duration list. Task 8 is listed, while 24 (a
    // summary, 24 % 7 == 3) and 16 (finished, 16 % 11 == 5) are left out although their risks are
    // on.
    const bool listed = task.TaskType == kTaskNormal && task.ActualFinish == 0;
    if (t % 4 == 0) {
      task.DurationRisk = addRisk(kRiskKindDuration, t % 8 != 4);
      if (t == 56) shared = task.DurationRisk;
      if (listed && t % 8 != 4) {
        durationTasks.push_back(t);
        recorded.push_back(task.DurationRisk);
      }
    }
    // Tasks 56 and 57 both pass the filter, so both are listed, but their common risk fills one
    // position; that is why nothing is added to recorded here.
    if (t == 57) {
      task.DurationRisk = shared;
      if (listed) durationTasks.push_back(t);
    }
    if (t > 0) {
      CLink half;
      half.Task = t - 1;
      half.Kind = kLinkFinishToStart;
      half.LagType = t % 5 == 0 ? kLagAsPercent : kLagAsValue;
      task.FirstLink = records.GetLinkCount();
      task.PredecessorCount = 1;
      ASSERT_TRUE(records.AppendLinkRecord(half));
      // The lag list has no filter on type or progress: task 10 is a summary and task 5 is
      // finished, and both are expected in it. Task 0 has no predecessor and stays out, although 0
      // % 5 == 0.
      if (t % 5 == 0) percentLagTasks.push_back(t);
    }
    if (t % 3 == 0) {
      task.FirstAssignment = records.GetAssignmentCount();
      task.AssignmentCount = t % 9 == 0 ? 2 : 1;
      for (int a = 0; a < task.AssignmentCount; ++a) {
        CAssignment assignment;
        assignment.Risk = addRisk(kRiskKindAssignment, a == 0);
        if (a == 0) {
          // The list holds assignment indexes, not tasks, so the index is read before the append.
          // Task 0 takes assignments 0 and 1, and tasks 3, 6 and 9 start at 2, 3 and 4; with the
          // switched-off second ones left out, the list begins 0, 2, 3, 4. Summary and finished
          // tasks count here too.
          riskAssignments.push_back(records.GetAssignmentCount());
          recorded.push_back(assignment.Risk);
        }
        ASSERT_TRUE(records.AppendAssignment(assignment));
      }
    }
    ASSERT_TRUE(records.AppendTask(task));
  }
  // The pointers are taken only once the vector has stopped growing, since a reallocation would
  // leave them dangling.
  std::vector<CRisk*> risks;
  for (CRisk& risk : owned) risks.push_back(&risk);

  RiskRunLists lists;
  BuildRiskRunLists(records, risks, lists);
  EXPECT_EQ(lists.durationTasks, durationTasks);
  EXPECT_EQ(lists.percentLagTasks, percentLagTasks);
  EXPECT_EQ(lists.riskAssignments, riskAssignments);
  // The positions run parallel to the risks, with null for each risk that no list uses, such as
  // one that is switched off or belongs to a summary task.
  std::vector<CRisk*> positions(risks.size(), nullptr);
  for (const int index : recorded) positions[static_cast<std::size_t>(index)] = risks[static_cast<std::size_t>(index)];
  EXPECT_EQ(lists.positions, positions);
  EXPECT_EQ(lists.GetPositionedRisk(shared), risks[static_cast<std::size_t>(shared)]);

  // Built again, the lists are the same, not doubled.
  BuildRiskRunLists(records, risks, lists);
  EXPECT_EQ(lists.durationTasks, durationTasks);
  EXPECT_EQ(lists.riskAssignments, riskAssignments);
}

// ---- Schedule Sensitivity Index ---------------------------------------------------------

// A walk over a large plan's tasks on several threads writes each task
// below the count once, through the stamping accessor, and leaves the rest
// as they were, unstamped.
TEST(WriteEachTaskOnThreads, EveryTaskBelowTheCountOnceAndStamped) {
  PlanRecords records;
  for (int t = 0; t < 9000; ++t) {
    CTask task = records.GetDefaultTask();
    // A known start of 0 lets the sums at the end count the visits.
    task.NudgeDate = 0;
    records.AppendTask(task);
  }
  // The middle count stops short of the 9000 tasks and the last goes beyond them, so the walk must
  // stop at whichever is smaller, the count or the number of tasks.
  for (const int count : {9000, 8500, 20000}) {
    SCOPED_TRACE(count);
    // A fresh reading for each pass makes earlier stamps old: tasks from 8500 on were stamped in
    // the first pass and must look unchanged in the second.
    const std::uint64_t reader = records.TakeChangeClock();
    // Adding, not assigning, makes a task visited twice show up in the total. Task 0 ends at 3 and
    // task 8500 at 2 * 8501 = 17002.
    WriteEachTaskOnThreads(records, count, [](int t, CTask& task) { task.NudgeDate += t + 1; });
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      const bool written = t < count;
      ASSERT_EQ(records.IsTaskChangedSince(t, reader), written) << "task " << t;
    }
  }
  // 9000 and 20000 reached every task, 8500 those below it.
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    ASSERT_EQ(records.GetTask(t)->NudgeDate, (t < 8500 ? 3 : 2) * (t + 1)) << "task " << t;
  }
}

TEST(ScheduleSensitivity, TheIndexFormula) {
  // Criticality times the task's deviation over the plan's: 50 * 2 / 4 = 25. A plan deviation of 0
  // gives 0 instead of a division by zero.
  EXPECT_DOUBLE_EQ(ScheduleSensitivityIndex(50, 2, 4), 25);
  EXPECT_DOUBLE_EQ(ScheduleSensitivityIndex(100, 3, 3), 100);
  EXPECT_EQ(ScheduleSensitivityIndex(50, 2, 0), 0);
}

class ScheduleSensitivityFromResults : public ::testing::Test {
 protected:
  ScheduleSensitivityFromResults() : plan(dir.path() / "plan.rsk") {
    plan.AddTask("A", "Dig");
    plan.options.iterations = 4;
  }
  // Plan durations over the iterations (finish - start).
  void Run(const std::vector<int>& durations) {
    // The order matters to a reader of the file: header, then one record per iteration, then the
    // count of records really written. A failed ASSERT leaves only this helper, not the test that
    // called it.
    CRiskFile file(&plan);
    ASSERT_TRUE(file.OpenForWriting());
    ASSERT_TRUE(file.WriteHeader());
    for (int duration : durations) {
      plan.dates = {0, 0, duration, 0};
      ASSERT_TRUE(file.AppendIteration());
    }
    ASSERT_TRUE(file.WriteIterationCount(static_cast<int>(durations.size())));
  }
  // The records the index is written to: tasks with criticality and elapsed
  // deviation (days).
  static void Tasks(PlanRecords& records, const std::vector<std::pair<double, double>>& values) {
    for (const auto& [criticality, deviation] : values) {
      CTask task = records.GetDefaultTask();
      task.CriticalityIndex = criticality;
      task.ElapsedDurationStdDeviation = deviation;
      // -1 is a value the index cannot take from these inputs, so a computed 0 can be told from a
      // task that was not written.
      task.ScheduleSensitivityIndex = -1;
      records.AppendTask(task);
    }
  }

  // Declared before the plan because the plan's path is built from it; members are constructed in
  // this order and destroyed in reverse, so the directory outlives the plan.
  TempDir dir;
  FixtureResultsPlan plan;
};

TEST_F(ScheduleSensitivityFromResults, EveryTaskFromThePlanDeviationInDays) {
  Run({10, 18, 10, 18});
  CRiskFile reader(&plan);
  ASSERT_TRUE(reader.LoadTaskDistribution(kResultDuration, ""));
  // The expected deviation is read back from the file, not typed in. The durations lie 4 either
  // side of their mean of 14, which gives 4 or about 4.62 depending on the divisor, and the test
  // need not know which.
  const double deviation = reader.GetStdDeviation();
  ASSERT_GT(deviation, 0.0);

  for (int subUnitsPerDay : {1, 24}) {
    PlanRecords records;
    Tasks(records, {{50, 2}, {0, 5}, {100, 1}});
    CRiskFile results(&plan);
    ASSERT_TRUE(ComputeScheduleSensitivity(records, results, subUnitsPerDay));
    // The file's deviation is in sub-units while the tasks' are in days, so it is divided first;
    // with 24 sub-units to a day the index comes out 24 times as large as with 1.
    const double days = deviation / subUnitsPerDay;
    EXPECT_DOUBLE_EQ(records.GetTask(0)->ScheduleSensitivityIndex, 50 * 2 / days) << subUnitsPerDay;
    EXPECT_EQ(records.GetTask(1)->ScheduleSensitivityIndex, 0);
    EXPECT_DOUBLE_EQ(records.GetTask(2)->ScheduleSensitivityIndex, 100 / days);
  }
}

// The writer of a run reads the records it wrote with the layout it holds:
// every task of a large plan gets the index a reader of the closed file
// gives, bit for bit.
TEST_F(ScheduleSensitivityFromResults, TheWriterGivesEveryTaskWhatAReaderOfTheFileGives) {
  CRiskFile writer(&plan);
  ASSERT_TRUE(writer.OpenForWriting());
  ASSERT_TRUE(writer.WriteHeader());
  for (const int duration : {10, 18, 13, 21, 11}) {
    plan.dates = {0, 0, duration, 0};
    ASSERT_TRUE(writer.AppendIteration());
  }
  ASSERT_TRUE(writer.WriteIterationCount(5));
  std::vector<std::pair<double, double>> values;
  // Criticality runs through 0 to 100 and the deviation through 0 to 9 in quarters. Both cycles
  // are prime and unequal, so the pairs repeat only after 101 * 37 = 3737 tasks and a result
  // written to the wrong task would stand out.
  for (int t = 0; t < 9000; ++t) values.emplace_back(t % 101, 0.25 * (t % 37));
  PlanRecords fromWriter;
  Tasks(fromWriter, values);
  ASSERT_TRUE(ComputeScheduleSensitivity(fromWriter, writer, 24));
  // The index is computed while the writer still has the file open; it is closed only now, before
  // the second object reads the same file.
  writer.Close();

  PlanRecords fromReader;
  Tasks(fromReader, values);
  CRiskFile reader(&plan);
  ASSERT_TRUE(ComputeScheduleSensitivity(fromReader, reader, 24));
  // The computation leaves the plan's duration distribution loaded in the reader, so its deviation
  // can be asked for here without loading it again.
  const double days = reader.GetStdDeviation() / 24;
  ASSERT_GT(days, 0.0);
  for (int t = 0; t < fromWriter.GetTaskCount(); ++t) {
    const double index = fromWriter.GetTask(t)->ScheduleSensitivityIndex;
    // Comparing the bits is stricter than comparing the doubles, which would treat 0.0 and -0.0 as
    // equal.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(index),
              std::bit_cast<std::uint64_t>(fromReader.GetTask(t)->ScheduleSensitivityIndex))
        << "task " << t;
    ASSERT_EQ(index, ScheduleSensitivityIndex(values[static_cast<std::size_t>(t)].first,
                                              values[static_cast<std::size_t>(t)].second, days))
        << "task " << t;
  }
}

TEST_F(ScheduleSensitivityFromResults, AConstantPlanDurationGivesZero) {
  Run({12, 12, 12, 12});
  PlanRecords records;
  Tasks(records, {{50, 2}});
  CRiskFile results(&plan);
  // Equal durations have no deviation, yet the call succeeds and writes 0 over the -1. The 0
  // sub-units per day passed here must not upset that result either.
  ASSERT_TRUE(ComputeScheduleSensitivity(records, results, 0));
  EXPECT_EQ(records.GetTask(0)->ScheduleSensitivityIndex, 0);
}

// Run is not called, so there is no results file: the call reports false and the -1 shows that no
// task was written.
TEST_F(ScheduleSensitivityFromResults, NoResultsLeaveTheTasksAlone) {
  PlanRecords records;
  Tasks(records, {{50, 2}});
  CRiskFile results(&plan);
  EXPECT_FALSE(ComputeScheduleSensitivity(records, results, 1));
  EXPECT_EQ(records.GetTask(0)->ScheduleSensitivityIndex, -1);
}

// ---- The risk warnings dialog ------------------------------------------------------------

class RiskWarningsDialog : public ::testing::Test {
 protected:
  // The directory comes first because the profile's path is taken from it during construction.
  TempDir dir;
  Profile profile{dir.path() / "profile.ini"};
};

TEST_F(RiskWarningsDialog, OpenedForAPlanShowsAndSetsItsSwitches) {
  // 5 is 1 + 4, so the first and third switches start checked.
  RiskWarningListState state = RiskWarningListState::ForPlan(5);
  EXPECT_TRUE(state.HasPlan());
  EXPECT_EQ((std::vector<bool>{state.IsChecked(0), state.IsChecked(1), state.IsChecked(2), state.IsChecked(3)}),
            (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(state.IsForAllNewPlans());
  EXPECT_TRUE(state.CanChangeForAllNewPlans());
  state.SetChecked(0, false);
  state.SetChecked(3, true);
  // Bits outside the four are kept.
  EXPECT_EQ(state.Apply(5 | 32, &profile), 4 | 8 | 32);
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "MLNotSame", -1), -1);

  state.SetForAllNewPlans(true);
  EXPECT_EQ(state.Apply(5, &profile), 12);
  // With the box on, the four switches are written as defaults too: 12 means the first two are 0
  // and the last two are 1.
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "MLNotSame", -1), 0);
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "OutOfRange", -1), 0);
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "TaskComplete", -1), 1);
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "PertShape", -1), 1);
}

TEST_F(RiskWarningsDialog, OpenedWithoutAPlanEditsTheDefaultsOfNewPlans) {
  profile.WriteProfileInt("RiskWarnings", "OutOfRange", 0);
  RiskWarningListState state = RiskWarningListState::ForNewPlans(&profile);
  EXPECT_FALSE(state.HasPlan());
  // Only OutOfRange was stored, as 0; the switches whose keys are missing start checked.
  EXPECT_EQ((std::vector<bool>{state.IsChecked(0), state.IsChecked(1), state.IsChecked(2), state.IsChecked(3)}),
            (std::vector<bool>{true, false, true, true}));
  EXPECT_TRUE(state.IsForAllNewPlans());
  // Without a plan the defaults are all there is to edit, so the box cannot be switched off.
  state.SetForAllNewPlans(false);
  EXPECT_TRUE(state.IsForAllNewPlans());
  state.SetChecked(2, false);
  EXPECT_EQ(state.Apply(15, &profile), 15);  // no plan: its mask is not touched
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "TaskComplete", -1), 0);
  // The first switch had no key before and has one now: applying writes all the switches, not just
  // the changed ones.
  EXPECT_EQ(profile.GetProfileInt("RiskWarnings", "MLNotSame", -1), 1);

  // Without a profile every switch starts checked, and applying with none to write to just returns
  // the mask it was given.
  const RiskWarningListState none = RiskWarningListState::ForNewPlans(nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(none.IsChecked(i));
  EXPECT_EQ(none.Apply(3, nullptr), 3);
}

TEST_F(RiskWarningsDialog, SwitchCodesMatchTheMask) {
  for (const RiskWarningSwitch& entry : kRiskWarningSwitches) {
    EXPECT_NE(RiskWarningBit(entry.code), 0) << entry.code;
    // A mask holding only this code's bit must check exactly one row, so a code whose bit lies
    // outside the dialog's four rows would fail with a count of 0.
    const RiskWarningListState state = RiskWarningListState::ForPlan(RiskWarningBit(entry.code));
    int checked = 0;
    for (int i = 0; i < 4; ++i) checked += state.IsChecked(i) ? 1 : 0;
    EXPECT_EQ(checked, 1);
  }
}

}  // namespace

}  // namespace quel

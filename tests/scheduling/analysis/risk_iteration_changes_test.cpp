// Risk iterations told which records changed since the last one read only
// those (with the summaries, monitor tasks and hammocks, which the roll-ups
// between iterations write): each iteration
// gives every result a plan reading all its records gives, also when a
// named index lies outside the tables, and the list is not trusted after
// an analysis that was not a risk iteration. A full analysis, too, reads
// back only the floats the roll-ups write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

// Roll-ups as the document makes them between iterations: a summary's
// floats from its children's, a monitor's dates over the whole plan.
class RollUpWriter : public ITimeAnalysisServices {
 public:
  RollUpWriter(PlanRecords& records, std::vector<std::vector<int>> children, int monitor)
      : records_(records), children_(std::move(children)), monitor_(monitor) {}
  void RollUpSummaryFloats(int summary) override {
    for (const std::vector<int>& family : children_) {
      if (family.front() != summary) continue;
      CTask& record = *records_.GetTask(summary);
      // The largest, so that the marks differ from the passes' floats.
      record.TotalFloat = record.TotalStartFloat = 0;
      for (std::size_t i = 1; i < family.size(); ++i) {
        record.TotalFloat = std::max(record.TotalFloat, records_.GetTask(family[i])->TotalFloat);
        record.TotalStartFloat = std::max(record.TotalStartFloat, records_.GetTask(family[i])->TotalStartFloat);
      }
    }
  }
  void UpdateAllMonitorTasks() override {
    CTask& record = *records_.GetTask(monitor_);
    record.Start = record.Finish = 0;
    for (int t = 0; t < records_.GetTaskCount(); ++t) {
      if (t == monitor_) continue;
      const CTask& task = *records_.GetTask(t);
      if (record.Start == 0 || task.Start < record.Start) record.Start = task.Start;
      record.Finish = std::max(record.Finish, task.Finish);
    }
    record.EarlyStart = record.LateStart = record.Start;
    record.EarlyFinish = record.LateFinish = record.Finish;
  }

 private:
  PlanRecords& records_;
  std::vector<std::vector<int>> children_;  // summary first
  int monitor_;
};

// Two summaries, a hammock across the second one's work, a monitor task,
// progress before the data date and links of every type, with the roll-ups
// above; the tasks and link halves an iteration changes are listed by the
// caller.
struct ChangesPlan {
  Plan plan;
  int s1 = 0, a = 0, b = 0, c = 0, s2 = 0, d = 0, e = 0, h = 0, f = 0, m = 0;
  std::unique_ptr<RollUpWriter> writer;

  ChangesPlan() {
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.Settings().CriticalityMethod = 0;
    s1 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
    a = plan.AddTask(3);
    b = plan.AddTask(4);
    c = plan.AddTask(2);
    s2 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
    d = plan.AddTask(5);
    e = plan.AddTask(2);
    h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
    f = plan.AddTask(6, Plan::kSevenDay);
    m = plan.AddTask(0, Plan::kStandard, kTaskMonitor);
    plan.Task(a).ActualStart = plan.Date(2024, 5, 29);
    for (const int child : {a, b, c}) {
      plan.Task(child).SummaryLevel = 1;
      plan.Parent(s1, child);
    }
    for (const int child : {d, e, h}) {
      plan.Task(child).SummaryLevel = 1;
      plan.Parent(s2, child);
    }
    plan.Link(a, b);
    plan.Link(a, c, kLinkStartToStart, 2);
    plan.Link(b, d, kLinkFinishToFinish, 1);
    plan.Link(c, e, kLinkStartToFinish, 3);
    plan.Link(s1, f);
    plan.Link(a, h, kLinkStartToStart);
    plan.Link(e, h, kLinkFinishToFinish);
    writer = std::make_unique<RollUpWriter>(plan.records, std::vector<std::vector<int>>{{s1, a, b, c}, {s2, d, e, h}}, m);
    plan.analysis.SetServices(writer.get());
    plan.Run();
  }

  // The first half of each link between the two tasks (predecessor first)
  // and its twin, in the records.
  std::vector<int> Halves(int predecessor, int successor) const {
    std::vector<int> halves;
    for (const auto& [owner, other] : {std::pair{successor, predecessor}, std::pair{predecessor, successor}}) {
      const CTask& task = *plan.records.GetTask(owner);
      for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i) {
        const CLink& link = *plan.records.GetLink(task.FirstLink + i);
        if (link.Task == other && !IsHierarchyLinkKind(link.Kind)) halves.push_back(task.FirstLink + i);
      }
    }
    return halves;
  }
};

// One iteration's writes: new durations for some tasks, a link switched
// off or on.
struct IterationChange {
  std::vector<std::pair<int, int>> durations;  // (task, duration)
  int ignoredFrom = -1;                          // the link from this task to ignoredTo, switched
  int ignoredTo = -1;
};

void ExpectSameResults(const Plan& got, const Plan& want, int iteration) {
  for (int t = 0; t < want.records.GetTaskCount(); ++t) {
    const CTask& g = got.Result(t);
    const CTask& w = want.Result(t);
    EXPECT_EQ(g.Start, w.Start) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.Finish, w.Finish) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.EarlyStart, w.EarlyStart) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.EarlyFinish, w.EarlyFinish) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.LateStart, w.LateStart) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.LateFinish, w.LateFinish) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.TotalFloat, w.TotalFloat) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.TotalStartFloat, w.TotalStartFloat) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.FreeFloat, w.FreeFloat) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.FreeStartFloat, w.FreeStartFloat) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.CalculatedDuration, w.CalculatedDuration) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.ActualStart, w.ActualStart) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.ActualFinish, w.ActualFinish) << "iteration " << iteration << " task " << t;
    EXPECT_EQ(g.Critical, w.Critical) << "iteration " << iteration << " task " << t;
  }
  for (int l = 0; l < want.records.GetLinkCount(); ++l)
    EXPECT_EQ(got.records.GetLink(l)->RelativeFloat, want.records.GetLink(l)->RelativeFloat)
        << "iteration " << iteration << " half " << l;
}

TEST(RiskIterationChangesTest, ChangedRecordsOnlyGiveTheResultsOfReadingAll) {
  ChangesPlan listed;
  ChangesPlan whole;
  const IterationChange changes[] = {
      {{{1, 6}, {6, 1}}, -1, -1},
      {{{2, 9}}, 2, 5},  // b -> d switched off
      {{{6, 4}, {3, 1}}, -1, -1},
      {{{2, 1}, {8, 12}}, 2, 5},  // switched on again
      {{{1, 2}}, 3, 6},  // c -> e switched off
      {{}, -1, -1},
  };
  int iteration = 0;
  for (const IterationChange& change : changes) {
    std::vector<int> tasks;
    std::vector<int> halves;
    for (ChangesPlan* p : {&listed, &whole}) {
      for (const auto& [task, duration] : change.durations) p->plan.records.GetTask(task)->RemainingDuration = duration;
      if (change.ignoredFrom >= 0) {
        const std::vector<int> both = p->Halves(change.ignoredFrom, change.ignoredTo);
        for (const int half : both) {
          CLink& link = *p->plan.records.GetLink(half);
          link.Ignore = link.Ignore == 0 ? 1 : 0;
        }
        if (p == &listed) halves = both;
      }
    }
    for (const auto& [task, duration] : change.durations) tasks.push_back(task);
    // A name outside the tables is passed over.
    tasks.push_back(1000);
    halves.push_back(-5);
    listed.plan.analysis.SetRiskIterationChanges({tasks, halves});
    listed.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    whole.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    ExpectSameResults(listed.plan, whole.plan, iteration);
    ++iteration;
  }
}

// After a full analysis the list is not enough: an edit between may have
// changed any record. So is the first iteration after it.
TEST(RiskIterationChangesTest, AfterAnotherAnalysisEveryRecordIsRead) {
  ChangesPlan listed;
  ChangesPlan whole;
  for (ChangesPlan* p : {&listed, &whole}) {
    p->plan.analysis.RunRiskIterationTimeAnalysis(0);
    p->plan.analysis.RunTimeAnalysis(0, 0);
    // An edit the list does not name.
    p->plan.records.GetTask(p->d)->RemainingDuration = 9;
  }
  const std::vector<int> none;
  listed.plan.analysis.SetRiskIterationChanges({none, none});
  listed.plan.analysis.RunRiskIterationTimeAnalysis(1);
  whole.plan.analysis.RunRiskIterationTimeAnalysis(1);
  ExpectSameResults(listed.plan, whole.plan, 1);
  EXPECT_EQ(listed.plan.Result(listed.d).RemainingDuration, 9);
}

// A task's flags derive from its record, its link block and the progress
// rule: an iteration that reads only the named records still derives every
// task's flags again when the rule changed since the last one.
TEST(RiskIterationChangesTest, AChangedProgressRuleReachesTasksNotNamed) {
  ChangesPlan listed;
  ChangesPlan whole;
  const std::vector<int> none;
  for (ChangesPlan* p : {&listed, &whole}) {
    // Started, pushed at its finish (b -> d is finish-to-finish) and to
    // keep its duration: it compresses to its finish under retained logic
    // only.
    p->plan.records.GetTask(p->d)->ActualStart = p->plan.Date(2024, 5, 31);
    p->plan.records.GetTask(p->d)->CanStretch = 2;
    p->plan.analysis.RunRiskIterationTimeAnalysis(0);
  }
  listed.plan.analysis.SetRiskIterationChanges({none, none});
  listed.plan.analysis.RunRiskIterationTimeAnalysis(1);
  whole.plan.analysis.RunRiskIterationTimeAnalysis(1);
  ExpectSameResults(listed.plan, whole.plan, 1);
  for (ChangesPlan* p : {&listed, &whole}) p->plan.analysis.Settings().RetainedLogic = true;
  listed.plan.analysis.SetRiskIterationChanges({none, none});
  listed.plan.analysis.RunRiskIterationTimeAnalysis(2);
  whole.plan.analysis.RunRiskIterationTimeAnalysis(2);
  ExpectSameResults(listed.plan, whole.plan, 2);
}

// The roll-ups write the summaries' floats between the store and the
// marking: the marks follow them, as a marking reading every record gives.
class SummaryFloatOverwriter : public ITimeAnalysisServices {
 public:
  explicit SummaryFloatOverwriter(PlanRecords& records) : records_(records) {}
  void RollUpSummaryFloats(int summary) override {
    CTask& record = *records_.GetTask(summary);
    record.TotalFloat = record.TotalStartFloat = -5;
  }

 private:
  PlanRecords& records_;
};

TEST(RiskIterationChangesTest, AFullAnalysisMarksByTheRolledUpFloats) {
  for (const int method : {0, 1}) {
    ChangesPlan changes;
    SummaryFloatOverwriter overwriter(changes.plan.records);
    changes.plan.analysis.SetServices(&overwriter);
    changes.plan.analysis.Settings().CriticalityMethod = method;
    changes.plan.analysis.RunTimeAnalysis(0, 0);
    // Below the very critical float.
    EXPECT_EQ(changes.plan.Result(changes.s1).Critical, 2) << "method " << method;
    std::vector<std::int32_t> marks;
    for (int t = 0; t < changes.plan.records.GetTaskCount(); ++t) marks.push_back(changes.plan.Result(t).Critical);
    changes.plan.analysis.MarkCriticalTasks(0);
    for (int t = 0; t < changes.plan.records.GetTaskCount(); ++t)
      EXPECT_EQ(changes.plan.Result(t).Critical, marks[static_cast<std::size_t>(t)]) << "method " << method << " task " << t;
  }
}


// Marking again after an analysis must find what the analysis found: the
// link floats as well as the marks, under every criticality method.
TEST(RiskIterationChangesTest, MarkingAgainKeepsTheLinkFloatsAndMarks) {
  for (const int method : {0, 1, 2}) {
    ChangesPlan changes;
    changes.plan.analysis.Settings().CriticalityMethod = method;
    changes.plan.analysis.RunTimeAnalysis(0, 0);
    const auto snapshot = [&] {
      std::vector<std::int32_t> values;
      for (int t = 0; t < changes.plan.records.GetTaskCount(); ++t) values.push_back(changes.plan.Result(t).Critical);
      for (int l = 0; l < changes.plan.records.GetLinkCount(); ++l)
        values.push_back(changes.plan.records.GetLink(l)->RelativeFloat);
      return values;
    };
    const std::vector<std::int32_t> analysed = snapshot();
    changes.plan.analysis.MarkCriticalTasks(0);
    EXPECT_EQ(snapshot(), analysed) << "method " << method;
  }
}

// The bounds of dated constraints follow each iteration's writes: a
// constrained task switched off and on again, a constraint that changes
// kind or loses its date, durations that move the bounds a constraint
// walks back from its date. Every iteration gives the results of a fresh
// plan whose records hold the same, and the working data holds bounds for
// the tasks with a dated constraint alone.
TEST(RiskIterationChangesTest, ConstraintBoundsFollowEachIterationsWrites) {
  using Write = void (*)(ChangesPlan&);
  const auto constrain = [](ChangesPlan& p) {
    const auto set = [&](int task, std::int32_t type, std::int32_t date) {
      p.plan.records.GetTask(task)->ConstraintType = type;
      p.plan.records.GetTask(task)->ConstraintDate = date;
    };
    set(p.b, kConstraintFinishOn, p.plan.Date(2024, 6, 12));
    set(p.d, kConstraintStartOnOrAfter, p.plan.Date(2024, 6, 17));
    set(p.e, kConstraintMustFinishOn, p.plan.Date(2024, 6, 20));
    set(p.f, kConstraintFinishOnOrBefore, p.plan.Date(2024, 6, 14));
  };
  struct Step {
    Write write;
    std::vector<int> (*named)(const ChangesPlan&);
    std::size_t bounded;  // tasks with a dated constraint afterwards
  };
  const Step steps[] = {
      {[](ChangesPlan& p) {
         p.plan.records.GetTask(p.b)->RemainingDuration = 6;
         p.plan.records.GetTask(p.e)->RemainingDuration = 4;
       },
       [](const ChangesPlan& p) { return std::vector<int>{p.b, p.e}; }, 4},
      {[](ChangesPlan& p) { p.plan.records.GetTask(p.b)->IgnoreTask = true; },
       [](const ChangesPlan& p) { return std::vector<int>{p.b}; }, 3},
      {[](ChangesPlan& p) {
         p.plan.records.GetTask(p.d)->ConstraintType = kConstraintNone;
         p.plan.records.GetTask(p.e)->RemainingDuration = 1;
       },
       [](const ChangesPlan& p) { return std::vector<int>{p.d, p.e}; }, 2},
      {[](ChangesPlan& p) {
         p.plan.records.GetTask(p.b)->IgnoreTask = false;
         p.plan.records.GetTask(p.d)->ConstraintType = kConstraintStartOn;
         p.plan.records.GetTask(p.d)->ConstraintDate = p.plan.Date(2024, 6, 18);
       },
       [](const ChangesPlan& p) { return std::vector<int>{p.b, p.d}; }, 4},
      {[](ChangesPlan& p) { p.plan.records.GetTask(p.e)->ConstraintDate = 0; },
       [](const ChangesPlan& p) { return std::vector<int>{p.e}; }, 3},
      {[](ChangesPlan& p) {
         p.plan.records.GetTask(p.f)->IgnoreTask = true;
         p.plan.records.GetTask(p.e)->ConstraintDate = p.plan.Date(2024, 6, 19);
         p.plan.records.GetTask(p.b)->RemainingDuration = 2;
       },
       [](const ChangesPlan& p) { return std::vector<int>{p.e, p.f, p.b}; }, 3},
  };
  ChangesPlan listed;
  constrain(listed);
  listed.plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_EQ(listed.plan.analysis.Data().bounds.size(), 4u);
  const std::vector<int> noHalves;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const int iteration = static_cast<int>(i);
    steps[i].write(listed);
    // The monitor task's duration comes from its last update, which the
    // roll-up after the iteration before made: the fresh plan starts from it.
    const CTask monitor = listed.plan.Result(listed.m);
    const std::vector<int> named = steps[i].named(listed);
    listed.plan.analysis.SetRiskIterationChanges({named, noHalves});
    listed.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    ChangesPlan fresh;
    constrain(fresh);
    for (std::size_t j = 0; j <= i; ++j) steps[j].write(fresh);
    *fresh.plan.records.GetTask(fresh.m) = monitor;
    fresh.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    ExpectSameResults(listed.plan, fresh.plan, iteration);
    EXPECT_EQ(listed.plan.analysis.Data().bounds.size(), steps[i].bounded) << "iteration " << iteration;
  }
}

// A plan copy of a run's workers holds the sampled durations apart from
// its records: every load of the run's iterations takes them over the
// records' (a duration sampled once stays until another replaces it), and
// the store after the run writes them into the records. Each iteration
// gives the results of a plan whose records hold the durations.
TEST(RiskIterationChangesTest, DurationsHeldApartActAsTheRecordsWouldHoldThem) {
  ChangesPlan apart;
  ChangesPlan written;
  const std::vector<std::vector<std::pair<int, int>>> iterations = {
      {{1, 6}, {6, 2}, {3, 1}},
      {{6, 7}},
      {},
      {{2, 9}, {1, 0}},
  };
  const std::vector<int> none;
  int iteration = 0;
  for (const std::vector<std::pair<int, int>>& durations : iterations) {
    for (const auto& [task, duration] : durations) {
      apart.plan.analysis.SetRiskIterationDuration(task, duration, false);
      written.plan.records.GetTask(task)->RemainingDuration = duration;
    }
    // Nothing named: a task whose record holds another duration is read
    // again only by a load of every record (the first iteration's).
    apart.plan.analysis.SetRiskIterationChanges({none, none});
    apart.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    written.plan.analysis.RunRiskIterationTimeAnalysis(iteration);
    for (int t = 0; t < written.plan.records.GetTaskCount(); ++t) {
      EXPECT_EQ(apart.plan.Result(t).Start, written.plan.Result(t).Start) << "iteration " << iteration << " task " << t;
      EXPECT_EQ(apart.plan.Result(t).Finish, written.plan.Result(t).Finish) << "iteration " << iteration << " task " << t;
      EXPECT_EQ(apart.plan.Result(t).TotalFloat, written.plan.Result(t).TotalFloat)
          << "iteration " << iteration << " task " << t;
    }
    ++iteration;
  }
  apart.plan.analysis.StoreKeptResults();
  for (int t = 0; t < written.plan.records.GetTaskCount(); ++t)
    EXPECT_EQ(apart.plan.Result(t).RemainingDuration, written.plan.Result(t).RemainingDuration) << "task " << t;
  // Written once: the next analysis reads the records' own.
  apart.plan.records.GetTask(6)->RemainingDuration = 3;
  written.plan.records.GetTask(6)->RemainingDuration = 3;
  apart.plan.analysis.RunTimeAnalysis(0, 0);
  written.plan.analysis.RunTimeAnalysis(0, 0);
  ExpectSameResults(apart.plan, written.plan, iteration);
}

}  // namespace

}  // namespace quel

// Logic between tasks under different summaries, in both directions, and
// summaries that are themselves linked: the passes take no link for a loop
// when the network has none, whatever order each task's entries stand in,
// and still pass over the links of a real loop.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scheduling/analysis/link_entry_orders.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

struct OutlineDay {
  int month;
  int day;
};

struct PlacedTask {
  int task;
  OutlineDay start;
  OutlineDay finish;
};

struct OutlineCase {
  const char* name;
  // Adds the tasks, the outline and the links; the data date is Friday
  // 15 March 2024 on "Standard".
  std::function<void(Plan&)> build;
  std::vector<PlacedTask> expected;
  OutlineDay planFinish;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

std::string OutlineCaseName(const ::testing::TestParamInfo<OutlineCase>& value) { return value.param.name; }

class OutlineLogicTest : public ::testing::TestWithParam<OutlineCase> {};

// PROJECT > { PERMIT, WORKS > { FITOUT, SURVEY } }, SURVEY -> PERMIT -> FITOUT.
void PermitAndSurvey(Plan& plan) {
  const int project = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int permit = plan.AddTask(4);
  const int works = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int fitout = plan.AddTask(2);
  const int survey = plan.AddTask(3);
  plan.Parent(project, permit);
  plan.Parent(project, works);
  plan.Parent(works, fitout);
  plan.Parent(works, survey);
  plan.Link(survey, permit);
  plan.Link(permit, fitout);
}

// top > { sub 1 > { M }, sub 2 > { sub 2a > { B, C }, sub 2b > { A } } },
// A -> B -> C -> M.
void ChainAcrossBranches(Plan& plan) {
  const int top = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int sub1 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int m = plan.AddTask(0, Plan::kStandard, kTaskFinishMilestone);
  const int sub2 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int sub2a = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int b = plan.AddTask(3);
  const int c = plan.AddTask(1);
  const int sub2b = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  plan.Parent(top, sub1);
  plan.Parent(sub1, m);
  plan.Parent(top, sub2);
  plan.Parent(sub2, sub2a);
  plan.Parent(sub2a, b);
  plan.Parent(sub2a, c);
  plan.Parent(sub2, sub2b);
  plan.Parent(sub2b, a);
  plan.Link(a, b);
  plan.Link(b, c);
  plan.Link(c, m);
}

std::string DescribePlacement(const Plan& plan, const PlacedTask& want) {
  const CTask& got = plan.Result(want.task);
  return "task " + std::to_string(want.task) + " starts " + std::to_string(got.Start) + " finishes " +
         std::to_string(got.Finish) + "; ";
}

// Every combination of entry orders, the fixture's own two first.
TEST_P(OutlineLogicTest, NoLoopAndEveryLinkKeptInEveryEntryOrder) {
  const OutlineCase c = GetParam();
  for (const bool parentEntriesFirst : {false, true}) {
    Plan plan;
    plan.parentEntriesFirst = parentEntriesFirst;
    plan.analysis.Settings().DataDate = plan.Date(2024, 3, 15);
    c.build(plan);
    plan.Build();
    EntryOrders orders(plan.records);
    int combinations = 0;
    int failures = 0;
    std::string firstFailure;
    do {
      orders.Apply(plan.records);
      ASSERT_EQ(plan.analysis.RunTimeAnalysis(0, 0), 0);
      ++combinations;
      std::string wrong;
      if (plan.analysis.Data().LoopLinks != 0)
        wrong += std::to_string(plan.analysis.Data().LoopLinks) + " links taken for a loop; ";
      for (const PlacedTask& want : c.expected) {
        const CTask& got = plan.Result(want.task);
        if (got.Start != plan.Date(2024, want.start.month, want.start.day) ||
            got.Finish != plan.Date(2024, want.finish.month, want.finish.day))
          wrong += DescribePlacement(plan, want);
      }
      if (plan.analysis.Data().PlanFinish != plan.Date(2024, c.planFinish.month, c.planFinish.day))
        wrong += "plan finish " + std::to_string(plan.analysis.Data().PlanFinish);
      if (!wrong.empty() && failures++ == 0) firstFailure = "combination " + std::to_string(combinations) + ": " + wrong;
    } while (orders.Next());
    EXPECT_GT(combinations, 1);
    EXPECT_EQ(failures, 0) << failures << " of " << combinations << " orders wrong (parent entries "
                           << (parentEntriesFirst ? "first" : "last") << "), the first: " << firstFailure;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, OutlineLogicTest,
    ::testing::Values(
        // SURVEY 15-19 March, PERMIT 20-25 March, FITOUT 26-27 March.
        OutlineCase{"PermitAndSurvey", PermitAndSurvey, {{4, {3, 15}, {3, 19}}, {1, {3, 20}, {3, 25}}, {3, {3, 26}, {3, 27}}},
                    {3, 27}},
        // A 15-18 March, B 19-21 March, C 22 March, M at its finish.
        OutlineCase{"ChainAcrossBranches", ChainAcrossBranches,
                    {{8, {3, 15}, {3, 18}}, {5, {3, 19}, {3, 21}}, {6, {3, 22}, {3, 22}}},
                    {3, 22}}),
    OutlineCaseName);

class LoopReports final : public ITimeAnalysisServices {
 public:
  void OnLinkLoop(int task, int other, int count) override { loops.push_back({task, other, count}); }
  struct Loop {
    int task, other, count;
  };
  std::vector<Loop> loops;
};

struct RealLoopCase {
  const char* name;
  std::function<void(Plan&)> build;
  // The report: the task whose link is passed over first, the task that
  // link names, and how many links the passes passed over.
  int task;
  int other;
  int count;
};

void PrintTo(const RealLoopCase& c, std::ostream* out) { *out << c.name; }

std::string RealLoopCaseName(const ::testing::TestParamInfo<RealLoopCase>& value) { return value.param.name; }

class RealLoopTest : public ::testing::TestWithParam<RealLoopCase> {};

TEST_P(RealLoopTest, IsReportedAtTheSameLink) {
  const RealLoopCase c = GetParam();
  Plan plan;
  LoopReports recorder;
  plan.analysis.SetServices(&recorder);
  plan.analysis.Settings().DataDate = plan.Date(2024, 3, 15);
  c.build(plan);
  ASSERT_EQ(plan.Run(), 0);
  ASSERT_EQ(recorder.loops.size(), 1U);
  EXPECT_EQ(recorder.loops[0].task, c.task);
  EXPECT_EQ(recorder.loops[0].other, c.other);
  EXPECT_EQ(recorder.loops[0].count, c.count);
}

// A -> B -> A.
void TwoTaskLoop(Plan& plan) {
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3);
  plan.Link(a, b);
  plan.Link(b, a);
}

// S > { A, B }; A -> Q -> S: the summary's own link waits for its child.
void LoopThroughTheSummarysLink(Plan& plan) {
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3);
  const int q = plan.AddTask(1);
  plan.Parent(s, a);
  plan.Parent(s, b);
  plan.Link(a, q);
  plan.Link(q, s);
}

// The same loop with the parent entries before the logic entries.
void LoopThroughTheSummarysLinkParentsFirst(Plan& plan) {
  plan.parentEntriesFirst = true;
  LoopThroughTheSummarysLink(plan);
}

INSTANTIATE_TEST_SUITE_P(Loops, RealLoopTest,
                         ::testing::Values(RealLoopCase{"TwoTasks", TwoTaskLoop, 0, 1, 4},
                                           RealLoopCase{"ThroughTheSummarysLink", LoopThroughTheSummarysLink, 0, 3, 4},
                                           RealLoopCase{"ThroughTheSummarysLinkParentsFirst",
                                                        LoopThroughTheSummarysLinkParentsFirst, 0, 3, 4}),
                         RealLoopCaseName);

}  // namespace

}  // namespace quel

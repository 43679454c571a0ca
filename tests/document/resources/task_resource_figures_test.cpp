// The resource figures of a task that formulas and automation read.
#include "document/resources/task_resource_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// Checks the figures a document reports for one resource on a task, first for a single task and
// then rolled up over a summary's children. The fixture sets up resource R1 and crew C, which
// holds R1 as a constant sub resource of 2.0. Each test adds tasks, assigns resources, runs time
// analysis and only then reads figures, since the ranges come from the calculated start and
// finish.
class TaskResourceFigures : public PlanComponentsTest {
 protected:
  TaskResourceFigures() {
    EXPECT_TRUE(document->AddResource("R1", "", kLoadingNormal, 1.0, -1, false, true, false));
    EXPECT_TRUE(document->AddResource("C", "", kLoadingNormal, 0.0, -1, false, true, false));
    r = document->FindResourceById("R1");
    crew = document->FindResourceById("C");
    EXPECT_TRUE(document->AddSubResource(crew, r, 2.0, kSubResourceConstant));
  }
  // The ASSERT leaves only this helper when an insert fails; the calling test runs on.
  void Assign(int task, int resource, double amount, double budget, double actual = 0.0) {
    CAssignment assignment;
    document->NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = amount;
    assignment.Budget = budget;
    assignment.Actual = actual;
    ASSERT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
  }
  // The default id is lower case while the resource was added as "R1", so each call that uses it
  // also checks that case is ignored. The -1.0 shows up if the call leaves the value unwritten.
  double Figure(int task, char letter, int mode = 0, int from = 0, int to = 0, const char* id = "r1") {
    double value = -1.0;
    EXPECT_TRUE(document->GetTaskResourceFigure(Task(task), id, letter, value, from, to, mode));
    return value;
  }

  int r = -1, crew = -1;
};

TEST_F(TaskResourceFigures, CrewSharesCountInEitherOrder) {
  const int first = AddTask("A", 5);
  const int second = AddTask("B", 5);
  Assign(first, r, 1.0, 12.0);
  Assign(first, crew, 1.0, 5.0);
  Assign(second, crew, 1.0, 5.0);
  Assign(second, r, 1.0, 12.0);
  document->RunTimeAnalysis(0, 0);
  // The two tasks hold the same assignments in opposite order. Budget with shares is 12 + 5 * 2 =
  // 22, and amount is 1 + 1 * 2 = 3.
  for (const int task : {first, second}) {
    EXPECT_EQ(Figure(task, kFigureBudget, kFigureWithSubResourceShares), 22.0) << task;
    EXPECT_EQ(Figure(task, kFigureBudget, kFigureResourceOnly), 12.0) << task;
    EXPECT_EQ(Figure(task, kFigureAmount, kFigureWithSubResourceShares), 3.0) << task;
  }
}

TEST_F(TaskResourceFigures, TotalIsActualPlusRemainingOverTheSameRange) {
  const int task = AddTask("A", 5);
  Assign(task, r, 2.0, 10.0, 4.0);
  document->RunTimeAnalysis(0, 0);
  CTask& t = Task(task);
  // Progress is set after the analysis because it builds on the calculated start: one unit is done
  // and the data date stands right behind it.
  t.ActualStart = t.Start;
  t.ActualDuration = 1;
  document->PlanInfo().TimeNow = t.Start + 1;
  const int from = t.Start;
  const int to = t.Finish;
  const double remaining = Figure(task, kFigureRemaining, 0, from, to);
  const double actual = Figure(task, kFigureActual, 0, from, to);
  EXPECT_GT(remaining, 0.0);
  EXPECT_GT(actual, 0.0);
  EXPECT_EQ(Figure(task, kFigureTotal, 0, from, to), actual + remaining);
  // Remaining from the data date, by the usage of the rate over the task's working time.
  EXPECT_EQ(remaining, 2.0 * document->CountTaskWorkingSubUnits(t, t.Start + 1, t.Finish, true));

  double value = -1.0;
  // A range that starts after the finish returns false and still sets the value to 0.
  EXPECT_FALSE(document->GetTaskResourceFigure(t, "R1", kFigureRemaining, value, t.Finish + 1, 0, 0));
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(document->GetTaskResourceFigure(t, "R9", kFigureBudget, value, 0, 0, 0));
  EXPECT_FALSE(document->GetTaskResourceFigure(t, "R1", 'x', value, 0, 0, 0));
  // An ignored task is no failure: the call succeeds with 0.
  t.IgnoreTask = true;
  EXPECT_EQ(Figure(task, kFigureBudget), 0.0);
}

TEST_F(TaskResourceFigures, SummariesAggregateTheirChildren) {
  const int summary = AddTask("S", 1);
  const int first = AddTask("S.1", 2);
  const int second = AddTask("S.2", 2);
  for (const int child : {first, second}) ASSERT_TRUE(document->AddParentChildLinks(summary, child));
  document->UpdateSummaryType(summary);
  document->RecalcOutlineLevels();
  Assign(first, r, 0.0, 4.0);
  Assign(second, r, 0.0, 6.0);
  Assign(summary, r, 0.0, 1.5);
  document->RunTimeAnalysis(0, 0);
  struct Case {
    char summaryLetter;
    double expected;
  };
  // The children hold 4 and 6, the summary itself 1.5. So 'a' gives 10 / 2 = 5, 's' gives 10, 'o'
  // adds the summary's own for 11.5, and 'f' gives just that 1.5.
  for (const Case c : {Case{'a', 5.0}, Case{'s', 10.0}, Case{'o', 11.5}, Case{'b', 0.0}, Case{'f', 1.5}}) {
    double value = -1.0;
    EXPECT_TRUE(document->GetTaskResourceValue(Task(summary), "R1", kFigureBudget, value, 0, 0, 0, c.summaryLetter,
                                               nullptr));
    EXPECT_EQ(value, c.expected) << c.summaryLetter;
  }
  // Weighted: the second child weighs three times the first.
  struct Weights final : ITaskFigureWeight {
    int heavy = -1;
    double GetTaskWeight(int task) const override { return task == heavy ? 3.0 : 1.0; }
  } weights;
  weights.heavy = second;
  double value = -1.0;
  EXPECT_TRUE(document->GetTaskResourceValue(Task(summary), "R1", kFigureBudget, value, 0, 0, 0, 'w', &weights));
  // (4 * 1 + 6 * 3) / (1 + 3) = 5.5, so the divisor is the sum of the weights, not the number of
  // children.
  EXPECT_EQ(value, (4.0 + 18.0) / 4.0);

  // A summary without children averages to 0.
  const int lonely = AddTask("L", 1);
  Task(lonely).TaskType = kTaskSummary;
  // The value still holds 5.5 here, so the 0 must come from this call.
  EXPECT_TRUE(document->GetTaskResourceValue(Task(lonely), "R1", kFigureBudget, value, 0, 0, 0, 'a', nullptr));
  EXPECT_EQ(value, 0.0);
}

}  // namespace

}  // namespace quel

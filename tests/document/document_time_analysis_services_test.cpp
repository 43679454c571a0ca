// What a time analysis of the plan document brings up to date besides the
// calculated dates: monitor tasks, summary floats and percent complete, the
// views (hint 3 and the task-list notice), and the hammocks; and that a plan
// with monitor tasks analyses without the calendar-range warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/plan_settings.h"
#include "model/fields/task_schedule_fields.h"
#include "model/filters/filter_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "model/summaries/monitor_tasks.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// A plan view with a task list that records what it is told.
class RecordingListView final : public IDocumentView, public ITaskListView {
 public:
  explicit RecordingListView(bool planView = true) : planView_(planView) {}
  bool IsPlanView() const override { return planView_; }
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* /*hintObject*/) override {
    hints.push_back(hint);
    senders.push_back(sender);
  }
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView* /*sender*/, int task, int /*row*/, int code) override {
    taskChanges.push_back(code);
    changedTasks.push_back(task);
  }
  int CountHints(int hint) const {
    int count = 0;
    for (const int h : hints) count += h == hint ? 1 : 0;
    return count;
  }
  int CountTaskChanges(int code) const {
    int count = 0;
    for (const int c : taskChanges) count += c == code ? 1 : 0;
    return count;
  }

  std::vector<int> hints;
  std::vector<IDocumentView*> senders;
  std::vector<int> taskChanges;
  std::vector<int> changedTasks;

 private:
  bool planView_;
};

class DocumentTimeAnalysisServicesTest : public PlanComponentsTest {
 protected:
  // Makes the task a monitor of the tasks whose ID starts with `prefix`
  // (every task but monitors for an empty prefix).
  void MakeMonitor(int task, const std::string& prefix) {
    ASSERT_EQ(document->MakeMonitorTask(task, false), kMonitorDone);
    const CFilter filter =
        prefix.empty() ? CFilter(&document->GetTaskFields()) : Filter(filter_field::kId, kFilterEqual, prefix, 1);
    ASSERT_EQ(document->SetMonitorFilter(task, filter), kMonitorDone);
  }
  void MakeSummary(int summary, std::initializer_list<int> children) {
    for (const int child : children) ASSERT_TRUE(document->AddParentChildLinks(summary, child));
    document->UpdateSummaryType(summary);
    document->RecalcOutlineLevels();
    ASSERT_EQ(Task(summary).TaskType, kTaskSummary);
  }
  // Runs the analysis with warnings shown, so a calendar-range warning
  // would appear as a message as well as the last error.
  int Analyse() { return document->RunTimeAnalysis(1, 1); }
  void ExpectNoRangeWarning() {
    EXPECT_NE(context.Context().m_strLastError, LoadResString(kStrCalendarRangeWarning));
    EXPECT_TRUE(context.Prompt().Shown().empty());
  }
  int DataDate() const { return document->PlanInfo().TimeNow; }
};

// ---- Monitor tasks -------------------------------------------------------------------------

// A monitor's dates span the tasks its filter selects after every analysis,
// and no plan with monitors reports the calendar-range warning: not a new
// monitor whose dates were never set, not a plan of monitors only.
TEST_F(DocumentTimeAnalysisServicesTest, MonitorPlansAnalyseCleanlyAndMonitorsSpanTheirTasks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> tasks;  // ID and working days
    std::string monitored;                           // ID prefix; empty: every task
    std::vector<std::string> expectedSpan;           // IDs whose dates the monitor spans
  };
  const Case kCases[] = {
      {"chain and a longer task outside", {{"A1", 2}, {"A2", 3}, {"B1", 10}}, "A", {"A1", "A2"}},
      {"every task", {{"A1", 2}, {"B1", 10}}, "", {"A1", "B1"}},
      {"one task", {{"B1", 4}}, "B", {"B1"}},
      {"nothing but the monitor", {}, "A", {}},
      {"a filter that selects nothing", {{"B1", 4}}, "Z", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    document = context.MakeNewPlan();
    const std::size_t shownBefore = context.Prompt().Shown().size();
    context.Context().m_strLastError.clear();
    for (const auto& [id, days] : c.tasks) AddTask(id, days);
    if (Index("A1") >= 0 && Index("A2") >= 0) {
      ASSERT_TRUE(document->AddLink(Index("A1"), Index("A2"), 0, kLinkFinishToStart, false));
    }
    const int monitor = AddTask("M", 1);
    MakeMonitor(monitor, c.monitored);
    ASSERT_EQ(Task(monitor).Start, 0);

    // The first analysis and a second one that starts from the monitor's
    // updated dates.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      EXPECT_EQ(Analyse(), 0);
      EXPECT_NE(context.Context().m_strLastError, LoadResString(kStrCalendarRangeWarning));
      EXPECT_EQ(context.Prompt().Shown().size(), shownBefore);
      EXPECT_EQ(Task(monitor).SchedulingWarnings, 0);
      if (c.expectedSpan.empty()) {
        // Nothing selected: a point at the data date.
        EXPECT_EQ(Task(monitor).Start, DataDate());
        EXPECT_EQ(Task(monitor).Finish, DataDate() - 1);
        continue;
      }
      int start = Task(Index(c.expectedSpan.front())).Start;
      int finish = Task(Index(c.expectedSpan.front())).Finish;
      for (const std::string& id : c.expectedSpan) {
        start = std::min(start, Task(Index(id)).Start);
        finish = std::max(finish, Task(Index(id)).Finish);
      }
      EXPECT_GE(start, DataDate());
      EXPECT_EQ(Task(monitor).Start, start);
      EXPECT_EQ(Task(monitor).Finish, finish);
      int planFinish = 0;
      for (const auto& task : c.tasks) planFinish = std::max(planFinish, Task(Index(task.first)).Finish);
      EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), planFinish);
    }
  }
}

// The monitor's dates of the previous analysis must not hold the plan's
// finish where it was once its tasks became shorter, under the float
// method (0) and the longest-path method (2), which walks back from the
// plan finish.
TEST_F(DocumentTimeAnalysisServicesTest, PlanFinishFollowsShorterTasksAndNotTheMonitorsOldDates) {
  for (const int method : {0, 2}) {
    SCOPED_TRACE(method);
    document = context.MakeNewPlan();
    document->Settings().options.CriticalityMethod = method;
    const int a = AddTask("A", 10);
    const int monitor = AddTask("M", 1);
    MakeMonitor(monitor, "A");
    ASSERT_EQ(Analyse(), 0);
    const int longFinish = Task(a).Finish;
    ASSERT_EQ(Task(monitor).Finish, longFinish);
    ASSERT_EQ(document->GetTimeAnalysis().GetPlanFinish(), longFinish);

    Task(a).RemainingDuration = 2 * document->SubUnitsPerDay();
    ASSERT_EQ(Analyse(), 0);
    EXPECT_LT(Task(a).Finish, longFinish);
    EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), Task(a).Finish);
    EXPECT_EQ(Task(monitor).Finish, Task(a).Finish);
    EXPECT_TRUE(Task(a).Critical);
  }
}

// A risk iteration brings the monitors up to date too, and tells no view.
TEST_F(DocumentTimeAnalysisServicesTest, RiskIterationUpdatesMonitorsWithoutTellingTheViews) {
  const int a = AddTask("A", 4);
  const int monitor = AddTask("M", 1);
  MakeMonitor(monitor, "A");
  ASSERT_EQ(Analyse(), 0);
  RecordingListView view;
  document->AddView(&view);

  Task(a).RemainingDuration = 7 * document->SubUnitsPerDay();
  document->RunRiskIterationTimeAnalysis(0);
  EXPECT_EQ(Task(monitor).Finish, Task(a).Finish);
  EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), Task(a).Finish);
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(view.taskChanges.empty());
  document->RemoveView(&view);
}

// ---- Summaries and percent complete ------------------------------------------------------------

// S over A (2 days, with a successor) and B (5 days); S starts X. The
// calculation gives S no start float of its own (its start drives X); the
// roll-up gives S the least floats of its children.
TEST_F(DocumentTimeAnalysisServicesTest, SummaryFloatsAreRolledUpFromTheChildren) {
  const int s = AddTask("S", 1);
  const int a = AddTask("A", 2);
  const int b = AddTask("B", 5);
  const int x = AddTask("X", 10);
  const int y = AddTask("Y", 1);
  MakeSummary(s, {a, b});
  ASSERT_TRUE(document->AddLink(a, y, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(document->AddLink(s, x, 0, kLinkStartToStart, false));

  ASSERT_EQ(Analyse(), 0);
  ExpectNoRangeWarning();
  const CTask& summary = Task(s);
  ASSERT_GT(std::min(Task(a).TotalStartFloat, Task(b).TotalStartFloat), 0);
  EXPECT_EQ(summary.TotalFloat, std::min(Task(a).TotalFloat, Task(b).TotalFloat));
  EXPECT_EQ(summary.TotalStartFloat, std::min(Task(a).TotalStartFloat, Task(b).TotalStartFloat));
  EXPECT_EQ(summary.FreeStartFloat, std::min(Task(a).FreeStartFloat, Task(b).FreeStartFloat));

  // A finished child no longer counts for the total float.
  Task(b).ActualStart = DataDate() - 10 * document->SubUnitsPerDay();
  Task(b).ActualFinish = DataDate() - 5 * document->SubUnitsPerDay();
  ASSERT_EQ(Analyse(), 0);
  EXPECT_EQ(Task(s).TotalFloat, Task(a).TotalFloat);
}

// Each task's percent complete follows its method after the analysis.
TEST_F(DocumentTimeAnalysisServicesTest, PercentCompleteFollowsTheRemainingDuration) {
  const int a = AddTask("A", 4);
  Task(a).OriginalDuration = 10 * document->SubUnitsPerDay();
  Task(a).ActualStart = DataDate() - 6 * document->SubUnitsPerDay();
  Task(a).PercentCompleteDefinition = 1;
  Task(a).PercentComplete = 0.0;
  ASSERT_EQ(Analyse(), 0);
  EXPECT_DOUBLE_EQ(Task(a).PercentComplete, 60.0);
}

// ---- Views ---------------------------------------------------------------------------------

TEST_F(DocumentTimeAnalysisServicesTest, ViewsAreToldOfTheRecalculatedPlan) {
  struct Case {
    const char* name;
    int notifyViews;
    bool bulkRun;
    int hint3;
    int recalculatedLists;
  };
  const Case kCases[] = {
      {"views notified", 1, false, 1, 1},
      {"views not notified", 0, false, 0, 1},
      {"a bulk run keeps the lists", 1, true, 1, 0},
  };
  const int a = AddTask("A", 2);
  const int b = AddTask("B", 3);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordingListView view;
    RecordingListView hosted(false);
    document->AddView(&view);
    document->AddView(&hosted);
    document->GetTimeAnalysis().SetBulkRunActive(c.bulkRun);

    EXPECT_EQ(document->RunTimeAnalysis(0, c.notifyViews), 0);
    EXPECT_EQ(view.CountHints(kHintRescheduled), c.hint3);
    EXPECT_EQ(view.hints.size(), static_cast<std::size_t>(c.hint3));
    for (IDocumentView* sender : view.senders) EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(view.CountTaskChanges(kTaskListRecalculated), c.recalculatedLists);
    EXPECT_EQ(view.taskChanges.size(), static_cast<std::size_t>(c.recalculatedLists));
    for (const int task : view.changedTasks) EXPECT_EQ(task, -1);
    // A window that is not a plan view gets no hint, but its list follows.
    EXPECT_TRUE(hosted.hints.empty());
    EXPECT_EQ(hosted.CountTaskChanges(kTaskListRecalculated), c.recalculatedLists);

    document->GetTimeAnalysis().SetBulkRunActive(false);
    document->RemoveView(&view);
    document->RemoveView(&hosted);
  }
}

// An analysis of a plan without tasks tells no view anything.
TEST_F(DocumentTimeAnalysisServicesTest, EmptyPlanTellsNoView) {
  RecordingListView view;
  document->AddView(&view);
  EXPECT_EQ(document->RunTimeAnalysis(1, 1), 0);
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(view.taskChanges.empty());
  document->RemoveView(&view);
}

// ---- Hammocks ------------------------------------------------------------------------------

// H hangs from A's start (SS) to B's finish (FF), with B after A.
TEST_F(DocumentTimeAnalysisServicesTest, HammockSpansFromItsStartLinkToItsFinishLink) {
  const int a = AddTask("A", 2);
  const int h = AddTask("H", 1);
  const int b = AddTask("B", 3);
  Task(h).TaskType = kTaskHammock;
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(document->AddLink(a, h, 0, kLinkStartToStart, false));
  ASSERT_TRUE(document->AddLink(h, b, 0, kLinkFinishToFinish, false));
  RecordingListView view;
  document->AddView(&view);

  ASSERT_EQ(Analyse(), 0);
  ExpectNoRangeWarning();
  EXPECT_EQ(Task(h).Start, Task(a).Start);
  EXPECT_EQ(Task(h).Finish, Task(b).Finish);
  EXPECT_GT(Task(b).Start, Task(a).Finish);
  // The hammock does not make the plan longer.
  EXPECT_EQ(document->GetTimeAnalysis().GetPlanFinish(), Task(b).Finish);
  EXPECT_EQ(view.CountHints(kHintRescheduled), 1);
  document->RemoveView(&view);
}

}  // namespace

}  // namespace quel

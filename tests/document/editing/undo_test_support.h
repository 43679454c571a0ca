#pragma once
// Helpers of the undo record tests: a plan with links, assignments, risks,
// a summary and a monitor built through the field setter; a barchart-like
// view with a task list and row operations that log what they are asked;
// the plan's native stream; a counter of time analyses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/undo/undo_bases.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/monitor_tasks.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/comparable_plan_stream.h"
#include "tests/document/document_test_context.h"

namespace quel {

// Counts full time analyses of one plan.
class AnalysisCounter final : public ITimeAnalysisEvents {
 public:
  void BeforeTimeAnalysis() override {}
  void AfterTimeAnalysis() override { ++count; }
  void BeforeRiskIteration(int) override {}
  int count = 0;
};

// A barchart stand-in: its rows are the plan's tasks in table order; row
// operations demote under the task above and promote to the parent's level,
// and log their calls.
class FakeBarchartView final : public IDocumentView,
                               public ITaskListView,
                               public IUndoTaskListView,
                               public IBarchartRowOperations,
                               public ITaskListRows {
 public:
  explicit FakeBarchartView(CBrenmoDoc& plan) : plan_(plan) {}
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView*, int task, int row, int code) override { notices.push_back({task, row, code}); }
  CTaskList* GetUndoTaskList() override { return nullptr; }
  const ITaskListRows* GetTaskRows() const override { return this; }
  int GetVisibleCount() const override { return plan_.GetTaskCount(); }
  int GetVisibleTask(int row) const override { return row >= 0 && row < plan_.GetTaskCount() ? row : -1; }
  bool DemoteRow(int row) override {
    calls.push_back("demote " + std::to_string(row));
    const int parent = FindParentRow(row);
    if (parent < 0) return false;
    plan_.DemoteTaskUnder(row, parent);
    return true;
  }
  bool PromoteRow(int row) override {
    calls.push_back("promote " + std::to_string(row));
    return true;
  }
  int FindParentRow(int row) const override { return row > 0 ? row - 1 : -1; }
  int GetRowOfTask(int task) const override { return task; }

  // The tasks whose deletion the view heard of, in order.
  std::vector<int> Deleted() const {
    std::vector<int> tasks;
    for (const Notice& notice : notices)
      if (notice.code == kTaskChangeDeleted) tasks.push_back(notice.task);
    return tasks;
  }
  struct Notice {
    int task;
    int row;
    int code;
    bool operator==(const Notice&) const = default;
  };
  std::vector<Notice> notices;
  std::vector<std::string> calls;

 private:
  CBrenmoDoc& plan_;
};

class UndoPlanTest : public ::testing::Test {
 public:
  UndoPlanTest() : plan(context.MakeNewPlan()), view(*plan) {
    plan->SetDocumentShell(&shell);
    plan->AddView(&view);
    plan->GetTimeAnalysis().SetEvents(&analyses);
    BuildPlan();
    plan->ClearUndoList();
    plan->RunTimeAnalysis(0, 0);
    analyses.count = 0;
    view.notices.clear();
  }
  ~UndoPlanTest() override {
    plan->ClearUndoList();
    plan->RemoveView(&view);
    plan->GetTimeAnalysis().SetEvents(nullptr);
  }

  // A1 .. A8 on "Standard"; S1 a summary of A6 and A7; M1 a monitor. A1 ->
  // A3, A2 and A3 -> A4 -> A5, A6 and A8, A6 -> A7 (FS); A3 and A6 (index
  // 5) have duration risks, A6 the parent S1; A4 (index 3) has two
  // predecessors and three successors. A4 is assigned R1 (2 per sub-unit)
  // and R2 (1), A6 R1 (3) with an assignment risk; the assignments go in
  // through the records, as the field setter does not take their texts.
  void BuildPlan() {
    ASSERT_TRUE(plan->AddResource("R1", "First", kLoadingNormal, 10.0, 0, false, true, false));
    ASSERT_TRUE(plan->AddResource("R2", "Second", kLoadingNormal, 20.0, 0, false, true, false));
    for (const char* id : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "S1", "M1"}) {
      const int index = plan->AppendNewTask(false);
      ASSERT_GE(index, 0);
      CTask& task = *plan->GetTask(index);
      task.ID = id;
      task.Calendar = 0;
      task.RemainingDuration = 2 + index;
    }
    plan->GetRecords().InvalidateTaskIdIndex();
    Write("A3", 51, "A1");
    Write("A4", 51, "A2;A3");
    Write("A5", 51, "A4");
    Write("A6", 51, "A4");
    Write("A7", 51, "A6");
    Write("A8", 51, "A4");
    Write("A3", 100, "Triangle(4;5;8)");
    Write("A6", 100, "Triangle(5;6;9)");
    Write("A6", 6, "S1");
    Write("A7", 6, "S1");
    ASSERT_EQ(plan->MakeMonitorTask(Index("M1"), false), kMonitorDone);
    Assign("A4", 0, 2.0);
    Assign("A4", 1, 1.0);
    Assign("A6", 0, 3.0);
    ASSERT_EQ(plan->AddQuickAssignmentRisk("A6", Task("A6").FirstAssignment), 1);
  }

  void Assign(const std::string& id, int resource, double amount) {
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = amount;
    ASSERT_TRUE(plan->InsertAssignment(Index(id), assignment, kAssignmentGroupResources));
  }
  // "resource:amount" of each of the task's assignments (the amount in
  // thousandths, so the text is the same in every locale), and whether it
  // has a risk ("+risk").
  std::string Assignments(const std::string& id) {
    const CTask& task = Task(id);
    std::string text;
    for (int i = 0; i < task.AssignmentCount; ++i) {
      const CAssignment* assignment = plan->GetRecords().TryGetAssignment(task.FirstAssignment + i);
      if (assignment == nullptr) return text + ";missing";
      text += (i ? ";" : "") + std::to_string(assignment->Resource) + ":" +
              std::to_string(std::lround(assignment->Amount * 1000));
      if (assignment->Risk >= 0) text += "+risk";
    }
    return text;
  }

  int Index(const std::string& id) const { return plan->GetTaskIndexById(id); }
  CTask& Task(const std::string& id) { return *plan->GetTask(Index(id)); }
  std::string Text(const std::string& id, int field) { return plan->GetTaskFieldText(field, Task(id)); }
  int Write(const std::string& id, int field, const std::string& text) {
    const int index = Index(id);
    EXPECT_GE(index, 0) << id;
    return plan->SetTaskField(index, field, plan->GetTask(index), text, false);
  }
  void LayOutLinkTable() { LayOutPlanLinkTable(*plan); }
  int LogicPredecessorCount(const std::string& id) {
    const CTask& task = Task(id);
    int count = 0;
    for (int i = 0; i < task.PredecessorCount; ++i)
      count += IsHierarchyLinkKind(plan->GetLink(task.FirstLink + i)->Kind) ? 0 : 1;
    return count;
  }
  // The plan as its native file holds it after a time analysis, laid out
  // to be compared (comparable_plan_stream.h).
  std::string Stream(bool riskKeys = true) { return ComparablePlanStream(*plan, riskKeys); }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }

  DocumentTestContext context;
  FakeDocumentShell shell;
  std::unique_ptr<CBrenmoDoc> plan;
  FakeBarchartView view;
  AnalysisCounter analyses;
};

}  // namespace quel

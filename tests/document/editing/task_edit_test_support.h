#pragma once
// Helpers of the tests of adding, nudging and splitting tasks: a plan view
// that records its hints and task-change notices, a task list of fixed
// rows, and a new day plan with tasks on the Monday-to-Friday calendar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "model/records/link_record.h"
#include "model/summaries/summary_children.h"
#include "tests/document/document_test_context.h"

namespace quel {

// One OnTaskChange call.
struct TaskChangeNotice {
  IDocumentView* sender = nullptr;
  int task = 0;
  int row = 0;
  int code = 0;
  bool operator==(const TaskChangeNotice&) const = default;
};

class RecordingTaskListView final : public IDocumentView, public ITaskListView {
 public:
  explicit RecordingTaskListView(bool hasList = true) : hasList_(hasList) {}
  void OnUpdate(IDocumentView* /*sender*/, int hint, const CUpdateHintObject* /*object*/) override {
    hints.push_back(hint);
  }
  bool HasTaskList() const override { return hasList_; }
  void OnTaskChange(IDocumentView* sender, int task, int row, int code) override {
    notices.push_back({sender, task, row, code});
  }
  int CountHints(int hint) const {
    int n = 0;
    for (const int h : hints) n += h == hint ? 1 : 0;
    return n;
  }

  std::vector<int> hints;
  std::vector<TaskChangeNotice> notices;

 private:
  bool hasList_;
};

// A task list showing the given task indexes in order.
class FixedTaskRows final : public ITaskListRows {
 public:
  explicit FixedTaskRows(std::vector<int> rows) : rows_(std::move(rows)) {}
  int GetVisibleCount() const override { return static_cast<int>(rows_.size()); }
  int GetVisibleTask(int row) const override {
    return row >= 0 && row < GetVisibleCount() ? rows_[static_cast<std::size_t>(row)] : -1;
  }

 private:
  std::vector<int> rows_;
};

class TaskEditTest : public ::testing::Test {
 protected:
  static constexpr int kStandard = 0;  // Monday to Friday, whole days

  TaskEditTest() : plan(context.MakeNewPlan()) {
    // A Friday well inside the axis: working, followed by two non-working
    // days on "Standard".
    for (int d = 1000;; ++d) {
      if (plan->IsWorkingPeriod(kStandard, d) && !plan->IsWorkingPeriod(kStandard, d + 1) &&
          !plan->IsWorkingPeriod(kStandard, d + 2)) {
        friday = d;
        break;
      }
    }
    monday = friday + 3;
  }

  // A new task from the default task on "Standard"; returns its index.
  int AddTask(const std::string& description = "", int remaining = 1) {
    const int index = plan->AppendNewTask(false);
    EXPECT_GE(index, 0);
    CTask& task = *plan->GetTask(index);
    task.Calendar = kStandard;
    task.RemainingDuration = remaining;
    if (!description.empty()) task.Description = description;
    return index;
  }
  CTask& Task(int index) { return *plan->GetTask(index); }
  void Link(int from, int to, int kind = kLinkFinishToStart) {
    ASSERT_TRUE(plan->AddLink(from, to, 0, kind, false));
  }
  // Makes the children children of the summary, one level below it.
  void MakeChildren(int summary, const std::vector<int>& children) {
    for (const int child : children) {
      ASSERT_TRUE(plan->AddParentChildLinks(summary, child));
      Task(child).SummaryLevel = Task(summary).SummaryLevel + 1;
    }
    plan->UpdateSummaryType(summary);
  }
  int Parent(int task) const { return GetParentTaskIndex(plan->GetRecords(), task); }
  // The other tasks of the task's logic entries on one side, with kinds.
  std::vector<std::pair<std::string, int>> LogicLinks(int task, bool successors) {
    std::vector<std::pair<std::string, int>> links;
    const CTask& record = Task(task);
    const int first = successors ? record.FirstLink + record.PredecessorCount : record.FirstLink;
    const int count = successors ? record.SuccessorCount : record.PredecessorCount;
    for (int i = first; i < first + count; ++i) {
      const CLink& link = *plan->GetLink(i);
      if (!IsHierarchyLinkKind(link.Kind)) links.emplace_back(Task(link.Task).ID, link.Kind);
    }
    return links;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int friday = 0;
  int monday = 0;
};

}  // namespace quel

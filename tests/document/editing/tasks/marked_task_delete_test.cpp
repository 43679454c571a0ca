// Several tasks deleted as one marked removal end with the plan the same
// tasks deleted one at a time leave (each task's fields, link lists, risks
// and bookmark), in one undo step whose Undo ends as that of the one-by-one
// deletion and gives every task and link back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/undo/undo_list.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// T0..T11: logic links added out of task order (so link blocks lie out of
// order in the table), S4 a summary over T5 and T6, duration risks on T2
// and T5, bookmarks on T1 and T7.
std::unique_ptr<CBrenmoDoc> BuildMarkedPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  for (int t = 0; t < 12; ++t) {
    const int index = plan->AppendNewTask(false);
    CTask& task = *plan->GetTask(index);
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 4;
  }
  plan->GetRecords().InvalidateTaskIdIndex();
  plan->GetTask(4)->TaskType = kTaskSummary;
  EXPECT_TRUE(plan->AddParentChildLinks(4, 5));
  EXPECT_TRUE(plan->AddParentChildLinks(4, 6));
  const int links[][3] = {{9, 10, kLinkFinishToStart}, {0, 3, kLinkStartToStart}, {3, 7, kLinkFinishToStart},
                          {1, 2, kLinkFinishToFinish}, {2, 8, kLinkFinishToStart}, {5, 6, kLinkFinishToStart},
                          {7, 11, kLinkStartToStart}, {0, 2, kLinkFinishToStart}, {6, 9, kLinkFinishToStart}};
  for (const auto& link : links) EXPECT_TRUE(plan->AddLink(link[0], link[1], 2, link[2], false));
  for (const int owner : {2, 5}) {
    auto risk = plan->GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->SetMinimum(1.0);
    risk->SetMostLikely(2.0);
    risk->SetMaximum(3.0);
    plan->GetTask(owner)->DurationRisk = plan->AddRisk(std::move(risk));
  }
  plan->GetTask(1)->Bookmark = true;
  plan->GetTask(7)->Bookmark = true;
  plan->UpdateTaskLinkEnds(-1);
  return plan;
}

using LinkRow = std::tuple<std::string, int, int>;
struct TaskRow {
  std::string id;
  int type;
  bool bookmark;
  int durationRisk;
  std::vector<LinkRow> predecessors;
  std::vector<LinkRow> successors;
  bool operator==(const TaskRow&) const = default;
};

void PrintTo(const TaskRow& row, std::ostream* out) {
  *out << row.id << " type " << row.type << " mark " << row.bookmark << " risk " << row.durationRisk << " pred";
  for (const auto& [id, kind, lag] : row.predecessors) *out << " " << id << "/" << kind << "/" << lag;
  *out << " succ";
  for (const auto& [id, kind, lag] : row.successors) *out << " " << id << "/" << kind << "/" << lag;
}

std::vector<TaskRow> Rows(const CBrenmoDoc& plan) {
  std::vector<TaskRow> rows;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    TaskRow row{task.ID, task.TaskType, task.Bookmark, task.DurationRisk, {}, {}};
    for (int i = 0; i < task.PredecessorCount + task.SuccessorCount; ++i) {
      const CLink& link = *records.GetLink(task.FirstLink + i);
      (i < task.PredecessorCount ? row.predecessors : row.successors)
          .emplace_back(records.GetTask(link.Task)->ID, link.Kind, link.Lag);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(MarkedTaskDeleteTest, EndsAsTheSameTasksDeletedOneByOne) {
  const std::vector<std::vector<int>> cases = {{4, 5, 6}, {5, 6}, {2}, {0, 11}, {2, 3, 8, 9, 10}};
  for (const std::vector<int>& gone : cases) {
    SCOPED_TRACE(::testing::PrintToString(gone));
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> marked = BuildMarkedPlan(context);
    std::unique_ptr<CBrenmoDoc> oneByOne = BuildMarkedPlan(context);
    const std::vector<TaskRow> before = Rows(*marked);

    EXPECT_EQ(DeleteTasksAsOneStep(*marked, nullptr, gone), static_cast<int>(gone.size()));
    auto record = std::make_unique<CUndoMultipleTaskDelete>(*oneByOne);
    for (const int task : gone) record->AddTask(std::make_unique<CUndoDeleteTask>(*oneByOne, task));
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
      ASSERT_TRUE(oneByOne->DeleteTask(nullptr, *it, false, true, false));
    oneByOne->UpdateTaskLinkEnds(-1);
    oneByOne->AddUndo(std::move(record));
    EXPECT_EQ(Rows(*marked), Rows(*oneByOne));
    EXPECT_EQ(marked->GetRiskList().GetCount(), oneByOne->GetRiskList().GetCount());

    ASSERT_NE(marked->GetUndoHistory().GetNewestUndo(), nullptr);
    marked->OnUndo();
    oneByOne->OnUndo();
    EXPECT_EQ(Rows(*marked), Rows(*oneByOne));
    // Restored risks take their places in the list again (a risk's place is
    // its id in results and files); a kept task's restored entries may come
    // in another order: the tasks and their links count.
    std::vector<TaskRow> restored = Rows(*marked);
    std::vector<TaskRow> original = before;
    for (std::vector<TaskRow>* rows : {&restored, &original})
      for (TaskRow& row : *rows) {
        std::sort(row.predecessors.begin(), row.predecessors.end());
        std::sort(row.successors.begin(), row.successors.end());
      }
    EXPECT_EQ(restored, original);
  }
}

TEST(MarkedTaskDeleteTest, NothingToDeleteMakesNoUndoStepAndKeepsBookmarks) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = BuildMarkedPlan(context);
  const std::vector<TaskRow> before = Rows(*plan);
  EXPECT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{}), 0);
  EXPECT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{-1, 12}), 0);
  EXPECT_EQ(plan->GetUndoHistory().GetNewestUndo(), nullptr);
  EXPECT_EQ(Rows(*plan), before);
  // Repeats count once.
  EXPECT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{3, 3}), 1);
  EXPECT_EQ(plan->GetTaskCount(), 11);
}

// A plain new task as the user adds it: its deletion's Undo puts back the
// fields it had without a word, and leaves Redo at hand.
TEST(MarkedTaskDeleteTest, UndoOfANewTasksDeletionShowsNoMessageAndCanRedo) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  for (int t = 0; t < 3; ++t) plan->AppendNewTask(false);
  plan->UpdateTaskLinkEnds(-1);
  EXPECT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{1}), 1);
  plan->OnUndo();
  EXPECT_EQ(plan->GetTaskCount(), 3);
  for (const PromptRequest& shown : context.Prompt().Shown()) ADD_FAILURE() << shown.text;
  EXPECT_TRUE(plan->GetUndoHistory().CanRedo());
}

}  // namespace
}  // namespace quel

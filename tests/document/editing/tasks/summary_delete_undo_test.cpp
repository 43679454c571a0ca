// Undo of deleting a summary without its children gives back the outline
// and every task's links: the children under it again at their levels,
// each task's predecessors and successors as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// S (0) over M (1) and B (3); M over A (2); T (4) at the top. T leads A,
// which leads B at the start.
std::unique_ptr<CBrenmoDoc> BuildOutlineWithLogic(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  CTask task = plan->GetRecords().GetDefaultTask();
  for (const char* id : {"S", "M", "A", "B", "T"}) {
    task.ID = id;
    task.RemainingDuration = 2;
    plan->AppendTask(task, false);
  }
  plan->GetRecords().InvalidateTaskIdIndex();
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(0, 1));
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(1, 2));
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(0, 3));
  for (const int summary : {0, 1}) plan->GetTask(summary)->TaskType = kTaskSummary;
  plan->GetTask(1)->SummaryLevel = 1;
  plan->GetTask(2)->SummaryLevel = 2;
  plan->GetTask(3)->SummaryLevel = 1;
  EXPECT_TRUE(plan->AddLink(4, 2, 0, kLinkFinishToStart, false));
  EXPECT_TRUE(plan->AddLink(2, 3, 1, kLinkStartToStart, false));
  return plan;
}

// Each task's ID, type, level, predecessor count and its entries (the
// other task's ID, kind, lag), each side sorted: Undo puts a child's parent
// entry at the front of its list, wherever it stood.
using OutlineShot =
    std::vector<std::tuple<std::string, int, int, int, std::vector<std::tuple<std::string, int, int>>>>;

OutlineShot TakeOutlineShot(const CBrenmoDoc& plan) {
  OutlineShot shot;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    std::vector<std::tuple<std::string, int, int>> entries;
    for (int i = 0; records.IsLinkBlockInTable(task) && i < task.PredecessorCount + task.SuccessorCount; ++i) {
      const CLink& link = *records.GetLink(task.FirstLink + i);
      const CTask* other = records.TryGetTask(link.Task);
      entries.emplace_back(other != nullptr ? other->ID : std::string("?"), link.Kind, link.Lag);
    }
    const auto successors = entries.begin() + std::min<std::ptrdiff_t>(task.PredecessorCount, std::ssize(entries));
    std::sort(entries.begin(), successors);
    std::sort(successors, entries.end());
    shot.emplace_back(task.ID, task.TaskType, task.SummaryLevel, task.PredecessorCount, entries);
  }
  return shot;
}

TEST(SummaryDeleteUndoTest, UndoGivesBackTheOutlineAndEveryLinkList) {
  const std::vector<std::vector<int>> cases = {{0}, {0, 3}, {0, 1}, {1}, {0, 2}};
  for (const std::vector<int>& gone : cases) {
    SCOPED_TRACE(::testing::PrintToString(gone));
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> plan = BuildOutlineWithLogic(context);
    const OutlineShot before = TakeOutlineShot(*plan);
    ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, gone), static_cast<int>(gone.size()));
    const OutlineShot afterDelete = TakeOutlineShot(*plan);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first undo" : "undo after redo");
      plan->OnUndo();
      EXPECT_EQ(TakeOutlineShot(*plan), before);
      plan->OnRedo();
      EXPECT_EQ(TakeOutlineShot(*plan), afterDelete);
    }
  }
}

}  // namespace
}  // namespace quel

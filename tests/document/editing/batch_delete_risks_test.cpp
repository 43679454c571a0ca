// Many tasks deleted in one pass leave the risk list, every risk slot and the
// assignment table exactly as the same tasks deleted one at a time from the
// last: the deleted tasks' risks (their own and their assignments') go
// together, partners lose their correlations, "same as" parents and entries
// naming a deleted task keep its ID. The Redo of the step does the same.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/undo/undo_list.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

constexpr int kTasks = 40;
constexpr int kAssigned = 20;

int AddTriangle(CBrenmoDoc& plan, int kind) {
  auto risk = plan.GetRiskList().MakeRisk(kind, kRiskTypeTriangle);
  risk->SetMinimum(1.0);
  risk->SetMostLikely(2.0);
  risk->SetMaximum(3.0);
  const int index = plan.AddRisk(std::move(risk));
  // The same keys in every plan built.
  EXPECT_TRUE(plan.GetRiskList().SetRiskKey(index, "K" + std::to_string(index)));
  return index;
}

// T0..T39, T0..T19 with one assignment each; duration risks on every third
// task, assignment risks on every fourth assignment, correlations between
// neighbouring risks, "same as" parents, and existence risks whose entries
// name other tasks (deleted ones among them).
std::unique_ptr<CBrenmoDoc> BuildPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->AddResource("R1", "", kLoadingNormal, 10.0, 0, false, true, false);
  const int resource = plan->GetRecords().GetResourceCount() - 1;
  CTask task = plan->GetRecords().GetDefaultTask();
  for (int t = 0; t < kTasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 5;
    task.FirstLink = kStagedFirstLink;
    task.FirstAssignment = t < kAssigned ? t : 0;
    task.AssignmentCount = t < kAssigned ? 1 : 0;
    plan->AppendTask(task, false);
  }
  for (int a = 0; a < kAssigned; ++a) {
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Amount = 1.0;
    assignment.Loading = kLoadingNormal;
    plan->AppendAssignment(assignment);
  }
  plan->GetRecords().InvalidateTaskIdIndex();
  for (int t = 0; t + 1 < kTasks; t += 2) EXPECT_TRUE(plan->AddLink(t, t + 1, 0, kLinkFinishToStart, false));
  for (int t = 0; t < kTasks; t += 3) plan->GetTask(t)->DurationRisk = AddTriangle(*plan, kRiskKindDuration);
  for (int a = 0; a < kAssigned; a += 4) plan->GetRecords().GetAssignment(a)->Risk = AddTriangle(*plan, kRiskKindAssignment);
  for (const int t : {5, 22, 31}) {
    const int index = AddTriangle(*plan, kRiskKindExistence);
    CRisk& risk = *plan->GetRisk(index);
    risk.m_lstTaskExist.emplace_back(t == 5 ? 4 : t - 9, 50.0);
    plan->GetTask(t)->ExistenceRisk = index;
  }
  PlanRiskList& risks = plan->GetRiskList();
  for (int r = 0; r + 1 < risks.GetCount(); r += 2) SetCorrelation(*risks.GetRisk(r), *risks.GetRisk(r + 1), 0.5);
  for (int r = 3; r < risks.GetCount(); r += 5) risks.GetRisk(r)->m_nCorrelParent = r - 2;
  plan->UpdateTaskLinkEnds(-1);
  return plan;
}

using EntryRow = std::tuple<int, std::string>;
struct RiskRow {
  std::string key;
  int kind;
  int parent;
  CorrelationMap correlations;
  std::vector<EntryRow> entries;
  bool operator==(const RiskRow&) const = default;
};
struct Snapshot {
  std::vector<RiskRow> risks;
  std::vector<std::tuple<std::string, int, int, int, int>> taskSlots;
  std::vector<std::tuple<int, int>> assignments;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CBrenmoDoc& plan) {
  Snapshot shot;
  const PlanRiskList& list = plan.GetRiskList();
  for (int r = 0; r < list.GetCount(); ++r) {
    const CRisk& risk = *list.GetRisk(r);
    RiskRow row{risk.m_strKey, risk.m_nKind, risk.m_nCorrelParent, risk.m_mapCorrelations, {}};
    // The ID text counts where the entry's task is gone; otherwise it is a
    // cache of the task's ID.
    for (const CRiskTaskExist& entry : risk.m_lstTaskExist)
      row.entries.emplace_back(entry.m_nTask, entry.m_nTask < 0 ? entry.m_strClip : std::string());
    shot.risks.push_back(row);
  }
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    shot.taskSlots.emplace_back(task.ID, task.DurationRisk, task.LinksRisk, task.BranchRisk, task.ExistenceRisk);
  }
  for (int a = 0; a < records.GetAssignmentCount(); ++a) {
    const CAssignment& assignment = *records.GetAssignment(a);
    shot.assignments.emplace_back(assignment.Resource, assignment.Risk);
  }
  return shot;
}

void DeleteOneByOne(CBrenmoDoc& plan, const std::vector<int>& rising) {
  for (auto it = rising.rbegin(); it != rising.rend(); ++it)
    ASSERT_TRUE(plan.DeleteTask(nullptr, *it, false, true, false));
}

TEST(BatchDeleteRisksTest, RisksEndAsTheTasksDeletedOneByOne) {
  const std::vector<std::vector<int>> cases = {
      {0, 1, 2, 3}, {4, 8, 12, 16}, {1, 3, 4, 8, 12, 13, 20, 27, 33, 36, 39}, {13, 22, 31}, {0, 9, 18, 19, 39}};
  for (const std::vector<int>& gone : cases) {
    SCOPED_TRACE(::testing::PrintToString(gone));
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> batch = BuildPlan(context);
    std::unique_ptr<CBrenmoDoc> oneByOne = BuildPlan(context);
    ASSERT_EQ(Take(*batch), Take(*oneByOne));

    ASSERT_EQ(DeleteTasksAsOneStep(*batch, nullptr, gone), static_cast<int>(gone.size()));
    DeleteOneByOne(*oneByOne, gone);
    // As the step ends.
    oneByOne->UpdateRiskCache();
    oneByOne->RelinkCopiedRisks();
    const Snapshot afterDelete = Take(*oneByOne);
    const Snapshot batchShot = Take(*batch);
    EXPECT_EQ(batchShot.taskSlots, afterDelete.taskSlots);
    EXPECT_EQ(batchShot.assignments, afterDelete.assignments);
    ASSERT_EQ(batchShot.risks.size(), afterDelete.risks.size());
    for (std::size_t r = 0; r < batchShot.risks.size(); ++r) {
      EXPECT_EQ(batchShot.risks[r].key, afterDelete.risks[r].key) << r;
      EXPECT_EQ(batchShot.risks[r].parent, afterDelete.risks[r].parent) << r;
      EXPECT_EQ(batchShot.risks[r].correlations, afterDelete.risks[r].correlations) << r;
      EXPECT_EQ(batchShot.risks[r].entries, afterDelete.risks[r].entries) << r;
    }

    // Undo, then Redo of the step through its one-pass path.
    batch->OnUndo();
    batch->OnRedo();
    EXPECT_EQ(Take(*batch), afterDelete);
  }
}

}  // namespace
}  // namespace quel

// Holders of task indexes after removing marked tasks before and between
// them: a monitor, the task entries and owners of the risks, a view's task
// list that follows single notices only, and an observer that applies the
// whole map at once. Each ends on its own task, moved exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "model/records/task_record.h"
#include "model/summaries/monitor_tasks.h"
#include "model/records/record_renumbering.h"
#include "risk/risk.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// A plan view whose task list holds task indexes (rows) and follows the
// store's single notices; a removed task's row goes.
class TaskListView final : public IDocumentView, public ITaskListView, public IRecordRenumberingObserver {
 public:
  void OnUpdate(IDocumentView* /*sender*/, int /*hint*/, const CUpdateHintObject* /*object*/) override {}
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView* /*sender*/, int /*task*/, int /*row*/, int code) override {
    codes.push_back(code);
  }
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    for (int& row : rows) row = RenumberAfterInsert(row, index);
  }
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    std::erase(rows, index);
    for (int& row : rows) row = RenumberAfterRemove(row, index);
  }

  std::vector<int> rows;
  std::vector<int> codes;
};

// Applies the whole map in one pass and counts what it hears.
class MapHolder final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable /*table*/, int /*index*/) override { ++singleNotices; }
  void OnRecordRemoved(PlanTable /*table*/, int /*index*/) override { ++singleNotices; }
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override {
    if (table != PlanTable::Tasks) return;
    ++taskNotices;
    for (int& task : held) task = RenumberThroughMap(task, oldToNew);
  }

  std::vector<int> held;
  int taskNotices = 0;
  int singleNotices = 0;
};

// R1 A R2 M R3 B C D R4: the R tasks go. M is a monitor; B -> C and B -> D
// with a branch risk on B (entries C and D), a duration risk on C and an
// existence risk on D.
class PurgeHolders : public PlanComponentsTest {
 protected:
  PurgeHolders() {
    for (const char* id : {"R1", "A", "R2", "M", "R3", "B", "C", "D", "R4"}) AddTask(id, 2);
    EXPECT_TRUE(document->AddLink(Index("B"), Index("C"), 0, kLinkFinishToStart, false));
    EXPECT_TRUE(document->AddLink(Index("B"), Index("D"), 0, kLinkFinishToStart, false));
    EXPECT_EQ(document->MakeMonitorTask(Index("M"), false), kMonitorDone);
    EXPECT_NE(document->AddBranchRisk(Index("B")), nullptr);
    EXPECT_EQ(document->AddQuickTaskRisk(Index("C")), 1);
    EXPECT_NE(document->AddExistenceRisk(Index("D")), nullptr);
    EXPECT_EQ(BranchRisk().m_lstTaskExist.size(), 2U);
    document->AddView(&view);
    document->GetRecords().AddRecordObserver(&view);
    document->GetRecords().AddRecordObserver(&holder);
  }
  ~PurgeHolders() override {
    document->GetRecords().RemoveRecordObserver(&holder);
    document->GetRecords().RemoveRecordObserver(&view);
    document->RemoveView(&view);
  }

  CRisk& BranchRisk() { return *document->GetRisk(Task(Index("B")).BranchRisk); }
  std::vector<int> Indexes(const std::vector<std::string>& ids) const {
    std::vector<int> out;
    for (const std::string& id : ids) out.push_back(Index(id));
    return out;
  }
  std::vector<std::string> Ids(const std::vector<int>& indexes) {
    std::vector<std::string> out;
    for (const int i : indexes) out.push_back(i >= 0 && i < document->GetTaskCount() ? Task(i).ID : "?");
    return out;
  }
  void MarkRemoved() {
    for (const char* id : {"R1", "R2", "R3", "R4"}) Task(Index(id)).Bookmark = true;
  }

  TaskListView view;
  MapHolder holder;
};

TEST_F(PurgeHolders, EveryHolderNamesItsTaskAfterThePurge) {
  view.rows = Indexes({"A", "R2", "M", "B", "C", "D"});
  holder.held = Indexes({"D", "R1", "C", "M", "A", "R4"});
  MarkRemoved();

  std::vector<int> map;
  ASSERT_EQ(document->PurgeDeletedTasks(0, &map), 1);
  EXPECT_EQ(map, (std::vector<int>{-1, 0, -1, 1, -1, 2, 3, 4, -1}));
  ASSERT_EQ(document->GetTaskCount(), 5);

  // The monitor follows its task.
  EXPECT_EQ(document->GetMonitors().GetMonitorCount(), 1);
  const MonitorTaskFilter* monitor = document->GetMonitors().FindMonitorTask(Index("M"));
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(Task(monitor->GetTaskIndex()).ID, "M");

  // Risks: their owners and task entries name the same tasks as before.
  const CRisk& branch = BranchRisk();
  EXPECT_EQ(Ids({branch.m_nTaskIndex}), std::vector<std::string>{"B"});
  std::vector<int> entries;
  for (const CRiskTaskExist& entry : branch.m_lstTaskExist) entries.push_back(entry.m_nTask);
  std::vector<std::string> entryIds = Ids(entries);
  std::sort(entryIds.begin(), entryIds.end());
  EXPECT_EQ(entryIds, (std::vector<std::string>{"C", "D"}));
  const CRisk* duration = document->GetRisk(Task(Index("C")).DurationRisk);
  ASSERT_NE(duration, nullptr);
  EXPECT_EQ(Ids({duration->m_nTaskIndex}), std::vector<std::string>{"C"});
  const CRisk* existence = document->GetRisk(Task(Index("D")).ExistenceRisk);
  ASSERT_NE(existence, nullptr);
  EXPECT_EQ(Ids({existence->m_nTaskIndex}), std::vector<std::string>{"D"});
  ASSERT_EQ(existence->m_lstTaskExist.size(), 1U);
  EXPECT_EQ(Ids({existence->m_lstTaskExist[0].m_nTask}), std::vector<std::string>{"D"});

  // The view's list lost the removed task's row; the others follow.
  EXPECT_EQ(Ids(view.rows), (std::vector<std::string>{"A", "M", "B", "C", "D"}));
  // The observer of the map heard it once and no single notice.
  EXPECT_EQ(holder.taskNotices, 1);
  EXPECT_EQ(holder.singleNotices, 0);
  EXPECT_EQ(holder.held, (std::vector<int>{Index("D"), -1, Index("C"), Index("M"), Index("A"), -1}));
}

TEST_F(PurgeHolders, AMonitorOfARemovedTaskGoesAndTheViewsAreTold) {
  Task(Index("M")).Bookmark = true;
  MarkRemoved();
  view.rows = Indexes({"M", "D"});
  ASSERT_EQ(document->PurgeDeletedTasks(1, nullptr), 1);
  EXPECT_EQ(document->GetMonitors().GetMonitorCount(), 0);
  EXPECT_EQ(Ids(view.rows), std::vector<std::string>{"D"});
  EXPECT_NE(std::find(view.codes.begin(), view.codes.end(), 10), view.codes.end());
}

TEST_F(PurgeHolders, ARefusedPurgeMovesNoHolder) {
  view.rows = Indexes({"A", "D"});
  holder.held = Indexes({"B"});
  MarkRemoved();
  document->SetRiskRunning(true);
  EXPECT_EQ(document->PurgeDeletedTasks(0, nullptr), 0);
  document->SetRiskRunning(false);
  EXPECT_EQ(document->GetTaskCount(), 9);
  EXPECT_EQ(Ids(view.rows), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(holder.held, Indexes({"B"}));
  EXPECT_EQ(holder.taskNotices, 0);
  EXPECT_EQ(document->GetMonitors().FindMonitorTask(Index("M"))->GetTaskIndex(), Index("M"));
}

}  // namespace

}  // namespace quel

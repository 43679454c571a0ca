// What the store's observers hear of a purge: one bulk notice per rebuilt
// table (tasks, links, assignments) whose map takes every surviving record
// to its new place, no single notices, nothing for a table that did not
// move or when the purge was refused, and all before the services renumber
// their own holders.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/records/record_renumbering.h"
#include "scheduling/task_purge.h"
#include "scheduling/task_split_table.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

// Writes what it is told into a shared log; keeps the maps.
class LoggingObserver final : public IRecordRenumberingObserver {
 public:
  explicit LoggingObserver(std::vector<std::string>& log) : log_(log) {}
  void OnRecordInserted(PlanTable /*table*/, int /*index*/) override { log_.push_back("single"); }
  void OnRecordRemoved(PlanTable /*table*/, int /*index*/) override { log_.push_back("single"); }
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override {
    static const std::map<PlanTable, std::string> kNames = {
        {PlanTable::Tasks, "tasks"}, {PlanTable::Links, "links"}, {PlanTable::Resources, "resources"},
        {PlanTable::Assignments, "assignments"}};
    log_.push_back(kNames.at(table));
    maps[table].assign(oldToNew.begin(), oldToNew.end());
  }

  std::map<PlanTable, std::vector<int>> maps;

 private:
  std::vector<std::string>& log_;
};

class LoggingServices final : public ITaskPurgeServices {
 public:
  explicit LoggingServices(std::vector<std::string>& log) : log_(log) {}
  bool IsRiskRunning(bool /*showMessage*/) override { return riskRunning; }
  void RenumberTasks(std::span<const int> /*taskMap*/) override { log_.push_back("services"); }
  bool riskRunning = false;

 private:
  std::vector<std::string>& log_;
};

// Tasks A X B Y C (X and Y to go); links A->B, X->B, B->C, Y->C, A->C (lag
// 3) and X->Y; one resource with an assignment on every task, each with its
// own amount.
class PurgeNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"A", "X", "B", "Y", "C"}) plan.AddTask(id);
    ASSERT_TRUE(plan.Link("A", "B"));
    ASSERT_TRUE(plan.Link("X", "B"));
    ASSERT_TRUE(plan.Link("B", "C"));
    ASSERT_TRUE(plan.Link("Y", "C"));
    ASSERT_TRUE(plan.Link("A", "C", kLinkFinishToFinish, 3));
    ASSERT_TRUE(plan.Link("X", "Y"));
    ASSERT_TRUE(plan.resources.AddResource("R", "", 100, 1.0, -1, false, true, false));
    for (int t = 0; t < plan.store.GetTaskCount(); ++t) {
      CAssignment assignment;
      assignment.Resource = 0;
      assignment.Amount = 10.0 + t;
      ASSERT_TRUE(plan.resources.InsertAssignment(t, assignment, kAssignmentGroupResources));
    }
    purge.SetServices(&services);
    plan.store.AddRecordObserver(&observer);
  }
  void TearDown() override { plan.store.RemoveRecordObserver(&observer); }

  void Mark(const std::string& id) { plan.Task(id).Bookmark = true; }

  NetworkTestPlan plan;
  TaskSplitTable splits;
  TaskPurge purge{plan.store, splits};
  std::vector<std::string> log;
  LoggingServices services{log};
  LoggingObserver observer{log};
};

TEST_F(PurgeNotice, EachRebuiltTableIsToldOnceBeforeTheServices) {
  std::vector<CLink> linksBefore;
  plan.store.Links().ForEach([&](const CLink& link) { linksBefore.push_back(link); });
  std::vector<int> ownerBefore(linksBefore.size(), -1);
  for (int t = 0; t < plan.store.GetTaskCount(); ++t) {
    const CTask& task = *plan.store.GetTask(t);
    for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++i)
      ownerBefore[static_cast<std::size_t>(i)] = t;
  }
  std::vector<CAssignment> assignmentsBefore;
  plan.store.Assignments().ForEach([&](const CAssignment& a) { assignmentsBefore.push_back(a); });
  Mark("X");
  Mark("Y");

  ASSERT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  ASSERT_TRUE(plan.NetworkIsSound());
  EXPECT_EQ(log, (std::vector<std::string>{"tasks", "links", "assignments", "services"}));

  const std::vector<int>& tasks = observer.maps[PlanTable::Tasks];
  EXPECT_EQ(tasks, (std::vector<int>{0, -1, 1, -1, 2}));

  // Every link record kept is found at its new index, its other task
  // renumbered; those that went named a removed task or belonged to one.
  const std::vector<int>& links = observer.maps[PlanTable::Links];
  ASSERT_EQ(links.size(), linksBefore.size());
  ASSERT_TRUE(IsRecordRenumberingMap(links, plan.store.GetLinkCount()));
  EXPECT_EQ(plan.store.GetLinkCount(), 6);  // A->B, B->C, A->C: two halves each
  for (std::size_t old = 0; old < links.size(); ++old) {
    CLink expected = linksBefore[old];
    const bool ofRemovedTask = RenumberThroughMap(ownerBefore[old], tasks) == -1 ||
                               RenumberThroughMap(expected.Task, tasks) == -1;
    EXPECT_EQ(links[old] == -1, ofRemovedTask) << "link " << old;
    if (links[old] < 0) continue;
    expected.Task = RenumberThroughMap(expected.Task, tasks);
    EXPECT_EQ(*plan.store.GetLink(links[old]), expected) << "link " << old;
  }
  int kept = 0;
  for (const int n : links) kept += n >= 0 ? 1 : 0;
  EXPECT_EQ(kept, 6);

  // Assignments: those of X and Y go, the others are found by their amount.
  const std::vector<int>& assignments = observer.maps[PlanTable::Assignments];
  ASSERT_EQ(assignments.size(), assignmentsBefore.size());
  for (std::size_t old = 0; old < assignments.size(); ++old) {
    const bool ofRemovedTask = assignmentsBefore[old].Amount == 11.0 || assignmentsBefore[old].Amount == 13.0;
    if (ofRemovedTask) {
      EXPECT_EQ(assignments[old], -1) << "assignment " << old;
      continue;
    }
    ASSERT_GE(assignments[old], 0) << "assignment " << old;
    EXPECT_EQ(*plan.store.GetAssignment(assignments[old]), assignmentsBefore[old]) << "assignment " << old;
  }
  const std::map<std::string, double> amounts = {{"A", 10.0}, {"B", 12.0}, {"C", 14.0}};
  for (const auto& [id, amount] : amounts) {
    const CTask& task = plan.Task(id);
    ASSERT_EQ(task.AssignmentCount, 1) << id;
    EXPECT_DOUBLE_EQ(plan.store.GetAssignment(task.FirstAssignment)->Amount, amount) << id;
  }
}

TEST_F(PurgeNotice, DroppedLinkHalvesAloneTellOnlyTheLinkHolders) {
  // Both halves of B->C marked gone, no task marked.
  const CTask& b = plan.Task("B");
  for (int i = b.FirstLink + b.PredecessorCount; i < b.FirstLink + b.PredecessorCount + b.SuccessorCount; ++i)
    if (plan.store.GetLink(i)->Task == plan.Index("C")) plan.store.GetLink(i)->Task = -1;
  const CTask& c = plan.Task("C");
  for (int i = c.FirstLink; i < c.FirstLink + c.PredecessorCount; ++i)
    if (plan.store.GetLink(i)->Task == plan.Index("B")) plan.store.GetLink(i)->Task = -1;
  const int linksBefore = plan.store.GetLinkCount();

  ASSERT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"links", "services"}));
  const std::vector<int>& links = observer.maps[PlanTable::Links];
  EXPECT_EQ(static_cast<int>(links.size()), linksBefore);
  EXPECT_TRUE(IsRecordRenumberingMap(links, linksBefore - 2));
}

TEST_F(PurgeNotice, NothingIsToldWhenNothingMovesOrThePurgeIsRefused) {
  ASSERT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  // The link blocks are laid out again in task order (X -> Y was added
  // last): the links moved, though none went; tasks and assignments did not.
  EXPECT_EQ(log, (std::vector<std::string>{"links", "services"}));
  const std::vector<int>& links = observer.maps[PlanTable::Links];
  EXPECT_TRUE(IsRecordRenumberingMap(links, static_cast<int>(links.size())));

  log.clear();
  Mark("X");
  services.riskRunning = true;
  EXPECT_EQ(purge.PurgeDeletedTasks(0, nullptr), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(plan.store.GetTaskCount(), 5);
}

TEST_F(PurgeNotice, RemovingEveryTaskEmptiesEveryTable) {
  for (const char* id : {"A", "X", "B", "Y", "C"}) Mark(id);
  ASSERT_EQ(purge.PurgeDeletedTasks(0, nullptr), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"tasks", "links", "assignments", "services"}));
  for (const PlanTable table : {PlanTable::Tasks, PlanTable::Links, PlanTable::Assignments})
    for (const int n : observer.maps[table]) EXPECT_EQ(n, -1);
  EXPECT_EQ(plan.store.GetTaskCount(), 0);
  EXPECT_EQ(plan.store.GetLinkCount(), 0);
  EXPECT_EQ(plan.store.GetAssignmentCount(), 0);
}

}  // namespace

}  // namespace quel

// Appending, inserting and deleting tasks: the links, assignments, risks,
// splits and summary that go or follow, and the holders of task indexes
// that are told.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/records/record_renumbering.h"
#include "tests/model/links/network_test_plan.h"

namespace quel {

namespace {

using Strings = std::vector<std::string>;

// The risk list, split table and plan defaults as the network sees them:
// records what it is asked and renumbers risks the way the risk list does.
class FakeServices final : public IPlanNetworkServices {
 public:
  explicit FakeServices(PlanRecords& store) : store_(store) {}
  // Fields that held the deleted risk become -1 and higher ones drop by one, in all tasks,
  // including the one being deleted. A caller that deletes several risks of a task must therefore
  // read each field again after each call: with 4 deleted, a held 5 has become 4.
  void DeleteTaskRisk(int risk) override {
    deletedRisks.push_back(risk);
    store_.Tasks().ForEach([risk](CTask& task) {
      for (std::int32_t* held : {&task.DurationRisk, &task.LinksRisk, &task.BranchRisk, &task.ExistenceRisk}) {
        if (*held == risk) *held = -1;
        else if (*held > risk) --*held;
      }
    });
  }
  void DeleteAllTaskSplits(int task) override { splitsDeletedOf.push_back(task); }
  // Differs from the 3 that a test gives its summary, so that the change to the normal method can
  // be seen.
  int NormalPercentCompleteMethod() const override { return 7; }

  std::vector<int> deletedRisks;
  std::vector<int> splitsDeletedOf;

 private:
  PlanRecords& store_;
};

// A monitor table: slots naming monitored tasks by index, following the
// store's notices; a slot whose task is deleted is emptied.
class FakeMonitorTable final : public IRecordRenumberingObserver {
 public:
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    // An empty slot holds -1 and must not be renumbered. With an insert at 1, slot value 2 becomes
    // 3 and 0 stays.
    for (int& slot : slots)
      if (slot >= 0) slot = RenumberAfterInsert(slot, index);
  }
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table != PlanTable::Tasks) return;
    for (int& slot : slots) {
      // Slots that are already empty are passed over before the count is touched. Otherwise each
      // removal would count them out again.
      if (slot < 0) continue;
      // The result is negative when the slot named the removed task itself. Only then does the
      // table lose a monitor; a later task's index just moves down by one.
      slot = RenumberAfterRemove(slot, index);
      if (slot < 0) --count;
    }
  }
  void OnTaskAppended(int index) override { appended.push_back(index); }

  std::array<int, 4> slots{-1, -1, -1, -1};
  // The number of filled slots, set by the test along with them. An insert moves slot values but
  // fills or empties none, so only removals change it.
  int count = 0;
  std::vector<int> appended;
};

class TaskEditTest : public ::testing::Test, public NetworkTestPlan {
 protected:
  TaskEditTest() {
    network.SetServices(&services);
    store.AddRecordObserver(&monitors);
  }
  // The members are destroyed before the base class that holds the store, so the observer has to
  // be taken off here, or the store would be left with a pointer to a destroyed table.
  ~TaskEditTest() override { store.RemoveRecordObserver(&monitors); }

  // Tasks are appended in the order given, so in a fresh plan the position in the list is the
  // task's index.
  void AddTasks(std::initializer_list<const char*> ids) {
    for (const char* id : ids) AddTask(id);
  }
  // The IDs in store order, which lets a test see where a task was inserted and how the others
  // moved.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    store.Tasks().ForEach([&](const CTask& task) { ids.push_back(task.ID); });
    return ids;
  }
  // The index is taken from the count, which relies on a new resource being the last record.
  // EXPECT is used because ASSERT cannot return from a function that gives a value.
  int AddResource(const std::string& id) {
    EXPECT_TRUE(resources.AddResource(id, "", kLoadingNormal, 1.0, -1, false, true, false));
    return store.GetResourceCount() - 1;
  }
  // A failed ASSERT leaves this helper only; the test that called it goes on.
  void Assign(const std::string& task, int resource, int group) {
    CAssignment assignment;
    assignment.Resource = resource;
    ASSERT_TRUE(resources.InsertAssignment(Index(task), assignment, group));
  }

  FakeServices services{store};
  FakeMonitorTable monitors;
};

TEST_F(TaskEditTest, DeletingATaskRemovesItsLinksAndRenumbersTheOthers) {
  AddTasks({"A", "B", "C", "D", "E"});
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(Link("B", "C", kLinkStartToStart, 2));
  ASSERT_TRUE(Link("C", "D"));
  ASSERT_TRUE(Link("A", "E", kLinkFinishToFinish));
  ASSERT_TRUE(Link("D", "E"));
  ASSERT_TRUE(network.DeleteTask(Index("B")));
  EXPECT_EQ(Ids(), (Strings{"A", "C", "D", "E"}));
  // The text is the other task's ID, then the link type as a number and the lag, if there is one:
  // 2 is finish to start, 3 finish to finish and 0 start to start. The number is not a task index.
  EXPECT_EQ(Successors("A"), (Strings{"E:3"}));
  EXPECT_TRUE(Predecessors("C").empty());
  EXPECT_EQ(Successors("C"), (Strings{"D:2"}));
  EXPECT_EQ(Predecessors("E"), (Strings{"D:2", "A:3"}));
  // The halves name the moved tasks by their new indexes.
  EXPECT_EQ(store.GetLink(Task("C").FirstLink)->Task, 2);
  // Each link is stored as two halves. Five links made ten, and the two links of B took four with
  // them.
  EXPECT_EQ(store.GetLinkCount(), 6);
  // The tasks after B have moved, so the index from IDs to positions is marked as out of date.
  EXPECT_FALSE(store.IsTaskIdIndexCurrent());
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(TaskEditTest, DeletingATaskTellsTheHoldersOfTaskIndexes) {
  AddTasks({"A", "M", "B", "C"});
  // The slots watch A, M and C; the third one is empty.
  monitors.slots = {0, 1, -1, 3};
  monitors.count = 3;
  ASSERT_TRUE(network.DeleteTask(Index("M")));
  // The monitor of the deleted task goes; later tasks' indexes move down.
  EXPECT_EQ(monitors.slots, (std::array<int, 4>{0, -1, -1, 2}));
  EXPECT_EQ(monitors.count, 2);
  // The splits are deleted under the index M had before its removal.
  EXPECT_EQ(services.splitsDeletedOf, (std::vector<int>{1}));
}

TEST_F(TaskEditTest, DeletingATaskDeletesItsRisksOneByOne) {
  AddTasks({"A", "B"});
  CTask& b = Task("B");
  b.DurationRisk = 4;
  b.LinksRisk = 2;
  b.ExistenceRisk = 5;
  // Each of the three deletions is of a lower risk, so A's 6 goes to 5, 4 and then 3.
  Task("A").DurationRisk = 6;
  ASSERT_TRUE(network.DeleteTask(Index("B")));
  // After risk 4 went, the task's risk 5 was 4; after 2 went, it was 3.
  EXPECT_EQ(services.deletedRisks, (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(Task("A").DurationRisk, 3);
}

TEST_F(TaskEditTest, DeletingATaskRemovesItsAssignmentsOfBothGroups) {
  AddTasks({"A", "B", "C"});
  const int crane = AddResource("CRANE");
  const int pump = AddResource("PUMP");
  Assign("A", crane, 0);
  Assign("B", crane, 0);
  Assign("B", pump, 0);
  Assign("B", pump, 1);
  Assign("C", pump, 0);
  ASSERT_TRUE(network.DeleteTask(Index("B")));
  // Of five assignments the three of B go, two of group 0 and one of group 1.
  EXPECT_EQ(store.GetAssignmentCount(), 2);
  // Reading through FirstAssignment checks that the remaining tasks still reach their own records
  // after those of B were taken out.
  EXPECT_EQ(store.GetAssignment(Task("C").FirstAssignment)->Resource, pump);
  EXPECT_EQ(store.GetAssignment(Task("A").FirstAssignment)->Resource, crane);
}

TEST_F(TaskEditTest, DeletingTheOnlyChildMakesTheSummaryANormalTask) {
  AddTasks({"S", "A", "X"});
  Child("S", "A");
  ASSERT_TRUE(Link("X", "A"));
  const int pump = AddResource("PUMP");
  Assign("S", pump, 1);  // a summary-resource assignment
  // Has to be replaced by the 7 that the fake services give for normal tasks.
  Task("S").PercentCompleteDefinition = 3;
  ASSERT_TRUE(network.DeleteTask(Index("A")));
  const CTask& s = Task("S");
  EXPECT_EQ(s.TaskType, kTaskNormal);
  EXPECT_EQ(s.PercentCompleteDefinition, 7);
  EXPECT_EQ(s.SummaryAssignmentCount, 0);
  EXPECT_EQ(s.PredecessorCount + s.SuccessorCount, 0);
  // Both the link from X and the hierarchy entry of S are gone, with their halves.
  EXPECT_EQ(store.GetLinkCount(), 0);
}

TEST_F(TaskEditTest, DeletingOneOfSeveralChildrenRollsTheSummaryDatesUp) {
  AddTasks({"P", "S", "A", "B", "C"});
  Child("P", "S");
  Child("S", "A");
  Child("S", "B");
  Child("S", "C");
  Task("A").ActualStart = 10;
  Task("A").ActualFinish = 20;
  Task("B").TaskType = kTaskFinishMilestone;
  Task("B").ActualStart = 30;
  Task("B").ActualFinish = 31;
  Task("C").ActualStart = 5;  // started, not finished
  Task("S").RemainingDuration = 9;
  // C is the only child without a finish, so S can finish once it goes. The start moves from C's 5
  // to A's 10, and the finish is the later of 20 and 30.
  ASSERT_TRUE(network.DeleteTask(Index("C")));
  const CTask& s = Task("S");
  EXPECT_EQ(s.TaskType, kTaskSummary);
  EXPECT_EQ(s.ActualStart, 10);
  EXPECT_EQ(s.ActualFinish, 30);  // the milestone's finish counts one earlier
  EXPECT_EQ(s.RemainingDuration, 0);
  EXPECT_DOUBLE_EQ(s.PercentComplete, 100.0);
  // And upwards.
  EXPECT_EQ(Task("P").ActualFinish, 30);
  // P has S as its only child and takes over its new dates.
  EXPECT_EQ(Task("P").ActualStart, 10);
}

TEST_F(TaskEditTest, DeletingASummaryTakesItsChildrenOutOfTheTree) {
  AddTasks({"S", "A", "B"});
  Child("S", "A");
  Child("S", "B");
  ASSERT_TRUE(Link("A", "B"));
  ASSERT_TRUE(network.DeleteTask(Index("S")));
  // The children stay in the plan as tasks without a parent, and the link between them is kept
  // although both have moved down by one.
  int parent = -1;
  EXPECT_FALSE(Task("A").GetParentIndex(parent));
  EXPECT_EQ(Successors("A"), (Strings{"B:2"}));
  EXPECT_EQ(Predecessors("B"), (Strings{"A:2"}));
  EXPECT_TRUE(NetworkIsSound());
}

TEST_F(TaskEditTest, ABadIndexDeletesNothing) {
  AddTasks({"A", "B"});
  ASSERT_TRUE(Link("A", "B"));
  const Snapshot before = Take();
  // With two tasks, 2 is the first index past the end. The snapshots show that a refused call
  // changes nothing.
  EXPECT_FALSE(network.DeleteTask(2));
  EXPECT_FALSE(network.DeleteTask(-1));
  EXPECT_EQ(Take(), before);
  EXPECT_EQ(store.GetTaskCount(), 2);
}

TEST_F(TaskEditTest, InsertingATaskMovesTheLaterTasksUp) {
  AddTasks({"A", "B", "C"});
  ASSERT_TRUE(Link("A", "C"));
  ASSERT_TRUE(Link("B", "C"));
  monitors.slots = {0, 2, -1, -1};
  // The copied counts refer to link records that belong to B. The insert must reset them, or two
  // tasks would claim the same records.
  CTask task = Task("B");  // a copy that still counts B's link
  task.ID = "N";
  ASSERT_TRUE(network.InsertTaskAt(task, 1));
  EXPECT_EQ(Ids(), (Strings{"A", "N", "B", "C"}));
  // The newest link comes first in these lists, so B, linked after A, leads.
  EXPECT_EQ(Predecessors("C"), (Strings{"B:2", "A:2"}));
  EXPECT_EQ(Successors("A"), (Strings{"C:2"}));
  // The new record owns no link records of its own.
  EXPECT_EQ(Task("N").PredecessorCount + Task("N").SuccessorCount, 0);
  // The slot that watched C follows it from 2 to 3; the one on A, before the insert, stays.
  EXPECT_EQ(monitors.slots, (std::array<int, 4>{0, 3, -1, -1}));
  EXPECT_FALSE(store.IsTaskIdIndexCurrent());
  EXPECT_TRUE(NetworkIsSound());
  // Putting a deleted task back with its link restores the plan.
  ASSERT_TRUE(network.DeleteTask(Index("N")));
  EXPECT_EQ(Ids(), (Strings{"A", "B", "C"}));
  // With three tasks the allowed positions are 0 to 3, where 3 appends. Both 4 and -1 are refused.
  EXPECT_FALSE(network.InsertTaskAt(task, 4));
  EXPECT_FALSE(network.InsertTaskAt(task, -1));
  ASSERT_TRUE(network.InsertTaskAt(task, 3));
  EXPECT_EQ(Ids(), (Strings{"A", "B", "C", "N"}));
}

TEST_F(TaskEditTest, AppendingSetsTheStructureFlagAndNotifiesWhenAsked) {
  EXPECT_FALSE(network.IsStructureChanged());
  AddTasks({"A"});
  EXPECT_TRUE(network.IsStructureChanged());
  EXPECT_TRUE(monitors.appended.empty());
  // The flag is cleared so that the second append has to set it again.
  network.SetStructureChanged(false);
  CTask task = store.GetDefaultTask();
  task.ID = "B";
  ASSERT_TRUE(network.AppendTask(task, true));
  EXPECT_EQ(monitors.appended, (std::vector<int>{1}));
  EXPECT_TRUE(network.IsStructureChanged());
}

TEST_F(TaskEditTest, LinksAroundATaskJoinItsLogicPredecessorsToItsSuccessors) {
  AddTasks({"P1", "P2", "X", "S1", "S2", "PARENT"});
  ASSERT_TRUE(Link("P1", "X"));
  ASSERT_TRUE(Link("P2", "X", kLinkStartToStart, 3));
  ASSERT_TRUE(Link("X", "S1"));
  ASSERT_TRUE(Link("X", "S2", kLinkFinishToFinish));
  Child("PARENT", "X");  // hierarchy entries are not logic
  // Two logic predecessors times two logic successors. Each new link takes its type and lag from
  // the predecessor's link to X, so P2 gives start to start with lag 3, and the finish to finish
  // of X to S2 is not carried over.
  EXPECT_EQ(network.AddLinksAroundTask(Index("X")), 4);
  EXPECT_EQ(Successors("P1"), (Strings{"S1:2", "S2:2", "X:2"}));
  EXPECT_EQ(Successors("P2"), (Strings{"S1:0+3", "S2:0+3", "X:0+3"}));
  // PARENT keeps just its entry for X and gains no link to S1 or S2.
  EXPECT_TRUE(Successors("PARENT").size() == 1u);
  // The links around X do not depend on it and remain when it is deleted.
  ASSERT_TRUE(network.DeleteTask(Index("X")));
  EXPECT_EQ(Predecessors("S2"), (Strings{"P1:2", "P2:0+3"}));
  EXPECT_TRUE(NetworkIsSound());
}

}  // namespace

}  // namespace quel

// Inserting and removing records in the middle of the tables: the indexes
// the store keeps itself follow, and holders elsewhere are told.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"

namespace quel {

namespace {

// The defaulted equality lets a test compare whole vectors of events, so one check covers the
// number of notices, their order, the table and the index.
struct Event {
  std::string what;
  PlanTable table;
  int index;
  bool operator==(const Event&) const = default;
};

// Found through the argument's namespace when a comparison fails; the table is cast because it is
// printed as its number.
std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << e.what << "(" << static_cast<int>(e.table) << ", " << e.index << ")";
}

// Records what it hears and keeps one task index up to date, as a view's
// task list would.
class RecordingObserver final : public IRecordRenumberingObserver {
 public:
  // The index counts rows of the table named in the notice, so the held task may only move when
  // that table is Tasks. A link inserted at 2 says nothing about task 2.
  void OnRecordInserted(PlanTable table, int index) override {
    events.push_back({"inserted", table, index});
    if (table == PlanTable::Tasks) heldTask = RenumberAfterInsert(heldTask, index);
  }
  // If the removed task is the held one, the helper turns heldTask into -1, and later notices
  // leave it there.
  void OnRecordRemoved(PlanTable table, int index) override {
    events.push_back({"removed", table, index});
    if (table == PlanTable::Tasks) heldTask = RenumberAfterRemove(heldTask, index);
  }
  // An append gives no existing task a new index, so heldTask needs no update here. The notice
  // carries no table, and Tasks is filled in so that all notices share one form.
  void OnTaskAppended(int index) override { events.push_back({"appended", PlanTable::Tasks, index}); }

  std::vector<Event> events;
  // -1 means that no task is held; both renumbering helpers pass it through unchanged.
  int heldTask = -1;
};

// The default task is copied before its ID is set, so the store's own default keeps its ID.
CTask TaskWithId(const PlanRecords& store, const std::string& id) {
  CTask task = store.GetDefaultTask();
  task.ID = id;
  return task;
}

// Five tasks T0..T4; links T0 -> T2 and T3 -> T4, each stored as its two
// halves in the task blocks, in task order.
class RenumberingPlan : public ::testing::Test {
 protected:
  // The halves must be added in task order, because each block starts at the current end of the
  // link table. That gives block starts {0, 0, 1, 2, 3}, where T1 has no links and just keeps its
  // default 0. The observer joins last, so the notices of a test begin with its own changes.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) store_.AppendTask(TaskWithId(store_, "T" + std::to_string(i)));
    AddHalf(0, 2, true);   // link 0: T0's successor entry naming T2
    AddHalf(2, 0, false);  // link 1: T2's predecessor entry naming T0
    AddHalf(3, 4, true);   // link 2
    AddHalf(4, 3, false);  // link 3
    store_.AddRecordObserver(&observer_);
  }
  // observer_ is declared after store_ and so is destroyed first; taking it off the list here
  // keeps the store from holding a pointer to a dead observer.
  void TearDown() override { store_.RemoveRecordObserver(&observer_); }

  // Appends a half as a one-entry block of its own task.
  void AddHalf(int task, int other, bool successor) {
    CTask& t = *store_.GetTask(task);
    // The count before the append is the index the new half will get: with one link stored, T2's
    // block starts at 1. The entry count is set to 1, not raised, so this helper works once per
    // task.
    t.FirstLink = store_.GetLinkCount();
    (successor ? t.SuccessorCount : t.PredecessorCount) = 1;
    CLink half = store_.GetDefaultLink();
    // A half stores only the task at its other end. Its owner follows from the block it lies in,
    // which is why the block starts must stay right.
    half.Task = other;
    half.Kind = kLinkFinishToStart;
    store_.AppendLinkRecord(half);
  }

  // Gives the far-end task of each half in table order; the fixture starts with {2, 0, 4, 3}.
  std::vector<int> LinkTasks() const {
    std::vector<int> out;
    for (int i = 0; i < store_.GetLinkCount(); ++i) out.push_back(store_.GetLink(i)->Task);
    return out;
  }
  // Tasks without links are listed too, so that a test also sees whether their unused starts were
  // touched.
  std::vector<int> FirstLinks() const {
    std::vector<int> out;
    for (int i = 0; i < store_.GetTaskCount(); ++i) out.push_back(store_.GetTask(i)->FirstLink);
    return out;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (int i = 0; i < store_.GetTaskCount(); ++i) out.push_back(store_.GetTask(i)->ID);
    return out;
  }

  PlanRecords store_;
  RecordingObserver observer_;
};

// Every task index of 2 or more goes up by one, so the halves change from {2, 0, 4, 3} to {3, 0,
// 5, 4}. Only the 0 lies below the insert position and stays.
TEST_F(RenumberingPlan, InsertingATaskMovesLaterTasksAndTheLinkHalvesNamingThem) {
  observer_.heldTask = 3;
  ASSERT_TRUE(store_.InsertTaskRecord(2, TaskWithId(store_, "NEW")));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"T0", "T1", "NEW", "T2", "T3", "T4"}));
  EXPECT_EQ(LinkTasks(), (std::vector<int>{3, 0, 5, 4}));
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"inserted", PlanTable::Tasks, 2}}));
  // The observer moved its index from 3 to 4, which must still lead to the same task.
  EXPECT_EQ(store_.GetTask(observer_.heldTask)->ID, "T3");
  // The moved records keep their link blocks.
  EXPECT_EQ(store_.GetTask(3)->FirstLink, 1);
  // T2 now sits at index 3, but no link moved, so it still starts at 1 with its one predecessor.
  EXPECT_EQ(store_.GetTask(3)->PredecessorCount, 1);
}

// No half names T1, so nothing is marked gone: the indexes above 1 drop by one, {2, 0, 4, 3}
// becomes {1, 0, 3, 2}, and the held 4 becomes 3.
TEST_F(RenumberingPlan, RemovingATaskMovesLaterTasksDown) {
  observer_.heldTask = 4;
  ASSERT_TRUE(store_.RemoveTaskRecord(1));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"T0", "T2", "T3", "T4"}));
  EXPECT_EQ(LinkTasks(), (std::vector<int>{1, 0, 3, 2}));
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"removed", PlanTable::Tasks, 1}}));
  EXPECT_EQ(store_.GetTask(observer_.heldTask)->ID, "T4");
}

// Link 0 named T2 and now reads -1, while the indexes above 2 drop by one. T2's own half, link 1,
// remains in the table: removing a task record does not remove the links it owned.
TEST_F(RenumberingPlan, HalvesLeftNamingARemovedTaskAreMarkedGone) {
  observer_.heldTask = 2;
  ASSERT_TRUE(store_.RemoveTaskRecord(2));
  EXPECT_EQ(LinkTasks(), (std::vector<int>{-1, 0, 3, 2}));
  EXPECT_EQ(observer_.heldTask, -1);
}

// The second argument of AppendTask decides whether observers hear of it. The silent append takes
// index 5, so the announced one reports 6, and the links keep their values both times.
TEST_F(RenumberingPlan, AppendsTellOnlyWhenAskedAndMoveNothing) {
  ASSERT_TRUE(store_.AppendTask(TaskWithId(store_, "Q"), false));
  EXPECT_TRUE(observer_.events.empty());
  ASSERT_TRUE(store_.AppendTask(TaskWithId(store_, "N"), true));
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"appended", PlanTable::Tasks, 6}}));
  EXPECT_EQ(LinkTasks(), (std::vector<int>{2, 0, 4, 3}));
}

// InsertLinkRecord takes the owning task and then the table position. The owner is needed because
// position 2 is both the end of T2's block and the start of T3's. With T2 as owner, T2 keeps its
// start 1, while T3 goes from 2 to 3 and T4 from 3 to 4.
TEST_F(RenumberingPlan, InsertingALinkHalfMovesTheBlocksAfterIt) {
  // A second predecessor entry for T2, at the end of its block (position 2).
  const std::vector<int> before = FirstLinks();
  ASSERT_EQ(before, (std::vector<int>{0, 0, 1, 2, 3}));
  CLink half = store_.GetDefaultLink();
  half.Task = 1;
  ASSERT_TRUE(store_.InsertLinkRecord(2, 2, half));
  // The test raises the owner's count itself once the record is in; the block check below relies
  // on start and count fitting together.
  ++store_.GetTask(2)->PredecessorCount;
  // T1 owns no links: its FirstLink means nothing and is left alone.
  EXPECT_EQ(FirstLinks(), (std::vector<int>{0, 0, 1, 3, 4}));
  EXPECT_EQ(LinkTasks(), (std::vector<int>{2, 0, 1, 4, 3}));
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"inserted", PlanTable::Links, 2}}));
  for (int t = 0; t < store_.GetTaskCount(); ++t) EXPECT_TRUE(store_.IsLinkBlockInTable(*store_.GetTask(t)));

  // Removal is the mirror image: the starts behind position 2 drop by one, from 3 and 4 back to 2
  // and 3, so the table ends as it began.
  ASSERT_TRUE(store_.RemoveLinkRecord(2, 2));
  --store_.GetTask(2)->PredecessorCount;
  EXPECT_EQ(FirstLinks(), before);
  EXPECT_EQ(LinkTasks(), (std::vector<int>{2, 0, 4, 3}));
  EXPECT_EQ(observer_.events.back(), (Event{"removed", PlanTable::Links, 2}));
}

// Position 1 equals T2's own FirstLink. Moving every start at or after the position would push T2
// to 2 and leave the new half outside its block, so the owner's start has to stay at 1 while T3
// and T4 move on.
TEST_F(RenumberingPlan, InsertingAtTheFrontOfABlockKeepsTheOwnersStart) {
  CLink half = store_.GetDefaultLink();
  half.Task = 4;
  ASSERT_TRUE(store_.InsertLinkRecord(2, 1, half));
  ++store_.GetTask(2)->PredecessorCount;
  EXPECT_EQ(FirstLinks(), (std::vector<int>{0, 0, 1, 3, 4}));
  EXPECT_EQ(store_.GetLink(store_.GetTask(2)->FirstLink)->Task, 4);
}

// The marker is a special value in FirstLink and not a table position, so an insert at the very
// front must not shift it like a block start.
TEST_F(RenumberingPlan, StagedTasksKeepTheirMarker) {
  store_.GetTask(1)->FirstLink = kStagedFirstLink;
  ASSERT_TRUE(store_.InsertLinkRecord(0, 0, store_.GetDefaultLink()));
  EXPECT_EQ(store_.GetTask(1)->FirstLink, kStagedFirstLink);
}

// With four links, 5 lies beyond even the end position 4, and removal already fails at 4 because
// no record is there. Task 5 and task -2 are no owners. A refused call must leave counts and
// starts alone and send no notice.
TEST_F(RenumberingPlan, BadLinkPositionsOrOwnersChangeNothing) {
  const CLink half = store_.GetDefaultLink();
  EXPECT_FALSE(store_.InsertLinkRecord(0, 5, half));
  EXPECT_FALSE(store_.InsertLinkRecord(0, -1, half));
  EXPECT_FALSE(store_.InsertLinkRecord(5, 0, half));
  EXPECT_FALSE(store_.RemoveLinkRecord(0, 4));
  EXPECT_FALSE(store_.RemoveLinkRecord(-2, 0));
  EXPECT_EQ(store_.GetLinkCount(), 4);
  EXPECT_EQ(FirstLinks(), (std::vector<int>{0, 0, 1, 2, 3}));
  EXPECT_TRUE(observer_.events.empty());
}

// The three blocks start at 0, 1 and 2. T2 has only a summary assignment, which shows that either
// count makes a task the owner of a block.
TEST_F(RenumberingPlan, AssignmentBlocksMoveLikeLinkBlocks) {
  // T0 and T3 own one assignment each, T2 one summary assignment.
  const int owners[] = {0, 2, 3};
  for (int t : owners) {
    CTask& task = *store_.GetTask(t);
    task.FirstAssignment = store_.GetAssignmentCount();
    (t == 2 ? task.SummaryAssignmentCount : task.AssignmentCount) = 1;
    CAssignment a = store_.GetDefaultAssignment();
    // The resource index serves as a tag here, so that a record can be traced back to the task
    // that owns it after the moves.
    a.Resource = t;
    store_.AppendAssignment(a);
  }
  // Position 1 is the end of T0's block and the start of T2's. T0 is named as owner, so T2 moves
  // from 1 to 2 and T3 from 2 to 3.
  ASSERT_TRUE(store_.InsertAssignmentRecord(0, 1, store_.GetDefaultAssignment()));
  ++store_.GetTask(0)->AssignmentCount;
  EXPECT_EQ(store_.GetTask(2)->FirstAssignment, 2);
  EXPECT_EQ(store_.GetTask(3)->FirstAssignment, 3);
  EXPECT_EQ(store_.GetAssignment(3)->Resource, 3);
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"inserted", PlanTable::Assignments, 1}}));

  // This takes out T2's only record, and T3's start drops from 3 back to 2. The count is cleared
  // only after the call, so T2 still owns its block while the removal runs.
  ASSERT_TRUE(store_.RemoveAssignmentRecord(2, 2));
  store_.GetTask(2)->SummaryAssignmentCount = 0;
  EXPECT_EQ(store_.GetTask(3)->FirstAssignment, 2);
  EXPECT_EQ(store_.GetAssignment(2)->Resource, 3);
  EXPECT_EQ(observer_.events.back(), (Event{"removed", PlanTable::Assignments, 2}));
}

// Resource indexes are held in two places, the assignments and the lists of needed resources.
// Inserting at 1 turns each stored 2 into 3 and leaves 0 alone.
TEST_F(RenumberingPlan, ResourcesRenumberAssignmentsAndSubResources) {
  for (const char* id : {"R0", "R1", "R2"}) {
    CResource r;
    r.ID = id;
    store_.AppendResource(r);
  }
  // R0 needs R2; an assignment of R2 and one of R0.
  store_.GetResource(0)->SubResources.push_back({2, 0, 1.0, kSubResourceConstant, 0});
  CAssignment a = store_.GetDefaultAssignment();
  a.Resource = 2;
  store_.AppendAssignment(a);
  a.Resource = 0;
  store_.AppendAssignment(a);

  CResource inserted;
  inserted.ID = "NEW";
  inserted.SubResources.push_back({2, 0, 1.0, kSubResourceConstant, 0});  // already in the new numbering
  // Only records already in the store are renumbered. The 2 inside the new record stays and means
  // R1 from now on, while R0's 2 becomes 3 to keep meaning R2.
  ASSERT_TRUE(store_.InsertResourceRecord(1, inserted));
  EXPECT_EQ(store_.GetResource(0)->SubResources[0].Resource, 3);
  EXPECT_EQ(store_.GetResource(1)->SubResources[0].Resource, 2);
  EXPECT_EQ(store_.GetAssignment(0)->Resource, 3);
  EXPECT_EQ(store_.GetAssignment(1)->Resource, 0);
  EXPECT_EQ(observer_.events, (std::vector<Event>{{"inserted", PlanTable::Resources, 1}}));

  ASSERT_TRUE(store_.RemoveResourceRecord(1));
  EXPECT_EQ(store_.GetResource(0)->SubResources[0].Resource, 2);
  EXPECT_EQ(store_.GetResource(2)->ID, "R2");
  EXPECT_EQ(store_.GetAssignment(0)->Resource, 2);
  EXPECT_EQ(observer_.events.back(), (Event{"removed", PlanTable::Resources, 1}));
  // Three resources are left, at 0 to 2. Removal therefore fails at 3, and insertion fails at 4,
  // one past the end position.
  EXPECT_FALSE(store_.RemoveResourceRecord(3));
  EXPECT_FALSE(store_.InsertResourceRecord(4, inserted));
}

// An observer that leaves while it is told, and takes another with it.
class LeavingObserver final : public IRecordRenumberingObserver {
 public:
  LeavingObserver(PlanRecords& store, IRecordRenumberingObserver* alsoRemove)
      : store_(store), alsoRemove_(alsoRemove) {}
  void OnRecordInserted(PlanTable, int) override {
    ++calls;
    // Leaving the list does not end the observer's life: the test owns it, so its members can
    // still be used for the second removal.
    store_.RemoveRecordObserver(this);
    store_.RemoveRecordObserver(alsoRemove_);
  }
  // Counted so that a notice arriving after the observer has left would show up in calls.
  void OnRecordRemoved(PlanTable, int) override { ++calls; }
  int calls = 0;

 private:
  PlanRecords& store_;
  IRecordRenumberingObserver* alsoRemove_;
};

// The list is observer_, leaving, late. The insert reaches observer_, then leaving, which drops
// itself and late, so late hears nothing. A loop that ignored changes to the list would still call
// late.
TEST_F(RenumberingPlan, ObserversMayLeaveWhileTheyAreTold) {
  RecordingObserver late;
  LeavingObserver leaving(store_, &late);
  store_.AddRecordObserver(&leaving);
  store_.AddRecordObserver(&leaving);  // once only
  store_.AddRecordObserver(&late);
  // A null pointer must not take a place in the list, or the next notice would have nothing to
  // call.
  store_.AddRecordObserver(nullptr);
  ASSERT_TRUE(store_.InsertTaskRecord(0, TaskWithId(store_, "A")));
  EXPECT_EQ(leaving.calls, 1);
  EXPECT_EQ(observer_.events.size(), 1u);  // registered first, told first
  EXPECT_TRUE(late.events.empty());        // removed before its turn
  ASSERT_TRUE(store_.RemoveTaskRecord(0));
  EXPECT_EQ(leaving.calls, 1);
  EXPECT_EQ(observer_.events.size(), 2u);
}

// An observer that, while it is told, lets another in and sends one away.
class ListChangingObserver final : public IRecordRenumberingObserver {
 public:
  ListChangingObserver(PlanRecords& store, IRecordRenumberingObserver* joining, IRecordRenumberingObserver* leaving)
      : store_(store), joining_(joining), leaving_(leaving) {}
  void OnRecordInserted(PlanTable, int) override { Change(); }
  void OnRecordRemoved(PlanTable, int) override { Change(); }
  void OnTaskAppended(int) override { Change(); }
  int calls = 0;

 private:
  void Change() {
    // Only the first notice changes the list; later ones are just counted, so joining_ is not
    // added again.
    if (++calls > 1) return;
    store_.AddRecordObserver(joining_);
    store_.RemoveRecordObserver(leaving_);
  }
  PlanRecords& store_;
  IRecordRenumberingObserver* joining_;
  IRecordRenumberingObserver* leaving_;
};

TEST_F(RenumberingPlan, EveryNoticeReachesTheObserversListedWhenItsTurnComes) {
  // A few observers and more than a handful, each time with one that lets
  // another in (told from the next notice on) and sends a later one away
  // (not told once it is gone), on each kind of notice.
  for (const int count : {2, 12}) {
    for (const int notice : {0, 1, 2}) {
      // The vector gets its full size at once and must not grow later, because the store holds
      // pointers to its elements.
      std::vector<RecordingObserver> listed(static_cast<std::size_t>(count));
      RecordingObserver joining;
      ListChangingObserver changing(store_, &joining, &listed.back());
      // Registered ahead of the listed observers, so its change happens before the last of them
      // has its turn.
      store_.AddRecordObserver(&changing);
      for (RecordingObserver& observer : listed) store_.AddRecordObserver(&observer);
      // Each kind of notice is sent twice. The kinds run in the order insert, remove, append, so
      // the two removals take out the two tasks just inserted.
      const auto tell = [&] {
        bool done = false;
        if (notice == 0) done = store_.InsertTaskRecord(0, TaskWithId(store_, "N"));
        if (notice == 1) done = store_.RemoveTaskRecord(0);
        if (notice == 2) done = store_.AppendTask(TaskWithId(store_, "M"), true);
        EXPECT_TRUE(done);
      };
      tell();
      tell();
      const std::string label = std::to_string(count) + " observers, notice " + std::to_string(notice);
      // With two listed observers, the first hears both notices and the second none, as it is sent
      // away during the first. The joining one hears only the second notice.
      EXPECT_EQ(changing.calls, 2) << label;
      for (std::size_t o = 0; o + 1 < listed.size(); ++o) EXPECT_EQ(listed[o].events.size(), 2u) << label << " " << o;
      EXPECT_TRUE(listed.back().events.empty()) << label << ": sent away before its turn";
      EXPECT_EQ(joining.events.size(), 1u) << label << ": told from the next notice on";
      // These observers die at the end of the loop body but the store lives on, so each must be
      // off the list by then. The last listed one is already gone, and removing it again has to do
      // nothing.
      store_.RemoveRecordObserver(&changing);
      store_.RemoveRecordObserver(&joining);
      for (RecordingObserver& observer : listed) store_.RemoveRecordObserver(&observer);
    }
  }
}

// On an insert, a held index at or above the changed one goes up, so 3 with 3 gives 4. On a
// removal, a higher index goes down, 5 with 3 giving 4, and an equal one is lost and becomes -1. A
// held -1 never changes.
TEST(RecordRenumbering, HeldIndexRules) {
  struct Case {
    int held;
    int changed;
    int afterInsert;
    int afterRemove;
  };
  const Case cases[] = {
      {-1, 0, -1, -1}, {0, 0, 1, -1}, {3, 5, 3, 3}, {5, 3, 6, 4}, {3, 3, 4, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenumberAfterInsert(c.held, c.changed), c.afterInsert) << c.held << " " << c.changed;
    EXPECT_EQ(RenumberAfterRemove(c.held, c.changed), c.afterRemove) << c.held << " " << c.changed;
  }
}

}  // namespace

}  // namespace quel

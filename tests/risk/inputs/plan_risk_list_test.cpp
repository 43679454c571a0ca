// The plan's risk list over a record store: deleting risks with the
// renumbering of every held position, task entries following task
// deletions and inserts, re-binding owners, "same as" chains and the
// warning mask.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/inputs/risk_entry_bookkeeping.h"
#include "risk/run/checks/risk_warning_mask.h"

namespace quel {

namespace {

// Builds small plans in a record store and checks what the risk list does to the positions that
// point into it. Tasks, assignments, sub-resources and other risks name a risk by its index, and
// entries inside a risk name tasks by theirs, so a deletion or insertion on either side must
// renumber the other. Tests set those indexes by hand, change the list or the store, and read them
// back.
class PlanRiskListTest : public ::testing::Test {
 protected:
  // Returns the new task's index, which is the last position in the store.
  int AddTask(const std::string& id) {
    CTask task = records.GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(records.AppendTask(task));
    return records.GetTaskCount() - 1;
  }
  int AddRisk(int kind) { return list.Append(list.MakeRisk(kind, kRiskTypeTriangle)); }
  CRisk& Risk(int index) { return *list.GetRisk(index); }
  CTask& Task(int index) { return *records.GetTask(index); }
  // Keys stay with their risks when positions shift, so they show which risks are left and in what
  // order.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (int i = 0; i < list.GetCount(); ++i) keys.push_back(list.GetRisk(i)->m_strKey);
    return keys;
  }

  // Declared before the list, which is built on it, so the store is also destroyed after the list.
  PlanRecords records;
  PlanRiskList list{records, nullptr};
};

// Position 0 goes: whatever named it becomes -1, and each higher index drops by one, so 1 becomes
// 0 and 2 becomes 1.
TEST_F(PlanRiskListTest, DeletingTheFirstOfThreeRenumbersEverySlotAndParent) {
  for (const char* id : {"A", "B", "C"}) AddTask(id);
  for (int i = 0; i < 3; ++i) AddRisk(kRiskKindExistence);
  Task(0).ExistenceRisk = 0;
  Task(1).ExistenceRisk = 1;
  Task(2).ExistenceRisk = 2;
  Task(2).DurationRisk = 1;
  Risk(1).m_nCorrelParent = 2;
  Risk(2).m_nCorrelParent = 0;
  CAssignment assignment;
  assignment.Risk = 2;
  records.AppendAssignment(assignment);
  CResource resource;
  resource.SubResources.push_back({0, 0, 1.0, 0, 0});                                // risk 0
  resource.SubResources.push_back({0, 0, 1.0, 1, 0});                                // risk 1
  // A code in the profile range is no risk index, so the renumbering must neither shift it nor set
  // it to -1.
  resource.SubResources.push_back({0, 0, 1.0, kSubResourceFirstProfileCode - 1, 0});  // profiled
  records.AppendResource(resource);
  const std::vector<std::string> keys = Keys();

  ASSERT_TRUE(list.DeleteRisk(0));

  EXPECT_EQ(Keys(), (std::vector<std::string>{keys[1], keys[2]}));
  EXPECT_EQ(Task(0).ExistenceRisk, -1);
  EXPECT_EQ(Task(1).ExistenceRisk, 0);
  EXPECT_EQ(Task(2).ExistenceRisk, 1);
  EXPECT_EQ(Task(2).DurationRisk, 0);
  EXPECT_EQ(Risk(0).m_nCorrelParent, 1);   // was 2
  EXPECT_EQ(Risk(1).m_nCorrelParent, -1);  // was the deleted one
  EXPECT_EQ(records.GetAssignment(0)->Risk, 1);
  const CResource& kept = *records.GetResource(0);
  EXPECT_EQ(kept.SubResources[0].Code, -1);
  EXPECT_EQ(kept.SubResources[1].Code, 0);
  EXPECT_EQ(kept.SubResources[2].Code, kSubResourceFirstProfileCode - 1);
}

TEST_F(PlanRiskListTest, DeletingAPositionOutsideTheListChangesNothing) {
  AddTask("A");
  AddRisk(kRiskKindDuration);
  Task(0).DurationRisk = 0;
  // With one risk in the list, 1 is the first position past the end. A refused deletion must not
  // touch the task's index either.
  for (const int index : {-1, 1, 7}) {
    EXPECT_FALSE(list.DeleteRisk(index)) << index;
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Task(0).DurationRisk, 0);
  }
}

// Members of one group leaving, all at once, one at a time or while
// deletions are held, leave the same pairs: the others keep theirs, among
// themselves and with a risk outside the group.
TEST_F(PlanRiskListTest, GroupMembersLeaveTheirPartnersHoweverTheyGo) {
  enum class Leaving { kTogether, kOneByOne, kHeldDeletions };
  for (const Leaving leaving : {Leaving::kTogether, Leaving::kOneByOne, Leaving::kHeldDeletions}) {
    SCOPED_TRACE(static_cast<int>(leaving));
    // Positions outside the list are skipped, so this also works on the empty list of the first
    // pass.
    list.DeleteRisks({0, 1, 2, 3, 4, 5});
    for (int i = 0; i < 6; ++i) AddRisk(kRiskKindDuration);
    std::vector<CRisk*> members;
    // Risks 0 to 4 form the group; risk 5 stays outside and is paired with 1 and 2 only.
    for (int i = 0; i < 5; ++i) members.push_back(&Risk(i));
    SetGroupCorrelation(members, 0.5);
    SetCorrelation(Risk(1), Risk(5), -0.25);
    SetCorrelation(Risk(2), Risk(5), 0.75);
    // Keys are noted now because the held deletions move the positions: old risk 2 ends at 1 and
    // old risk 4 at 2.
    const std::string keyOf2 = Risk(2).m_strKey;
    const std::string keyOf4 = Risk(4).m_strKey;
    std::vector<CRisk*> leavers{&Risk(1), &Risk(3)};
    const std::string keyOf1 = Risk(1).m_strKey;
    const std::string keyOf3 = Risk(3).m_strKey;
    if (leaving == Leaving::kTogether) {
      list.RemoveCorrelations(leavers);
    } else if (leaving == Leaving::kOneByOne) {
      for (CRisk* risk : leavers) list.RemoveCorrelations(*risk);
    } else {
      list.HoldDeletions();
      // While deletions are held, positions keep their meaning. Had this one taken effect at once,
      // position 3 in the next call would be old risk 4 and the wrong member would leave.
      list.DeleteRisks({1});
      list.DeleteRisks({3});
      list.ReleaseDeletions();
    }
    // Copies the pairs into an ordered map to compare them whole. The key must still be in the
    // list, as the result of the search is used unchecked.
    const auto pairsOf = [&](const std::string& key) {
      std::map<std::string, double> pairs;
      for (const auto& [partner, r] : list.GetRisk(list.FindRisk(key))->m_mapCorrelations) pairs[partner] = r;
      return pairs;
    };
    const std::string keyOf0 = Risk(0).m_strKey;
    // The outsider is last either way: at 5 when the leavers stay in the list, at 3 when they are
    // deleted.
    const std::string keyOf5 = Risk(list.GetCount() - 1).m_strKey;
    // Risk 0 began with four partners at 0.5; without 1 and 3 it keeps 2 and 4.
    EXPECT_EQ(pairsOf(keyOf0), (std::map<std::string, double>{{keyOf2, 0.5}, {keyOf4, 0.5}}));
    EXPECT_EQ(pairsOf(keyOf2), (std::map<std::string, double>{{keyOf0, 0.5}, {keyOf4, 0.5}, {keyOf5, 0.75}}));
    EXPECT_EQ(pairsOf(keyOf5), (std::map<std::string, double>{{keyOf2, 0.75}}));
    // After the held deletions risks 1 and 3 are no longer in the list, so their keys cannot be
    // looked up.
    if (leaving != Leaving::kHeldDeletions) {
      EXPECT_TRUE(pairsOf(keyOf1).empty());
      EXPECT_TRUE(pairsOf(keyOf3).empty());
    }
    list.DeleteRisks({0, 1, 2, 3, 4, 5});
  }
}

TEST_F(PlanRiskListTest, ADeletedRiskLeavesItsPartnersCorrelations) {
  for (int i = 0; i < 3; ++i) AddRisk(kRiskKindDuration);
  SetCorrelation(Risk(0), Risk(1), 0.5);
  SetCorrelation(Risk(0), Risk(2), -0.3);
  SetCorrelation(Risk(1), Risk(2), 0.2);
  // Copied first, since after the deletion position 0 holds another risk.
  const std::string gone = Risk(0).m_strKey;
  list.DeleteRisk(0);
  EXPECT_FALSE(Risk(0).m_mapCorrelations.Contains(gone));
  EXPECT_FALSE(Risk(1).m_mapCorrelations.Contains(gone));
  // The pair of 0.2 between the two remaining risks is the one each still holds.
  EXPECT_EQ(Risk(0).m_mapCorrelations.size(), 1u);
  EXPECT_EQ(Risk(1).m_mapCorrelations.size(), 1u);
}

TEST_F(PlanRiskListTest, BulkDeletionEndsAsDeletingOneByOne) {
  // Same list twice: one deleted in a batch, one step by step from the top.
  PlanRecords otherRecords;
  PlanRiskList other{otherRecords, nullptr};
  for (int i = 0; i < 6; ++i) {
    AddTask("T" + std::to_string(i));
    CTask task = otherRecords.GetDefaultTask();
    otherRecords.AppendTask(task);
    AddRisk(kRiskKindExistence);
    other.Append(other.MakeRisk(kRiskKindExistence, kRiskTypeTriangle));
  }
  const int parents[] = {-1, 0, 1, 5, 3, -1};
  for (int i = 0; i < 6; ++i) {
    // Tasks name the risks in reverse, so a task's index and its risk's index cannot be confused
    // by a renumbering.
    Task(i).ExistenceRisk = 5 - i;
    otherRecords.GetTask(i)->ExistenceRisk = 5 - i;
    Risk(i).m_nCorrelParent = parents[i];
    other.GetRisk(i)->m_nCorrelParent = parents[i];
  }
  // The repeated 4 deletes one risk, not two, and 9 lies outside the list and is skipped.
  list.DeleteRisks({1, 4, 4, 9});
  // The higher position goes first; deleting 1 before it would move risk 4 down to 3.
  other.DeleteRisk(4);
  other.DeleteRisk(1);
  ASSERT_EQ(list.GetCount(), other.GetCount());
  // Old risks 0, 2, 3 and 5 move to 0, 1, 2 and 3. Their parents -1, 1, 5 and -1 become -1, -1, 3
  // and -1: the parent of old 2 was deleted, and old 5 is now 3.
  for (int i = 0; i < list.GetCount(); ++i)
    EXPECT_EQ(Risk(i).m_nCorrelParent, other.GetRisk(i)->m_nCorrelParent) << i;
  // The tasks named 5, 4, 3, 2, 1, 0 and now name 3, -1, 2, 1, -1, 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Task(i).ExistenceRisk, otherRecords.GetTask(i)->ExistenceRisk) << i;
}

TEST_F(PlanRiskListTest, TaskEntriesFollowDeletedAndInsertedTasks) {
  for (const char* id : {"A", "B", "C", "D"}) AddTask(id);
  const int branch = AddRisk(kRiskKindBranch);
  Risk(branch).m_lstTaskExist.emplace_back(1, 40.0);
  Risk(branch).m_lstTaskExist.emplace_back(3, 60.0);
  const int links = AddRisk(kRiskKindLinks);
  Risk(links).m_lstLinkExist.emplace_back(1, kRiskLinkFinishToStart, 30.0);
  Risk(links).m_lstLinkExist.emplace_back(2, kRiskLinkStartToStart, 70.0);

  // Has to run before the removal: afterwards the entry's index is -1, and the cached text is what
  // still tells which task it meant.
  list.CacheEntryTexts();
  ASSERT_TRUE(records.RemoveTaskRecord(1));  // B goes
  EXPECT_EQ(Risk(branch).m_lstTaskExist[0].m_nTask, -1);
  EXPECT_EQ(Risk(branch).m_lstTaskExist[0].m_strClip, "B");
  // D moved from 3 to 2. Only the record store was called, so the list follows its changes without
  // being told by the test.
  EXPECT_EQ(Risk(branch).m_lstTaskExist[1].m_nTask, 2);
  EXPECT_EQ(Risk(links).m_lstLinkExist[0].m_nTask, -1);
  EXPECT_EQ(Risk(links).m_lstLinkExist[0].m_strClip, "B");
  EXPECT_EQ(Risk(links).m_lstLinkExist[1].m_nTask, 1);

  CTask inserted = records.GetDefaultTask();
  inserted.ID = "N";
  // Inserting at the front moves each valid index up by one, while the -1 of the lost entry stays.
  ASSERT_TRUE(records.InsertTaskRecord(0, inserted));
  EXPECT_EQ(Risk(branch).m_lstTaskExist[0].m_nTask, -1);
  EXPECT_EQ(Risk(branch).m_lstTaskExist[1].m_nTask, 3);
  EXPECT_EQ(Risk(links).m_lstLinkExist[1].m_nTask, 2);

  // Reverses the four positions: 3 goes to 0 and 2 to 1. An entry at -1 has no slot in the table
  // and must be left alone.
  const std::vector<int> table{3, 2, 1, 0};
  list.RenumberTaskEntries(table);
  EXPECT_EQ(Risk(branch).m_lstTaskExist[0].m_nTask, -1);
  EXPECT_EQ(Risk(branch).m_lstTaskExist[1].m_nTask, 0);
  EXPECT_EQ(Risk(links).m_lstLinkExist[1].m_nTask, 1);
}

TEST_F(PlanRiskListTest, RebindingDropsRisksNoElementNamesAndRenumbersTheRest) {
  for (const char* id : {"A", "B"}) AddTask(id);
  const int orphan = AddRisk(kRiskKindDuration);  // no task names it
  const int duration = AddRisk(kRiskKindDuration);
  const int existence = AddRisk(kRiskKindExistence);
  // Position 7 is outside the two tasks; rebinding must point this entry at the task that owns the
  // risk.
  Risk(existence).m_lstTaskExist.emplace_back(7, 55.0);
  const int calendar = AddRisk(kRiskKindCalendar);
  Risk(calendar).m_nCalendarIndex = 1;
  const int badCalendar = AddRisk(kRiskKindCalendar);
  // With 2 passed to the rebinding below, calendar 1 is within range and keeps its risk, while 3
  // is not and its risk is dropped.
  Risk(badCalendar).m_nCalendarIndex = 3;
  Task(0).DurationRisk = duration;
  Task(1).ExistenceRisk = existence;
  const std::string durationKey = Risk(duration).m_strKey;
  (void)orphan;

  list.RebindOwners(2);

  // The first and last of five risks go, so positions 1, 2 and 3 become 0, 1 and 2, and the tasks'
  // indexes move with them.
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Risk(0).m_strKey, durationKey);
  EXPECT_EQ(Task(0).DurationRisk, 0);
  EXPECT_EQ(Task(1).ExistenceRisk, 1);
  EXPECT_EQ(Risk(0).m_nTaskIndex, 0);
  EXPECT_TRUE(Risk(0).m_owner.bound);
  EXPECT_EQ(Risk(0).m_owner.taskKey, "A");
  // The existence entry names its own task again.
  EXPECT_EQ(Risk(1).m_lstTaskExist.front().m_nTask, 1);
  EXPECT_EQ(Risk(2).m_nKind, kRiskKindCalendar);
  EXPECT_EQ(Risk(2).m_nCalendarIndex, 1);
}

TEST_F(PlanRiskListTest, SameAsDepthsFollowSwitchedOnParents) {
  const int x = AddRisk(kRiskKindExistence);
  const int y = AddRisk(kRiskKindExistence);
  const int z = AddRisk(kRiskKindExistence);
  ASSERT_TRUE(list.SetSameAsParent(x, y));
  ASSERT_TRUE(list.SetSameAsParent(y, z));
  // The chain runs x, y, z, so x is two steps from its end; the deepest value is what the call
  // returns.
  EXPECT_EQ(list.ComputeSameAsDepths(), 2);
  EXPECT_EQ(list.GetSameAsDepth(x), 2);
  EXPECT_EQ(list.GetSameAsDepth(y), 1);
  EXPECT_EQ(list.GetSameAsDepth(z), 0);
  EXPECT_EQ(Risk(z).m_nOwnIndex, z);

  // A switched-off parent is not followed, so x falls to 0. Being off does not change y's own
  // depth, as its parent z is still on.
  Risk(y).m_bRiskOn = 0;
  list.ComputeSameAsDepths();
  EXPECT_EQ(list.GetSameAsDepth(x), 0);
  EXPECT_EQ(list.GetSameAsDepth(y), 1);
  EXPECT_EQ(list.GetSameAsDepth(z), 0);

  // The chain is followed whether or not its risks are on: y is still off here, yet z is reached
  // from x. A risk counts as part of its own chain.
  EXPECT_TRUE(list.IsInSameAsChain(x, z));
  EXPECT_TRUE(list.IsInSameAsChain(x, x));
  EXPECT_FALSE(list.IsInSameAsChain(z, x));
  // Closing the chain is refused; the parent stays as it was.
  EXPECT_FALSE(list.SetSameAsParent(z, x));
  // A risk cannot be its own parent, and 9 is outside the three risks.
  EXPECT_FALSE(list.SetSameAsParent(z, z));
  EXPECT_FALSE(list.SetSameAsParent(z, 9));
  EXPECT_EQ(Risk(z).m_nCorrelParent, -1);
}

TEST_F(PlanRiskListTest, AChainClosedOnItselfEndsAndIsRepaired) {
  const int x = AddRisk(kRiskKindExistence);
  const int y = AddRisk(kRiskKindExistence);
  const int lone = AddRisk(kRiskKindExistence);
  // As a damaged file could hold them.
  Risk(x).m_nCorrelParent = y;
  Risk(y).m_nCorrelParent = x;
  Risk(lone).m_nCorrelParent = 40;
  // The depth of a loop has no natural value, so only the bound is checked; reaching this line at
  // all shows that the walk stops.
  EXPECT_LE(list.ComputeSameAsDepths(), list.GetCount());
  EXPECT_FALSE(list.IsInSameAsChain(x, lone));

  // Two parents are cleared, the out-of-range 40 and one link of the loop.
  EXPECT_EQ(list.RepairSameAsParents(), 2);
  EXPECT_EQ(Risk(lone).m_nCorrelParent, -1);
  // The first risk of the loop loses its parent; the loop is open again.
  EXPECT_EQ(Risk(x).m_nCorrelParent, -1);
  EXPECT_EQ(Risk(y).m_nCorrelParent, x);
  // With x free of its parent, y hangs one step below it.
  EXPECT_EQ(list.ComputeSameAsDepths(), 1);
}

TEST_F(PlanRiskListTest, PendingCorrelationsBecomePairs) {
  const int a = AddRisk(kRiskKindDuration);
  const int b = AddRisk(kRiskKindAssignment);
  const int existence = AddRisk(kRiskKindExistence);
  const int outside = AddRisk(kRiskKindDuration);
  // For duration and assignment risks the parent index and coefficient describe a correlation
  // still to be made; for existence risks the same field is the "same as" parent and must survive
  // the call.
  Risk(a).m_nCorrelParent = b;
  Risk(a).m_dCorrelCoef = 0.4;
  Risk(existence).m_nCorrelParent = a;  // a "same as" parent, not a correlation
  // Outside the four risks: the request is cleared and makes no pair.
  Risk(outside).m_nCorrelParent = 12;
  Risk(outside).m_dCorrelCoef = 0.9;

  list.ApplyPendingCorrelations();

  double r = 0.0;
  // The pair can be read from either risk, and the pending fields that described it are emptied.
  EXPECT_TRUE(GetCorrelation(Risk(a), Risk(b), r));
  EXPECT_DOUBLE_EQ(r, 0.4);
  EXPECT_TRUE(GetCorrelation(Risk(b), Risk(a), r));
  EXPECT_EQ(Risk(a).m_nCorrelParent, -1);
  EXPECT_EQ(Risk(a).m_dCorrelCoef, 0.0);
  EXPECT_EQ(Risk(existence).m_nCorrelParent, a);
  EXPECT_EQ(Risk(outside).m_nCorrelParent, -1);
  EXPECT_TRUE(Risk(outside).m_mapCorrelations.empty());
}

TEST_F(PlanRiskListTest, CalendarRisksFollowTheirCalendars) {
  for (const int calendar : {0, 1, 2, 1}) Risk(AddRisk(kRiskKindCalendar)).m_nCalendarIndex = calendar;
  // Both risks of calendar 1 go, and the risk of calendar 2 now names 1, as that calendar moves
  // down.
  list.OnCalendarDeleted(1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(Risk(0).m_nCalendarIndex, 0);
  EXPECT_EQ(Risk(1).m_nCalendarIndex, 1);
}

TEST(RiskWarningMask, CodesMapToTheirBits) {
  struct Case {
    int mask;
    int code;
    // The masked bit itself rather than a plain yes or no: mask 7 gives 2 for the out-of-range
    // warning, while mask 5 has no 2 in it and gives 0.
    int on;
  };
  // The last three codes have no bit in the mask, so they count as on, with 1, even under mask 0.
  for (const Case c : {Case{5, kRiskWarningOutOfRange, 0}, Case{7, kRiskWarningOutOfRange, 2},
                       Case{15, kRiskWarningMostLikelyNotSame, 1}, Case{8, kRiskWarningPertShape, 8},
                       Case{0, kRiskWarningTaskComplete, 0}, Case{0, 6562, 1}, Case{0, 6567, 1}, Case{0, 2050, 1}})
    EXPECT_EQ(IsRiskWarningOn(c.mask, c.code), c.on) << c.mask << " " << c.code;
  EXPECT_EQ(SetRiskWarning(0, kRiskWarningPertShape, true), 8);
  EXPECT_EQ(SetRiskWarning(15, kRiskWarningMostLikelyNotSame, false), 14);
  // A code without a bit leaves the mask as it was.
  EXPECT_EQ(SetRiskWarning(5, 1234, true), 5);
}

}  // namespace

}  // namespace quel

// Records inserted many at once are told to the observers one position at
// a time, as single inserts would be, also when an observer joins or leaves
// the list while it is being told.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"

namespace quel {

namespace {

// Keeps each insert notice in the order heard and, on its first one only, can change the store's
// observer list from inside the callback.
class InsertListener final : public IRecordRenumberingObserver {
 public:
  explicit InsertListener(PlanRecords& store) : store_(store) {}
  void OnRecordInserted(PlanTable table, int index) override {
    heard.emplace_back(table, index);
    // The notice is recorded before this test, so the size is 1 during the first call alone and
    // the list changes at most once.
    if (heard.size() == 1 && leaves != nullptr) store_.RemoveRecordObserver(leaves);
    if (heard.size() == 1 && joins != nullptr) store_.AddRecordObserver(joins);
  }

  void OnRecordRemoved(PlanTable /*table*/, int /*index*/) override {}

  std::vector<std::pair<PlanTable, int>> heard;
  // Neither pointer is owned; null, the default, leaves the observer list alone.
  IRecordRenumberingObserver* leaves = nullptr;
  IRecordRenumberingObserver* joins = nullptr;

 private:
  PlanRecords& store_;
};

class BatchInsertNotices : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(store.AppendTask(Named(i)));
  }
  void TearDown() override {
    // All three are removed whatever the test registered, so this also covers a listener that
    // never joined or has already left.
    for (InsertListener* listener : {&first, &second, &late}) store.RemoveRecordObserver(listener);
  }
  CTask Named(int i) const {
    CTask task = store.GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    return task;
  }
  static std::vector<std::pair<PlanTable, int>> Links(std::vector<int> positions) {
    std::vector<std::pair<PlanTable, int>> told;
    for (const int position : positions) told.emplace_back(PlanTable::Links, position);
    return told;
  }
  bool InsertThreeLinks() {
    const std::vector<int> positions = {0, 1, 2};
    const std::vector<CLink> links(3);
    return store.InsertLinkRecords(positions, links);
  }

  // Declared before the listeners, which hold a reference to it, so it is built first and
  // destroyed last.
  PlanRecords store;
  InsertListener first{store};
  InsertListener second{store};
  InsertListener late{store};
};

TEST_F(BatchInsertNotices, EveryObserverHearsEveryPositionInOrder) {
  store.AddRecordObserver(&first);
  store.AddRecordObserver(&second);
  const CTask a = Named(5);
  const CTask b = Named(6);
  // Positions count in the table as it grows: with T0 and T1 present, 1 gives T0, T5, T1, and only
  // then is 3 the end, where T6 goes.
  const std::vector<int> positions = {1, 3};
  const std::vector<const CTask*> tasks = {&a, &b};
  ASSERT_TRUE(store.InsertTaskRecords(positions, tasks));
  ASSERT_TRUE(InsertThreeLinks());
  const std::vector<std::pair<PlanTable, int>> expected = {
      {PlanTable::Tasks, 1}, {PlanTable::Tasks, 3}, {PlanTable::Links, 0}, {PlanTable::Links, 1}, {PlanTable::Links, 2}};
  EXPECT_EQ(first.heard, expected);
  EXPECT_EQ(second.heard, expected);
}

TEST_F(BatchInsertNotices, AnObserverThatLeavesOnTheFirstPositionHearsNoMore) {
  store.AddRecordObserver(&first);
  store.AddRecordObserver(&second);
  // The first listener registered is told of position 0 first and removes the second before its
  // turn, so the second misses even that position.
  first.leaves = &second;
  ASSERT_TRUE(InsertThreeLinks());
  EXPECT_EQ(first.heard, Links({0, 1, 2}));
  EXPECT_TRUE(second.heard.empty());
}

TEST_F(BatchInsertNotices, AnObserverThatJoinsOnTheFirstPositionHearsTheRest) {
  store.AddRecordObserver(&first);
  // The late listener joins while position 0 is being told; it isn't told of that one, only of 1
  // and 2.
  first.joins = &late;
  ASSERT_TRUE(InsertThreeLinks());
  EXPECT_EQ(first.heard, Links({0, 1, 2}));
  EXPECT_EQ(late.heard, Links({1, 2}));
}

TEST_F(BatchInsertNotices, ARefusedBatchTellsNoOne) {
  store.AddRecordObserver(&first);
  // Position 0 alone would fit the empty table, so the checks below show that a batch is refused
  // whole, with no link kept or told.
  const std::vector<int> positions = {0, 5};  // past the end of the table
  const std::vector<CLink> links(2);
  EXPECT_FALSE(store.InsertLinkRecords(positions, links));
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(store.GetLinkCount(), 0);
}

}  // namespace

}  // namespace quel

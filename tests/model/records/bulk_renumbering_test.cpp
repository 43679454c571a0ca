// A table rebuilt at once: which maps count as a renumbering, how the
// default replays one as single notices (holders end up on the right
// records, or -1 for a record that moved, never on a wrong one), and how
// the store hands one to its observers.
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"

namespace quel {

namespace {

std::string Show(const std::vector<int>& values) {
  std::string text;
  for (const int v : values) text += std::to_string(v) + " ";
  return text;
}

TEST(RecordRenumberingMap, WhichMapsAreRenumberings) {
  struct Case {
    std::vector<int> map;
    int newCount;
    bool valid;
  };
  const Case cases[] = {
      {{}, 0, true},
      {{-1, -1}, 0, true},
      {{0, 1, 2}, 3, true},
      {{-1, 0, -1, 1}, 2, true},
      {{2, 0, 1}, 3, true},
      {{0, 1}, 3, false},      // a new index no record takes
      {{0, 0}, 1, false},      // two records on one index
      {{0, 2}, 2, false},      // beyond the new count
      {{-2, 0}, 1, false},     // neither gone nor an index
      {{0}, -1, false},        // no count
      {{}, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRecordRenumberingMap(c.map, c.newCount), c.valid) << Show(c.map) << "/ " << c.newCount;
}

TEST(RecordRenumberingMap, HeldIndexThroughAMap) {
  const std::vector<int> map = {1, -1, 0};
  EXPECT_EQ(RenumberThroughMap(0, map), 1);
  EXPECT_EQ(RenumberThroughMap(1, map), -1);
  EXPECT_EQ(RenumberThroughMap(2, map), 0);
  EXPECT_EQ(RenumberThroughMap(3, map), -1);
  EXPECT_EQ(RenumberThroughMap(-1, map), -1);
}

// Follows only the single notices (the default replays the bulk one): it
// holds one index per record of the table before the change and keeps a
// copy of the table's layout, with "*" for a record put in.
class SingleNoticeHolder final : public IRecordRenumberingObserver {
 public:
  explicit SingleNoticeHolder(int count) {
    for (int i = 0; i < count; ++i) {
      held.push_back(i);
      layout.push_back("r" + std::to_string(i));
    }
  }
  void OnRecordInserted(PlanTable table, int index) override {
    if (table != PlanTable::Links) return;
    ++events;
    for (int& h : held) h = RenumberAfterInsert(h, index);
    layout.insert(layout.begin() + index, "*");
  }
  void OnRecordRemoved(PlanTable table, int index) override {
    if (table != PlanTable::Links) return;
    ++events;
    for (int& h : held) h = RenumberAfterRemove(h, index);
    layout.erase(layout.begin() + index);
  }

  std::vector<int> held;
  std::vector<std::string> layout;
  int events = 0;
};

TEST(DefaultBulkNotice, ReplaysAsSingleNotices) {
  struct Case {
    std::vector<int> map;
    int moved;  // survivors that must be put back (changed their order)
  };
  const Case cases[] = {
      {{0, 1, 2}, 0},
      {{}, 0},
      {{-1, 0, 1}, 0},
      {{0, -1, 1, -1}, 0},
      {{-1, -1}, 0},
      {{1, 0}, 1},
      {{2, 0, 1}, 1},
      {{3, -1, 0, 1, -1, 2}, 1},
      {{2, 1, 0}, 2},
      {{1, 0, 3, 2}, 2},
      {{-1, 4, 0, -1, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    const std::string name = Show(c.map);
    const int count = static_cast<int>(c.map.size());
    SingleNoticeHolder holder(count);
    holder.OnRecordsRenumbered(PlanTable::Links, c.map);

    // Every held index names its record's new place, or -1; only records
    // that moved lose theirs.
    int survivors = 0;
    int lost = 0;
    for (int old = 0; old < count; ++old) {
      const int expected = c.map[static_cast<std::size_t>(old)];
      const int held = holder.held[static_cast<std::size_t>(old)];
      if (expected >= 0) ++survivors;
      if (expected >= 0 && held == -1) ++lost;
      else EXPECT_EQ(held, expected) << name << "record " << old;
    }
    EXPECT_EQ(lost, c.moved) << name;
    // The replayed layout is the new table: kept records in place, moved
    // ones put back where they now are.
    std::vector<std::string> expectedLayout(static_cast<std::size_t>(survivors), "*");
    for (int old = 0; old < count; ++old)
      if (holder.held[static_cast<std::size_t>(old)] >= 0)
        expectedLayout[static_cast<std::size_t>(holder.held[static_cast<std::size_t>(old)])] =
            "r" + std::to_string(old);
    EXPECT_EQ(holder.layout, expectedLayout) << name;
  }
}

TEST(DefaultBulkNotice, ABadMapIsNotReplayed) {
  for (const std::vector<int>& map : {std::vector<int>{0, 0}, std::vector<int>{1}, std::vector<int>{-2, 0},
                                      std::vector<int>{0, 2, 1, 4}}) {
    SingleNoticeHolder holder(static_cast<int>(map.size()));
    const std::vector<int> before = holder.held;
    holder.OnRecordsRenumbered(PlanTable::Links, map);
    EXPECT_EQ(holder.events, 0) << Show(map);
    EXPECT_EQ(holder.held, before) << Show(map);
  }
}

TEST(DefaultBulkNotice, OtherTablesAreLeftToTheirHolders) {
  SingleNoticeHolder holder(3);
  holder.OnRecordsRenumbered(PlanTable::Tasks, std::vector<int>{-1, 0, 1});
  EXPECT_EQ(holder.held, (std::vector<int>{0, 1, 2}));
}

// Records the bulk notices it hears, and may remove another observer.
class BulkRecorder final : public IRecordRenumberingObserver {
 public:
  explicit BulkRecorder(PlanRecords& store) : store_(store) {}
  void OnRecordInserted(PlanTable /*table*/, int /*index*/) override { ++singles; }
  void OnRecordRemoved(PlanTable /*table*/, int /*index*/) override { ++singles; }
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override {
    tables.push_back(table);
    maps.emplace_back(oldToNew.begin(), oldToNew.end());
    if (removeWhenTold != nullptr) store_.RemoveRecordObserver(removeWhenTold);
  }

  std::vector<PlanTable> tables;
  std::vector<std::vector<int>> maps;
  int singles = 0;
  IRecordRenumberingObserver* removeWhenTold = nullptr;

 private:
  PlanRecords& store_;
};

class StoreBulkNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      CTask task = store.GetDefaultTask();
      task.ID = "T" + std::to_string(i);
      ASSERT_TRUE(store.AppendTask(task));
    }
    store.AddRecordObserver(&first);
    store.AddRecordObserver(&second);
  }
  void TearDown() override {
    store.RemoveRecordObserver(&first);
    store.RemoveRecordObserver(&second);
  }

  PlanRecords store;
  BulkRecorder first{store};
  BulkRecorder second{store};
};

TEST_F(StoreBulkNotice, EveryObserverHearsTheMapOnce) {
  const std::vector<int> map = {-1, 0, -1, 1, 2};  // five tasks before, three now
  EXPECT_TRUE(store.NotifyRecordsRenumbered(PlanTable::Tasks, map));
  for (const BulkRecorder* observer : {&first, &second}) {
    EXPECT_EQ(observer->tables, std::vector<PlanTable>{PlanTable::Tasks});
    EXPECT_EQ(observer->maps, std::vector<std::vector<int>>{map});
    EXPECT_EQ(observer->singles, 0);
  }
}

TEST_F(StoreBulkNotice, AMapThatDoesNotFitTheTableIsRefusedAndToldToNoOne) {
  const std::vector<std::vector<int>> bad = {
      {0, 1},         // two records now, the table has three
      {0, 1, 2, 3},   // four
      {0, 1, 1},      // a duplicate
      {0, -2, 1, 2},  // an entry that is no index
  };
  for (const std::vector<int>& map : bad) EXPECT_FALSE(store.NotifyRecordsRenumbered(PlanTable::Tasks, map));
  // The link table is empty: only a map of records that all went fits.
  EXPECT_FALSE(store.NotifyRecordsRenumbered(PlanTable::Links, std::vector<int>{0}));
  EXPECT_TRUE(store.NotifyRecordsRenumbered(PlanTable::Links, std::vector<int>{-1, -1}));
  EXPECT_EQ(first.maps, (std::vector<std::vector<int>>{{-1, -1}}));
  EXPECT_EQ(store.GetTaskCount(), 3);
}

TEST_F(StoreBulkNotice, AMapThatMovesNothingTellsNoOne) {
  EXPECT_TRUE(store.NotifyRecordsRenumbered(PlanTable::Tasks, std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(store.NotifyRecordsRenumbered(PlanTable::Assignments, std::vector<int>{}));
  EXPECT_TRUE(first.tables.empty());
  EXPECT_TRUE(second.tables.empty());
}

TEST_F(StoreBulkNotice, AnObserverRemovedWhileOthersAreToldIsNotTold) {
  first.removeWhenTold = &second;
  EXPECT_TRUE(store.NotifyRecordsRenumbered(PlanTable::Tasks, std::vector<int>{0, 2, 1}));
  EXPECT_EQ(first.tables.size(), 1U);
  EXPECT_TRUE(second.tables.empty());
}

}  // namespace

}  // namespace quel

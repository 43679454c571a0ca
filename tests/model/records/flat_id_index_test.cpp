#include "model/records/flat_id_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {

namespace {

// The records the index points into, as the plan's task table is.
struct IdRecords {
  std::vector<std::string> ids;
  const std::string* operator()(int index) const {
    return index >= 0 && index < static_cast<int>(ids.size()) ? &ids[static_cast<std::size_t>(index)] : nullptr;
  }
  int Add(FlatIdIndex& index, std::string id) {
    ids.push_back(std::move(id));
    const int at = static_cast<int>(ids.size()) - 1;
    index.TryEmplace(ids.back(), at, *this);
    return at;
  }
};

TEST(FlatIdIndex, FindsEveryIdThroughGrowth) {
  FlatIdIndex index;
  IdRecords records;
  EXPECT_EQ(index.Find("A1", records), nullptr);
  for (int i = 0; i < 5000; ++i) records.Add(index, "T" + std::to_string(i));
  EXPECT_EQ(index.Size(), 5000U);
  for (int i = 0; i < 5000; ++i) {
    const int* found = index.Find("T" + std::to_string(i), records);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, i);
  }
  bool stale = false;
  EXPECT_EQ(index.Find("T5000", records, &stale), nullptr);
  EXPECT_FALSE(stale);
  EXPECT_EQ(index.Find("", records), nullptr);
}

TEST(FlatIdIndex, ErasingKeepsEveryOtherIdFoundWhereverItsRunWraps) {
  // A small table whose runs wrap round its end: every third ID goes.
  for (const int count : {7, 300, 3000}) {
    FlatIdIndex index;
    IdRecords records;
    for (int i = 0; i < count; ++i) records.Add(index, "E" + std::to_string(i));
    for (int i = 0; i < count; i += 3) EXPECT_TRUE(index.Erase("E" + std::to_string(i), i)) << i;
    EXPECT_FALSE(index.Erase("E0", 0)) << "gone already";
    EXPECT_FALSE(index.Erase("E1", 2)) << "another index";
    for (int i = 0; i < count; ++i) {
      const int* found = index.Find("E" + std::to_string(i), records);
      if (i % 3 == 0) {
        EXPECT_EQ(found, nullptr) << i;
      } else {
        ASSERT_NE(found, nullptr) << count << " " << i;
        EXPECT_EQ(*found, i);
      }
    }
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(count - (count + 2) / 3));
  }
}

TEST(FlatIdIndex, KeepsTheFirstIndexOfAnIdAndLetsItBeChanged) {
  FlatIdIndex index;
  IdRecords records{{"A", "A"}};
  ASSERT_TRUE(index.TryEmplace("A", 0, records).second);
  const auto [value, added] = index.TryEmplace("A", 1, records);
  EXPECT_FALSE(added);
  EXPECT_EQ(*value, 0);
  *value = 1;
  EXPECT_EQ(*index.Find("A", records), 1);
  EXPECT_EQ(index.Size(), 1U);
}

TEST(FlatIdIndex, AnIdChangedInPlaceIsNeverFoundAndSaysTheIndexIsStale) {
  FlatIdIndex index;
  IdRecords records;
  records.Add(index, "A");
  records.Add(index, "B");
  records.ids[0] = "C";
  bool stale = false;
  EXPECT_EQ(index.Find("A", records, &stale), nullptr);
  EXPECT_TRUE(stale);
  EXPECT_EQ(index.Find("C", records), nullptr);
  EXPECT_EQ(*index.Find("B", records), 1);
}

TEST(FlatIdIndex, ReserveAndClearKeepLookupsRight) {
  FlatIdIndex index;
  IdRecords records;
  const std::string longId(200, 'x');
  index.Reserve(1000);
  for (int i = 0; i < 1000; ++i) records.Add(index, std::to_string(i));
  records.Add(index, longId);
  EXPECT_EQ(*index.Find("999", records), 999);
  EXPECT_EQ(*index.Find(longId, records), 1000);
  EXPECT_EQ(index.Find(longId.substr(1), records), nullptr);
  index.Clear();
  EXPECT_EQ(index.Size(), 0U);
  EXPECT_EQ(index.Find("999", records), nullptr);
  index.TryEmplace("999", 999, records);
  EXPECT_EQ(*index.Find("999", records), 999);
}

}  // namespace

}  // namespace quel

// The built-in levelling priority sorts on packed keys; its order must be
// the one the stable sort by Before gives, ties and extreme floats included.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/levelling/levelling_packed_sort.h"
#include "scheduling/levelling/levelling_priority.h"

namespace quel {

namespace {

// Orders through the generic stable sort with the built-in comparison.
class ComparedPriority final : public ILevellingPriority {
 public:
  bool Before(const CTask& a, const CTask& b) const override { return builtIn_.Before(a, b); }

 private:
  DefaultLevellingPriority builtIn_;
};

TEST(DefaultLevellingPriorityOrder, EqualsTheStableSortByFloats) {
  const std::int32_t extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    PlanRecords records;
    // Every fifth list is long enough for the radix sort.
    const int count = trial % 5 == 4 ? 1000 + static_cast<int>(random() % 4000) : 1 + static_cast<int>(random() % 300);
    // Few distinct values make many ties; some trials use the extremes.
    const unsigned spread = trial % 3 == 0 ? 3U : 50U;
    for (int t = 0; t < count; ++t) {
      CTask task;
      if (trial % 4 == 1) {
        task.TotalStartFloat = extremes[random() % 7];
        task.FreeStartFloat = extremes[random() % 7];
      } else {
        task.TotalStartFloat = static_cast<std::int32_t>(random() % spread) - static_cast<std::int32_t>(spread / 2);
        task.FreeStartFloat = static_cast<std::int32_t>(random() % spread) - static_cast<std::int32_t>(spread / 2);
      }
      records.AppendTask(task);
    }
    // A list of some of the tasks, in task order.
    std::vector<int> listed;
    for (int t = 0; t < count; ++t)
      if (random() % 4 != 0) listed.push_back(t);
    std::vector<int> expected(listed.size());
    std::vector<int> actual(listed.size());
    ComparedPriority().Order(records, listed, expected);
    DefaultLevellingPriority().Order(records, listed, actual);
    ASSERT_EQ(actual, expected) << "trial " << trial;
  }
}

// Keys with every byte varying, with some bytes shared by all rows, and
// with many duplicates, around the length where the radix sort takes over.
TEST(SortPackedRows, EqualsTheStableSortByKey) {
  std::mt19937_64 random(11);
  const std::size_t lengths[] = {0, 1, 2, 255, 256, 257, 3000};
  for (const std::size_t length : lengths) {
    for (int pattern = 0; pattern < 4; ++pattern) {
      std::vector<PackedRow> rows(length);
      for (std::size_t i = 0; i < length; ++i) {
        std::uint64_t key = random();
        if (pattern == 1) key = (key & 0x0000FF00FF0000FFULL) | 0x8000000080000000ULL;
        if (pattern == 2) key %= 5;
        if (pattern == 3) key = ~std::uint64_t{0} - (key % 3);
        rows[i] = PackedRow{key, static_cast<std::uint32_t>(i)};
      }
      std::vector<PackedRow> expected = rows;
      std::stable_sort(expected.begin(), expected.end(),
                       [](const PackedRow& a, const PackedRow& b) { return a.key < b.key; });
      SortPackedRows(rows);
      ASSERT_EQ(rows.size(), expected.size());
      for (std::size_t i = 0; i < length; ++i) {
        ASSERT_EQ(rows[i].key, expected[i].key) << "length " << length << " pattern " << pattern << " row " << i;
        ASSERT_EQ(rows[i].position, expected[i].position)
            << "length " << length << " pattern " << pattern << " row " << i;
      }
    }
  }
}

}  // namespace

}  // namespace quel

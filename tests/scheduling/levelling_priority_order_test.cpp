// The built-in levelling priority sorts on packed keys; its order must be
// the one the stable sort by Before gives, ties and extreme floats included.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/levelling_priority.h"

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
    const int count = 1 + static_cast<int>(random() % 300);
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

}  // namespace

}  // namespace quel

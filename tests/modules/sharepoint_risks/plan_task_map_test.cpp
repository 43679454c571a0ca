// The plan's tasks by Project Server number: the first task of a number
// stays and the others are told in plan order, and only a number's own
// decimal writing finds its task.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "modules/sharepoint_risks/plan_task_map.h"

namespace quel::sharepoint {
namespace {

TEST(PlanTaskMapTest, TheFirstTaskOfANumberStaysAndTheOthersAreToldInPlanOrder) {
  PlanTaskMap map;
  map.Add(30, "1");
  map.Add(12, "2");
  map.Add(30, "3");
  map.Add(-4, "4");
  map.Add(12, "5");
  map.Add(30, "6");
  const std::vector<PlanTaskMap::LeftOut> left = map.Finish();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].id, "3");
  EXPECT_EQ(left[0].number, 30);
  EXPECT_EQ(left[0].keptId, "1");
  EXPECT_EQ(left[1].id, "5");
  EXPECT_EQ(left[1].keptId, "2");
  EXPECT_EQ(left[2].id, "6");
  EXPECT_EQ(left[2].keptId, "1");
  ASSERT_NE(map.Find("30"), nullptr);
  EXPECT_EQ(*map.Find("30"), "1");
  EXPECT_EQ(*map.Find("12"), "2");
  EXPECT_EQ(*map.Find("-4"), "4");
}

TEST(PlanTaskMapTest, OnlyTheNumbersOwnWritingFindsItsTask) {
  PlanTaskMap map;
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  const std::int32_t least = std::numeric_limits<std::int32_t>::min();
  map.Add(12, "A");
  map.Add(most, "B");
  map.Add(least, "C");
  EXPECT_TRUE(map.Finish().empty());
  EXPECT_EQ(*map.Find(std::to_string(most)), "B");
  EXPECT_EQ(*map.Find(std::to_string(least)), "C");
  for (const char* text : {"012", "+12", " 12", "12 ", "12.0", "1e1", "", "-", "-0", "0", "x12", "4294967308",
                           "2147483648", "-2147483649", "13"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(map.Find(text), nullptr);
  }
}

}  // namespace
}  // namespace quel::sharepoint

/*
 * Checks that the calendars of a resource and its nested sub-resources are gathered once each,
 * even when the resources form a loop.
 */
#include "views/barchart/geometry/resource_calendars.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {
namespace {

void AddResource(PlanRecords& records, int calendar, std::vector<int> subResources) {
  CResource resource;
  resource.Calendar = calendar;
  for (int sub : subResources) {
    CSubResourceEntry entry;
    entry.Resource = sub;
    resource.SubResources.push_back(entry);
  }
  ASSERT_TRUE(records.AppendResource(resource));
}

TEST(ResourceCalendars, OwnThenSubResourcesEachOnce) {
  PlanRecords records;
  AddResource(records, 2, {1, 2});
  AddResource(records, 5, {3});
  AddResource(records, 2, {});
  AddResource(records, 7, {0});  // loops back to the first
  std::vector<int> calendars{5};
  CollectResourceCalendars(records, calendars, 0);
  // Resource 1 adds nothing, as 5 is already listed, but its own sub-resource 3 is still visited
  // and adds 7.
  EXPECT_EQ(calendars, (std::vector<int>{5, 2, 7}));
  std::vector<int> none;
  // No resource has index 40, so the list stays empty.
  CollectResourceCalendars(records, none, 40);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace quel

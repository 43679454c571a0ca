// The cost resources of a new plan.
#include "document/default_cost_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Checks each resource field by field against a table. The row order matters, because the
// DefaultCostResource values are used as row numbers.
TEST(DefaultCostResources, ANewPlanHasExactlyTheFiveWithCostFirst) {
  DocumentTestContext context;
  auto plan = context.MakeNewPlan();
  ASSERT_EQ(plan->GetRecords().GetResourceCount(), kDefaultCostResourceCount);
  // Holds the fields that differ between the five; those with one shared value are checked
  // directly in the loop.
  struct Row {
    const char* id;
    const char* description;
    int loading;
    double cost;
    bool systemType;
  };
  const std::vector<Row> rows = {
      {"_COST", "Cost", 3, 1.0, false},          {"_LABOR", "Labor", 2, 0.0, true},
      {"_NONLABOR", "Non Labor", 3, 0.0, true},  {"_MATERIALS", "Materials", 3, 0.0, true},
      {"_EXPENSES", "Expenses", 3, 0.0, true},
  };
  for (int r = 0; r < kDefaultCostResourceCount; ++r) {
    const CResource& resource = *plan->GetResource(r);
    const Row& row = rows[static_cast<std::size_t>(r)];
    EXPECT_EQ(resource.ID, row.id);
    EXPECT_EQ(resource.Description, row.description);
    EXPECT_EQ(resource.DefaultLoading, row.loading) << row.id;
    // This is the resource's own cost, 0 for all but "_COST". The unit cost further down is still
    // 1.0, from 1.0 of "_COST" at a cost of 1.0.
    EXPECT_EQ(resource.Cost, row.cost) << row.id;
    EXPECT_EQ(resource.Calendar, -1) << row.id;
    EXPECT_EQ(resource.WorkCalendar, -1) << row.id;
    EXPECT_EQ(resource.IsSystemType, row.systemType) << row.id;
    EXPECT_FALSE(resource.IsSystemAssignable) << row.id;
    EXPECT_TRUE(resource.IsSystemResource) << row.id;
    // In a new plan each held index equals its enum value, as nothing has been inserted or deleted
    // yet.
    EXPECT_EQ(plan->GetDefaultCostResource(static_cast<DefaultCostResource>(r)), r);
    // "_COST" is the end of the roll-up, so it has no sub-resources itself.
    if (r == kCostResource) {
      EXPECT_TRUE(resource.SubResources.empty());
    } else {
      ASSERT_EQ(resource.SubResources.size(), 1u) << row.id;
      // Index 0 is "_COST", the first row.
      EXPECT_EQ(resource.SubResources[0].Resource, 0) << row.id;
      EXPECT_EQ(resource.SubResources[0].Amount, 1.0) << row.id;
      EXPECT_EQ(resource.SubResources[0].Code, -1) << row.id;
      // Their cost rolls up from "_COST".
      EXPECT_EQ(resource.UnitCost, 1.0) << row.id;
    }
  }
  EXPECT_EQ(plan->GetPlanResources().GetCostResource(), 0);
}

}  // namespace

}  // namespace quel

// The profiles of levelled resources: which resources have one, the supply
// in every period as the window grows, and emptying between runs.
#include "scheduling/levelling/levelling_profiles.h"

#include <gtest/gtest.h>

#include "model/records/plan_records.h"
#include "model/resources/resource_supply.h"

namespace quel {

namespace {

// Each test appends resources to a PlanRecords and calls Reset with the records and an axis
// length. The tests that index Supply, Used or Demand by period call Ensure first, since Reset may
// leave the window short of the period wanted. Those arrays are reached by profile number, which
// differs from the resource number.
TEST(LevellingProfilesTest, OnlyLevelledFiniteResourcesHaveProfiles) {
  PlanRecords records;
  CResource infinite;
  infinite.Level = true;
  CResource notLevelled;
  notLevelled.SupplyType = kSupplyConstant;
  notLevelled.SupplyAmount = 2.0;
  // Copied before Level is set, so the two resources differ in that flag alone.
  CResource constant = notLevelled;
  constant.Level = true;
  CResource profiled;
  profiled.Level = true;
  AddResourceSupplyPoint(profiled, 3.0, 100);
  for (const CResource& r : {infinite, notLevelled, constant, profiled}) records.AppendResource(r);

  LevellingProfiles profiles;
  profiles.Reset(records, 73000);
  ASSERT_EQ(profiles.Count(), 2);
  EXPECT_EQ(profiles.ProfileOf(0), -1);
  EXPECT_EQ(profiles.ProfileOf(1), -1);
  // Profiles are numbered in record order over qualifying resources only, so resources 2 and 3 get
  // 0 and 1.
  EXPECT_EQ(profiles.ProfileOf(2), 0);
  EXPECT_EQ(profiles.ProfileOf(3), 1);
  EXPECT_EQ(profiles.ProfileOf(-1), -1);
  EXPECT_EQ(profiles.ProfileOf(4), -1);
  EXPECT_EQ(profiles.ResourceOf(1), 3);
}

TEST(LevellingProfilesTest, SupplyFollowsThePointsAsTheWindowGrows) {
  PlanRecords records;
  CResource resource;
  resource.Level = true;
  AddResourceSupplyPoint(resource, 2.0, 50);
  AddResourceSupplyPoint(resource, 5.0, 700);
  AddResourceSupplyPoint(resource, 1.0, 3000);
  records.AppendResource(resource);
  LevellingProfiles profiles;
  const int axis = 5000;
  profiles.Reset(records, axis);
  // Shows that the Ensure below really has to grow the window.
  EXPECT_LT(profiles.WindowEnd(), axis);
  profiles.Ensure(axis + 10);
  // Asking for 5010 stops at 5001; the end is exclusive, so period 5000 can still be read.
  ASSERT_EQ(profiles.WindowEnd(), axis + 1);
  for (int period = 0; period <= axis; ++period)
    ASSERT_EQ(profiles.Supply(0)[period], GetResourceSupply(resource, period)) << period;
}

TEST(LevellingProfilesTest, ResetEmptiesAndDemandCopiesUsed) {
  PlanRecords records;
  CResource resource;
  resource.Level = true;
  resource.SupplyType = kSupplyConstant;
  resource.SupplyAmount = 4.0;
  records.AppendResource(resource);
  LevellingProfiles profiles;
  profiles.Reset(records, 2000);
  profiles.Ensure(1500);
  profiles.Used(0)[1200] = 3.0;
  // Used holds 0 in period 10, so the 7 must vanish: the copy overwrites and does not add.
  profiles.Demand(0)[10] = 7.0;
  profiles.CopyUsedToDemand();
  EXPECT_EQ(profiles.Demand(0)[1200], 3.0);
  EXPECT_EQ(profiles.Demand(0)[10], 0.0);
  // The 3.0 put in Used must not survive this, while the supply of 4.0 must be filled in again.
  profiles.Reset(records, 2000);
  profiles.Ensure(1500);
  EXPECT_EQ(profiles.Used(0)[1200], 0.0);
  EXPECT_EQ(profiles.Supply(0)[1200], 4.0);
}

}  // namespace

}  // namespace quel

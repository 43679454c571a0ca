#include "model/resources/sub_resource_profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

namespace {

constexpr int kAxis = 1000;

// A crew of labour and plant: two sub-resource entries on the crew.
struct CrewPlan {
  PlanRecords records;
  SubResourceProfiles profiles;
  int labour = 0, plant = 1, crew = 2;

  CrewPlan() {
    for (const char* id : {"LAB", "PLANT", "CREW"}) {
      CResource resource;
      resource.ID = id;
      records.AppendResource(resource);
    }
    Crew().SubResources = {CSubResourceEntry{labour, 0, 2.0, kSubResourceConstant, 0},
                           CSubResourceEntry{plant, 0, 0.5, kSubResourceConstant, 0}};
    const std::vector<int> starts = {0, 100, 200};
    profiles.SetPeriodStarts(starts, kAxis);
  }
  CResource& Crew() { return *records.GetResource(crew); }
  CSubResourceEntry& Entry(int i) { return Crew().SubResources[static_cast<std::size_t>(i)]; }
};

TEST(SubResourceProfiles, FindsThePeriodOfADate) {
  CrewPlan plan;
  struct Case {
    int date;
    int period;
  };
  // Dates before the first period belong to the first, not the last.
  for (const Case c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{150, 1}, Case{250, 2}, Case{999, 2}, Case{-5, 0}})
    EXPECT_EQ(plan.profiles.FindProfilePeriod(c.date), c.period) << c.date;
  EXPECT_EQ(SubResourceProfiles().FindProfilePeriod(5), 0);
}

TEST(SubResourceProfiles, RemovingARowRenumbersTheLaterOnesAndKeepsTheirValues) {
  CrewPlan plan;
  plan.profiles.AddSubResourceProfile(plan.Entry(0));
  plan.profiles.AddSubResourceProfile(plan.Entry(1));
  EXPECT_EQ(plan.Entry(0).Code, -2);
  EXPECT_EQ(plan.Entry(1).Code, -3);
  // A new row starts at the constant amount in every period.
  EXPECT_EQ(plan.profiles.GetSubResourceAmount(plan.Entry(1), 2), 0.5);
  ASSERT_TRUE(plan.profiles.SetSubResourceProfileValue(plan.Entry(1), 1, 7.0));
  // Profiling an entry twice adds no row.
  plan.profiles.AddSubResourceProfile(plan.Entry(1));
  EXPECT_EQ(plan.profiles.GetRowCount(), 2);

  plan.profiles.RemoveSubResourceProfile(plan.records, plan.Entry(0));
  EXPECT_EQ(plan.Entry(0).Code, kSubResourceConstant);
  EXPECT_EQ(plan.Entry(1).Code, -2);
  EXPECT_EQ(plan.profiles.GetRowCount(), 1);
  EXPECT_EQ(plan.profiles.GetSubResourceAmount(plan.Entry(1), 0), 0.5);
  EXPECT_EQ(plan.profiles.GetSubResourceAmount(plan.Entry(1), 1), 7.0);
  EXPECT_TRUE(plan.profiles.IsInUse(plan.records.GetResourceCount()));

  EXPECT_TRUE(plan.profiles.ClearAllSubResourceProfiles(plan.records));
  EXPECT_EQ(plan.Entry(1).Code, kSubResourceConstant);
  EXPECT_FALSE(plan.profiles.IsInUse(plan.records.GetResourceCount()));
  EXPECT_FALSE(plan.profiles.ClearAllSubResourceProfiles(plan.records));
}

TEST(SubResourceProfiles, TextFormRoundTrips) {
  CrewPlan plan;
  plan.profiles.AddSubResourceProfile(plan.Entry(1));
  plan.profiles.AddSubResourceProfile(plan.Entry(0));
  plan.profiles.SetSubResourceProfileValue(plan.Entry(0), 2, 3.25);
  const std::string text = plan.profiles.ProfilesToText(plan.records);
  EXPECT_EQ(text, "2|3|2|0|3|2|1|2|0|100|200|0.500000|0.500000|0.500000|2.000000|2.000000|3.250000");

  CrewPlan copy;
  ASSERT_TRUE(copy.profiles.ProfilesFromText(text, 0, copy.records, kAxis));
  EXPECT_EQ(copy.Entry(0).Code, -3);
  EXPECT_EQ(copy.Entry(1).Code, -2);
  EXPECT_EQ(std::vector<int>(copy.profiles.GetDates().begin(), copy.profiles.GetDates().end()),
            (std::vector<int>{0, 100, 200, kAxis}));
  EXPECT_EQ(copy.profiles.GetSubResourceAmount(copy.Entry(0), 2), 3.25);
  EXPECT_EQ(copy.profiles.ProfilesToText(copy.records), text);
}

TEST(SubResourceProfiles, TextsThatDoNotFitThePlanAreRefusedWhole) {
  const std::vector<std::string> refused = {
      "1|3|2|5|2|0|100|200|1|1|1",        // entry index beyond the crew's list
      "1|3|9|0|2|0|100|200|1|1|1",        // resource index beyond the table
      "1|3|2|0|3|0|100|200|1|1|1",        // code naming a row the table does not have
      "1|3|2|0|2|0|100|200|1|1",          // a value missing
      "1|3|2|0|2|0|100|200|1|1|1|1",      // one value too many
      "1|3|2|0|2|0|200|100|1|1|1",        // dates out of order
      "1|3|2|0|2|0|100|2000|1|1|1",       // a date beyond the axis
      "1|3|2|0|2|0|100|200|1|x|1",        // a value that is no number
      "2|1|2|0|2|2|0|2|0|1|1",            // one row for two entries
      "3|1|2|0|2|2|1|3|2|0|4|0|1|1|1",    // more rows than entries
      "-1|1|0",
  };
  for (const std::string& text : refused) {
    CrewPlan plan;
    plan.Entry(1).Code = -2;  // as the stored resources said
    EXPECT_FALSE(plan.profiles.ProfilesFromText(text, 0, plan.records, kAxis)) << text;
    EXPECT_EQ(plan.profiles.GetRowCount(), 0) << text;
    EXPECT_EQ(plan.profiles.GetPeriodCount(), 0) << text;
    EXPECT_EQ(plan.Entry(0).Code, kSubResourceConstant) << text;
    EXPECT_EQ(plan.Entry(1).Code, kSubResourceConstant) << text;
  }
  // A resource base places the indexes after the resources before them.
  CrewPlan plan;
  EXPECT_TRUE(plan.profiles.ProfilesFromText("1|1|1|1|2|0|4", 1, plan.records, kAxis));
  EXPECT_EQ(plan.Entry(1).Code, -2);
  EXPECT_TRUE(plan.profiles.ProfilesFromText("", 0, plan.records, kAxis));
  EXPECT_EQ(plan.Entry(1).Code, kSubResourceConstant);
}

TEST(SubResourceProfiles, DatesFollowAMappingAndPeriodsCanBeReplaced) {
  CrewPlan plan;
  plan.profiles.AddSubResourceProfile(plan.Entry(0));
  plan.profiles.SetSubResourceProfileValue(plan.Entry(0), 2, 9.0);
  plan.profiles.ConvertDates([](int date) { return date * 24; }, kAxis * 24);
  EXPECT_EQ(std::vector<int>(plan.profiles.GetDates().begin(), plan.profiles.GetDates().end()),
            (std::vector<int>{0, 2400, 4800, kAxis * 24}));
  const std::vector<int> starts = {0, 2400, 4800, 7200};
  plan.profiles.SetPeriodStarts(starts, kAxis * 24);
  EXPECT_EQ(plan.profiles.GetPeriodCount(), 4);
  EXPECT_EQ(plan.profiles.GetSubResourceAmount(plan.Entry(0), 3), 9.0);
  EXPECT_EQ(plan.profiles.GetSubResourceAmount(plan.Entry(0), 0), 2.0);
}

}  // namespace

}  // namespace quel

// The sub-resource profile table in the native plan file: written as its
// text with the settings, taken once the resources are read; a text that
// does not fit the plan is reported and leaves the plan without profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/files/native/native_plan_loader.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/document/files/plan_load_test_support.h"

namespace quel {

namespace {

class PlanProfileTable : public ::testing::Test {
 protected:
  PlanProfileTable() {
    PopulatePlan(source, 6);
    CBrenmoDoc& doc = source.Doc();
    crew = doc.FindResourceById("CREW");
    const std::vector<int> starts = {0, 500, 900};
    doc.GetProfiles().SetPeriodStarts(starts, doc.GetTimeAxisLength());
    doc.AddSubResourceProfile(Entry(doc));
    doc.SetSubResourceProfileValue(Entry(doc), 1, 4.5);
  }
  CSubResourceEntry& Entry(CBrenmoDoc& doc) { return doc.GetResource(crew)->SubResources[0]; }

  DocumentTestContext context;
  PlanFileHarness source{context};
  RecordingLoadHost host;
  int crew = -1;
};

TEST_F(PlanProfileTable, ProfilesReopenAsTheyWereSaved) {
  const std::string bytes = StorePlanBytes(source);
  EXPECT_TRUE(source.Values().profileTableText.empty());
  const LoadedPlan loaded = LoadPlanBytes(context, bytes, host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  CBrenmoDoc& read = loaded.plan->Doc();
  EXPECT_EQ(Entry(read).Code, -2);
  const SubResourceProfiles& profiles = read.GetProfiles();
  EXPECT_EQ(std::vector<int>(profiles.GetDates().begin(), profiles.GetDates().end()),
            (std::vector<int>{0, 500, 900, read.GetTimeAxisLength()}));
  EXPECT_EQ(read.GetSubResourceAmount(Entry(read), 0), 2.0);
  EXPECT_EQ(read.GetSubResourceAmount(Entry(read), 1), 4.5);
  EXPECT_TRUE(loaded.plan->Values().profileTableText.empty());
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_EQ(StorePlanBytes(*loaded.plan), bytes);
}

TEST_F(PlanProfileTable, ATextThatDoesNotFitThePlanIsReportedAndDropped) {
  // Written as given: entry 3 of the crew does not exist.
  PlanFileParts& parts = source.Parts();
  parts.profiles = nullptr;
  source.Values().profileTableText = "1|3|" + std::to_string(crew) + "|3|2|0|500|900|2|4.5|4.5";
  const LoadedPlan loaded = LoadPlanBytes(context, StorePlanBytes(source), host);
  ASSERT_TRUE(loaded.result.loaded) << loaded.result.failure;
  CBrenmoDoc& read = loaded.plan->Doc();
  EXPECT_EQ(read.GetProfiles().GetRowCount(), 0);
  EXPECT_EQ(read.GetProfiles().GetPeriodCount(), 0);
  // The stored entry named row 0; it is constant now, with its amount.
  EXPECT_EQ(Entry(read).Code, kSubResourceConstant);
  EXPECT_EQ(Entry(read).Amount, 2.0);
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "Check failed whilst loading in file plan file, line 24");
}

}  // namespace

}  // namespace quel

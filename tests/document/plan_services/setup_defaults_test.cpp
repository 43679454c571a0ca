// A new plan's setup texts from the profile and its resources from the
// resource list file in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// Checks what a plan takes from outside itself: setup texts from the profile and resources from a
// CSV file. The profile is written before the document is made, because the lists are already
// filled when MakeDocument returns; keys left out give defaults. The resource tests write a file
// into a temporary program folder, call LoadDefaultResources and look the results up by ID. A
// seven-field line describes a resource, while a three-field line makes one resource part of
// another.
TEST(SetupDefaults, ProfileValuesOrDefaultsFillBothLists) {
  DocumentTestContext test;
  test.GetProfile().WriteProfileInt("ResourceSetup", "NumCols", 6);
  test.GetProfile().WriteProfileString("Footer", "Client", "Owner");
  auto plan = test.MakeDocument();
  const PlanFileValues& values = plan->GetFileCompanion().values;
  ASSERT_EQ(values.reportTexts.size(), 30U);
  ASSERT_EQ(values.footerTexts.size(), 25U);
  EXPECT_EQ(values.reportTexts[1], "6");
  EXPECT_EQ(values.reportTexts[2], "ZLC");
  EXPECT_EQ(values.reportTexts[22], "Spd");
  EXPECT_EQ(values.reportTexts[26], "80");
  EXPECT_EQ(values.reportTexts[29], "");
  EXPECT_EQ(values.footerTexts[7], "Owner");
  EXPECT_EQ(values.footerTexts[9], "Project Info");
  EXPECT_EQ(values.footerTexts[24], "18");
}

// The plan is made before the constructor body sets the program folder, so the file is read only
// when a test calls LoadDefaultResources.
class ResourceListFile : public ::testing::Test {
 protected:
  ResourceListFile() { test.Context().m_strProgramFolder = folder.path(); }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the plan reads it.
  void Write(const std::string& text) { std::ofstream(folder.path() / "Quel7res.csv") << text; }
  // Resources other than the plan's system resources.
  int CountOwnResources() {
    int count = 0;
    for (int r = 0; r < plan->GetRecords().GetResourceCount(); ++r) {
      if (!plan->GetResource(r)->IsSystemResource) ++count;
    }
    return count;
  }
  // An unknown ID records a failure and yields an empty resource, so the test can go on without
  // following a null pointer. The reference points into the plan and should not be kept across a
  // reload.
  const CResource& Find(const std::string& id) {
    static const CResource missing;
    const int index = plan->FindResourceById(id);
    const CResource* found = index >= 0 ? plan->GetResource(index) : nullptr;
    if (found == nullptr) {
      ADD_FAILURE() << "no resource " << id;
      return missing;
    }
    return *found;
  }

  TempDir folder;
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(ResourceListFile, ResourceLinesMakeResources) {
  // Covers both line endings, a quoted comma and an empty loading. The fields are ID, description,
  // calendar, loading, cost, supply and levelling.
  Write("A1,Labour,Standard,N,25,i,y\r\nB1,Plant,No such calendar,,10,0,n\nC1,\"Crew, night\",7 Day,back,1.5,4,y\n");
  EXPECT_EQ(plan->LoadDefaultResources(), 0);
  ASSERT_EQ(CountOwnResources(), 3);
  const CResource& a1 = Find("A1");
  EXPECT_EQ(a1.Description, "Labour");
  EXPECT_EQ(a1.DefaultLoading, kLoadingNormal);
  EXPECT_DOUBLE_EQ(a1.Cost, 25.0);
  EXPECT_EQ(a1.SupplyType, kSupplyInfinite);
  EXPECT_TRUE(a1.Level);
  EXPECT_EQ(a1.Calendar, plan->FindCalendar("Standard"));
  const CResource& b1 = Find("B1");
  EXPECT_EQ(b1.DefaultLoading, kLoadingSpread) << "an empty loading";
  // A number in the supply field means a constant supply of that amount, even when it is 0; only
  // "i" gave an infinite one.
  EXPECT_EQ(b1.SupplyType, kSupplyConstant);
  EXPECT_DOUBLE_EQ(b1.SupplyAmount, 0.0);
  EXPECT_FALSE(b1.Level);
  EXPECT_EQ(b1.Calendar, 1) << "an unknown calendar takes the second calendar";
  const CResource& c1 = Find("C1");
  EXPECT_EQ(c1.Description, "Crew, night");
  EXPECT_EQ(c1.DefaultLoading, kLoadingBack);
  EXPECT_EQ(c1.Calendar, plan->FindCalendar("7 Day"));
  EXPECT_DOUBLE_EQ(c1.SupplyAmount, 4.0);
}

TEST_F(ResourceListFile, SubResourceLinesJoinExistingResourcesWithoutCycles) {
  // Only the first of the four links holds. B1 to A1 would close a loop, A1 to A1 is a loop by
  // itself, and Z9 does not exist.
  Write("A1,Labour,Standard,N,25,i,y\nB1,Plant,Standard,s,10,i,n\nA1,B1,2\nB1,A1,3\nA1,A1,1\nA1,Z9,1\n");
  plan->LoadDefaultResources();
  const CResource& a1 = Find("A1");
  ASSERT_EQ(a1.SubResourceCount(), 1);
  EXPECT_EQ(a1.SubResources[0].Resource, plan->FindResourceById("B1"));
  EXPECT_DOUBLE_EQ(a1.SubResources[0].Amount, 2.0);
  EXPECT_EQ(a1.SubResources[0].Code, kSubResourceConstant);
  EXPECT_EQ(Find("B1").SubResourceCount(), 0) << "a cycle changes nothing";
}

TEST_F(ResourceListFile, NoFileLeavesTheResourcesAndAFileWithoutResourcesEmptiesThem) {
  ASSERT_TRUE(plan->AddResource("OWN", "Own", kLoadingNormal, 1.0, 0, false, false, false));
  // No file has been written yet, so the load has to leave the count alone, including the added
  // resource.
  const int before = plan->GetRecords().GetResourceCount();
  plan->LoadDefaultResources();
  EXPECT_EQ(plan->GetRecords().GetResourceCount(), before);

  // Neither line has enough fields for a resource, yet the file exists, so the old list is cleared
  // and OWN goes with it.
  Write("one,two\nthree\n");
  plan->LoadDefaultResources();
  EXPECT_EQ(CountOwnResources(), 0);
  EXPECT_GE(plan->FindResourceById("_COST"), 0) << "system resources stay";
}

TEST_F(ResourceListFile, APlanWithoutASecondCalendarGivesNoCalendar) {
  // Made without the contents of a new plan, so there is no calendar named Standard and none at
  // index 1 to fall back on; both calendar fields end at -1.
  auto bare = test.MakeDocument();
  bare->AddResourceFromCsvLine("R1,Rig,Standard,f,1,i,n");
  ASSERT_EQ(bare->GetRecords().GetResourceCount(), 1);
  EXPECT_EQ(bare->GetResource(0)->Calendar, -1);
  EXPECT_EQ(bare->GetResource(0)->WorkCalendar, -1);
  EXPECT_EQ(bare->GetResource(0)->DefaultLoading, kLoadingFront);
}

}  // namespace

}  // namespace quel

/*
 * Checks the values a run leaves in the profile for the next one. BeginRunRecord returns the
 * stored Shutdown value and sets it to 1, and WriteCleanShutdown sets it back to 0. A run that
 * ends without that call therefore leaves a value other than 0 for the next start to find.
 */
#include "app/shell/run_profile_values.h"

#include <gtest/gtest.h>

#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class RunProfileValuesTest : public ::testing::Test {
 protected:
  // Declared before profile, so the configuration folder is already redirected when the profile is
  // built.
  ScopedConfigHome home;
  Profile profile{std::string(kDefaultProfileCompany), "quellarion8x"};
};

TEST_F(RunProfileValuesTest, AStartWritesVersionProgramFolderAndMarker) {
  WriteStartValues(profile, "8.7.0012", "/opt/quellarion8");
  WriteRunningMarker(profile, 4242);
  EXPECT_EQ(profile.GetProfileString("", "Version"), "8.7.0012");
  EXPECT_EQ(profile.GetProfileString("Network", "Exe_Path"), "/opt/quellarion8");
  EXPECT_EQ(profile.GetProfileString("hwnd", "main"), "4242");
}

TEST_F(RunProfileValuesTest, ShutdownOkIsReadThenSetToOneUntilACleanEnd) {
  // A profile without the value reads as 0, so a first start looks like one after a clean end.
  EXPECT_EQ(BeginRunRecord(profile), 0);
  EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 1);
  profile.WriteProfileInt("Shutdown", "OK", 2);  // autosave left two copies
  EXPECT_EQ(BeginRunRecord(profile), 2);
  WriteCleanShutdown(profile);
  EXPECT_EQ(BeginRunRecord(profile), 0);
}

TEST_F(RunProfileValuesTest, ACleanEndDeletesAutosaveRecordsOneToTenOnly) {
  // The list takes in both ends of the range 1 to 10 and the two records just past it.
  for (int record : {1, 2, 3, 10, 11, 12})
    profile.WriteProfileString("AutoSavedPlan" + std::to_string(record), "OrigPath", "p");
  WriteRunningMarker(profile, 77);
  WriteCleanShutdown(profile);
  for (int record : {1, 2, 3, 10})
    EXPECT_FALSE(profile.SectionExists("AutoSavedPlan" + std::to_string(record))) << record;
  EXPECT_TRUE(profile.SectionExists("AutoSavedPlan11"));
  EXPECT_TRUE(profile.SectionExists("AutoSavedPlan12"));
  EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 0);
  EXPECT_EQ(profile.GetProfileString("hwnd", "main"), "0");
}

TEST_F(RunProfileValuesTest, TheEnterpriseDirectValueGoesAtStart) {
  profile.WriteProfileInt("Varendel", "Direct", 1);
  profile.WriteProfileString("Varendel", "LastProj", "x");
  DeleteEnterpriseDirect(profile);
  // The default of -1 shows that the value is gone and not merely 0. Its neighbour in the same
  // section must stay.
  EXPECT_EQ(profile.GetProfileInt("Varendel", "Direct", -1), -1);
  EXPECT_EQ(profile.GetProfileString("Varendel", "LastProj"), "x");
}

TEST_F(RunProfileValuesTest, TheTitleShowsWhileSupportLoggingRuns) {
  EXPECT_EQ(MainFrameTitle("Varendel Risk Analysis", profile), "Varendel Risk Analysis");
  profile.WriteProfileInt("BlackBox", "Running", 1);
  EXPECT_EQ(MainFrameTitle("Varendel Risk Analysis", profile), "Varendel Risk Analysis <<<Support logging on>>>");
  // A stored 0 counts like a missing value, so the title loses its addition again.
  profile.WriteProfileInt("BlackBox", "Running", 0);
  EXPECT_EQ(MainFrameTitle("Varendel Risk Analysis", profile), "Varendel Risk Analysis");
}

}  // namespace
}  // namespace quel

/*
 * Checks how a list of arguments fills the fields of CCommandLineInfoQuel, and how a
 * comma-separated id list becomes a filter condition with its quotes doubled.
 */
#include "app/shell/command_line_info.h"

#include <gtest/gtest.h>

namespace quel {
namespace {

TEST(ParseCommandLine, SwitchesTakeTheNextPlainArgumentsInTheirOrder) {
  const CCommandLineInfoQuel info =
      ParseCommandLine({"-vantryproj", "12,13", "-user", "ann", "-password", "s3cret", "-vantrydb", "PROD"});
  EXPECT_EQ(info.vantryProjects, "12,13");
  EXPECT_EQ(info.vantryUser, "ann");
  EXPECT_EQ(info.vantryPassword, "s3cret");
  EXPECT_EQ(info.vantryDatabase, "PROD");
  EXPECT_EQ(info.FileToOpen(), "");

  // Both switches come before both values here. Waiting switches are served in the order given, so
  // Bridge goes to /mallorproj and /data/m to /mallordir.
  const CCommandLineInfoQuel mallor = ParseCommandLine({"/mallorproj", "/mallordir", "Bridge", "/data/m"});
  EXPECT_EQ(mallor.mallorProject, "Bridge");
  EXPECT_EQ(mallor.mallorFolder, "/data/m");
  EXPECT_FALSE(mallor.openFile);
}

TEST(ParseCommandLine, SwitchNamesKeepTheirCaseAndALastSwitchWaits) {
  // The capitals match no switch, so nothing waits for the next argument and it becomes the file
  // to open.
  const CCommandLineInfoQuel capitals = ParseCommandLine({"-MALLORPROJ", "a.plan"});
  EXPECT_EQ(capitals.mallorProject, "");
  EXPECT_EQ(capitals.FileToOpen(), "a.plan");

  // A switch with nothing after it leaves the kAwaitingValue marker in its field, not an empty
  // text.
  const CCommandLineInfoQuel waiting = ParseCommandLine({"-vantryproj"});
  EXPECT_EQ(waiting.vantryProjects, kAwaitingValue);
  EXPECT_EQ(waiting.FileToOpen(), "");
}

TEST(ParseCommandLine, AbsolutePathsAreFilesNotSwitches) {
  EXPECT_EQ(ParseCommandLine({"/home/ann/plans/a.plan"}).FileToOpen(), "/home/ann/plans/a.plan");
  const CCommandLineInfoQuel automation = ParseCommandLine({"/Automation"});
  EXPECT_TRUE(automation.framework.runAutomated);
  EXPECT_EQ(automation.FileToOpen(), "");
}

TEST(BuildVantryProjectFilter, JoinsOneQuotedConditionPerIdWithOr) {
  EXPECT_EQ(BuildVantryProjectFilter("1,a'b"), "ObjectId = '1' OR ObjectId = 'a''b'");
  EXPECT_EQ(BuildVantryProjectFilter("7"), "ObjectId = '7'");
}

}  // namespace
}  // namespace quel

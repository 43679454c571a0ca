/*
 * Imports an MPX plan and compares the titles of its windows with the workspace files placed
 * beforehand, which must exist before the import runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/exchange/framework/imported_plan_windows.h"
#include "tests/exchange/mpx/mpx_test_support.h"

namespace quel {
namespace {

TEST(MpxImportWorkspace, TheImportedPlanIsLaidOutFromTheMpxWorkspace) {
  MpxImportRun run;
  ImportedPlanWindows windows(run.Test());
  ASSERT_TRUE(windows.Write(windows.OthersFolder() / "MPX.wkspc", "Installed MPX"));
  // Both folders hold a match, and the user's own wins although its extension is written in
  // another case.
  ASSERT_TRUE(windows.Write(windows.UserFolder() / "MPX.WkSpc", "My MPX"));
  ASSERT_EQ(run.Import(kMpxData / "day_comma_numeric.mpx"), 1);
  EXPECT_EQ(ImportedPlanWindows::TitlesOf(run.Plan()), (std::vector<std::string>{"My MPX", "Default Gantt 2"}));
}

TEST(MpxImportWorkspace, ADamagedWorkspaceLeavesTheDefaultLayoutAndTheImportGoesOn) {
  MpxImportRun run;
  ImportedPlanWindows windows(run.Test());
  std::ofstream(windows.UserFolder() / "MPX.wkspc") << "not a workspace";
  ASSERT_EQ(run.Import(kMpxData / "day_comma_numeric.mpx"), 1);
  // The second window keeps its default title in both tests; the workspace changes the first.
  EXPECT_EQ(ImportedPlanWindows::TitlesOf(run.Plan()), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  EXPECT_GT(run.Plan().GetTaskCount(), 0);
}

}  // namespace
}  // namespace quel

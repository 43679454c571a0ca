/*
 * Imports a one-project XER file and checks which workspace file lays out the new plan's windows:
 * the one named in the profile if it can be read, else the program's own in the others folder.
 * Every workspace is written with a telling title, so the title of the first window shows which
 * one was used. Workspace files and the profile entry must be in place before Import() runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/framework/import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/framework/imported_plan_windows.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kWorkspaceData = SourceTreePath("tests/data/xer");

class XerImportWorkspaceTest : public ::testing::Test {
 protected:
  XerImportWorkspaceTest() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    // The prompt is installed before any import, so questions go to the scripted one.
    test_.Context().SetPrompt(prompt_);
    RegisterXerReader(test_.Readers(), XerReaderOptions());
  }
  // The count check only records a failure; at(0) then throws if no plan was opened, so a failed
  // import cannot pass as an empty title.
  std::string FirstTitle() {
    EXPECT_EQ(test_.Host().plans.size(), 1U);
    const std::vector<std::string> titles = ImportedPlanWindows::TitlesOf(*test_.Host().plans.at(0));
    return titles.empty() ? std::string() : titles.front();
  }
  int Import() {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    return run.Import(kWorkspaceData / "one_project_cp1252.xer", false, options);
  }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  // Built from the test context, so it has to be declared after it.
  ImportedPlanWindows windows_{test_};
};

TEST_F(XerImportWorkspaceTest, TheWorkspaceTheUserChoseIsThePlansLayout) {
  // Both workspaces exist here, so the title proves precedence and not just that the chosen file
  // can be read.
  const std::filesystem::path chosen = test_.Files() / "chosen" / "Site.wkspc";
  ASSERT_TRUE(windows_.Write(chosen, "Chosen"));
  ASSERT_TRUE(windows_.Write(windows_.OthersFolder() / "Varendel.wkspc", "Varendel"));
  test_.GetProfile().WriteProfileString(kXerSection, kXerWorkspaceKey, chosen.string());
  ASSERT_EQ(Import(), 1);
  EXPECT_EQ(FirstTitle(), "Chosen");
}

TEST_F(XerImportWorkspaceTest, WithoutAReadableChoiceTheProgramsWorkspaceIsUsed) {
  ASSERT_TRUE(windows_.Write(windows_.OthersFolder() / "Varendel.wkspc", "Varendel"));
  // This file is never written: a profile entry that leads nowhere must neither fail the import
  // nor leave the plan without a layout.
  test_.GetProfile().WriteProfileString(kXerSection, kXerWorkspaceKey, (test_.Files() / "gone.wkspc").string());
  ASSERT_EQ(Import(), 1);
  EXPECT_EQ(FirstTitle(), "Varendel");
}

}  // namespace
}  // namespace quel

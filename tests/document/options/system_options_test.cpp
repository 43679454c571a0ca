// System Options without a window: the range and folder checks of OK, the
// folders stored without trailing separators, the current folders following
// only a changed folder, and every option saved to the profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/options/system_options.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Checks the System Options rules by running COptionsDlg without a window. Each test changes the
// dialog's Edit() copy and calls Ok, which in one step checks the values, updates the
// application's options and saves them to the profile. A refusal stops before both and names the
// field to return to. The fixture gives the context known folders, so a test can tell a current
// folder that moved from one that was left alone.
class SystemOptionsTest : public ::testing::Test {
 protected:
  SystemOptionsTest() {
    test.Context().SetPrompt(prompt);
    // A reference to the context's own options, so these folders are in place before a dialog
    // reads them.
    ApplicationOptions& o = test.Context().options;
    o.planPath = "/home/u/Plans";
    o.otherPath = "/home/u/Others";
    o.globalOthersPath = "/srv/Others";
    // A folder below the plans folder, so resetting it to the plans folder by mistake would show.
    o.currentPlanFolder = "/home/u/Plans/Bridge";
    o.currentOthersFolder = "/home/u/Others";
  }
  const ApplicationOptions& Options() { return test.Context().options; }
  // Gives -1 when no time was ever saved, a value that OK would not accept.
  int SavedMinutes() { return test.GetProfile().GetProfileInt("Options", "AutoSaveTime", -1); }

  // Stands before the context so that the profile is made inside the test's own configuration and
  // cleared away after it.
  ScopedConfigHome config;
  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
};

TEST_F(SystemOptionsTest, MinutesOutOfRangeAreRefusedAndNothingIsSaved) {
  // The nearest values outside 1 to 3000, one on each side.
  for (const int minutes : {0, 3001}) {
    COptionsDlg dialog(test.Context());
    dialog.Edit().autoSaveTime = minutes;
    // A second, valid change. It must be held back too, which shows that a refusal stores nothing
    // and not merely that the bad field is skipped.
    dialog.Edit().promptNewTask = false;
    const SystemOptionsVerdict verdict = dialog.Ok();
    EXPECT_FALSE(verdict.accepted) << minutes;
    EXPECT_EQ(verdict.focus, SystemOptionsField::AutoSaveTime);
    EXPECT_EQ(prompt->Messages().back().text, "Please enter an integer between 1 and 3000.");
  }
  EXPECT_TRUE(Options().promptNewTask);
  EXPECT_EQ(SavedMinutes(), -1);
  // A new dialog has a valid save time again, so the undo size is what gets refused.
  COptionsDlg undo(test.Context());
  undo.Edit().undoBufferSize = 0;
  EXPECT_EQ(undo.Ok().focus, SystemOptionsField::UndoBufferSize);
}

TEST_F(SystemOptionsTest, OthersFoldersDifferingOnlyInCaseAreRefused) {
  COptionsDlg dialog(test.Context());
  // The folder matches the local /home/u/Others apart from case. The comparison ignores case even
  // though the two could be different folders on Linux.
  dialog.Edit().globalOthersPath = "/HOME/U/others";
  const SystemOptionsVerdict verdict = dialog.Ok();
  EXPECT_FALSE(verdict.accepted);
  // The focus goes to the local folder's box, although it was the global one that changed.
  EXPECT_EQ(verdict.focus, SystemOptionsField::OtherPath);
  EXPECT_EQ(prompt->Messages().back().text,
            "The global and local paths you have entered for 'Others' can not be the same.");
  EXPECT_EQ(Options().globalOthersPath, "/srv/Others");
}

TEST_F(SystemOptionsTest, AChangedFolderIsStoredWithoutTrailingSeparatorsAndBecomesCurrent) {
  COptionsDlg dialog(test.Context());
  dialog.Edit().planPath = "/data/Plans/";
  // Two separators at the end, so removing just one would not be enough.
  dialog.Edit().autoSavePath = "/data/Backups//";
  dialog.Edit().autoSaveTime = 25;
  const SystemOptionsVerdict verdict = dialog.Ok();
  ASSERT_TRUE(verdict.accepted);
  EXPECT_TRUE(verdict.saved);
  EXPECT_EQ(Options().planPath, "/data/Plans");
  // The current folder leaves /home/u/Plans/Bridge for the new plans folder, in its trimmed form.
  EXPECT_EQ(Options().currentPlanFolder, "/data/Plans");
  EXPECT_EQ(Options().autoSavePath, "/data/Backups");
  // The Others folder was left as it was: its current folder stays.
  EXPECT_EQ(Options().currentOthersFolder, "/home/u/Others");
  EXPECT_EQ(SavedMinutes(), 25);
  // The profile gets the same trimmed text as the running options.
  EXPECT_EQ(test.GetProfile().GetProfileString("Options", "PlanPath", ""), "/data/Plans");
}

TEST_F(SystemOptionsTest, AnUnchangedPlansFolderLeavesTheCurrentFolderAlone) {
  COptionsDlg dialog(test.Context());
  // Only the Others folder changes, so its current folder follows while the plans side keeps its
  // subfolder Bridge.
  dialog.Edit().otherPath = "/data/Others";
  ASSERT_TRUE(dialog.Ok().accepted);
  EXPECT_EQ(Options().currentPlanFolder, "/home/u/Plans/Bridge");
  EXPECT_EQ(Options().currentOthersFolder, "/data/Others");
}

// OK does not look at the disk for this folder: the path is accepted and kept as it is.
TEST_F(SystemOptionsTest, AFolderThatDoesNotExistIsStoredAsTyped) {
  COptionsDlg dialog(test.Context());
  dialog.Edit().templatesPath = "/no/such/folder";
  ASSERT_TRUE(dialog.Ok().accepted);
  EXPECT_EQ(Options().templatesPath, "/no/such/folder");
}

}  // namespace
}  // namespace quel

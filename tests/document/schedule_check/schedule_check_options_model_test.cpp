// The schedule check options: the profile keys, "Select all checks", the
// enabling rules, the rationale list and file, and Run Check and Apply.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/schedule_check/schedule_check.h"
#include "document/schedule_check/schedule_check_options.h"
#include "document/schedule_check/schedule_check_options_model.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Gives each test its own program folder, user folder and document context, so the shipped
// rationale file, the user's edited copy and the profile can be watched separately. The folders
// are declared before the context, so they still exist while the context is destroyed. The program
// folder starts without the rationale file; tests that need it call InstallDefaultRationale()
// before loading, and the others see it as missing.
class ScheduleCheckOptionsTest : public ::testing::Test {
 protected:
  ScheduleCheckOptionsTest() { test.Context().m_strProgramFolder = programFolder.path(); }
  // Copies the real shipped file, so these tests also depend on its contents. A missing source
  // makes copy_file throw, which fails the test at once.
  void InstallDefaultRationale() {
    std::filesystem::create_directories(programFolder.path() / "Others");
    std::filesystem::copy_file(SourceTreePath("resources/Others/DefaultScheduleRationale.xml"),
                               programFolder.path() / "Others" / kScheduleRationaleFile);
  }
  Profile& profile() { return test.GetProfile(); }

  TempDir programFolder;
  TempDir userFolder;
  DocumentTestContext test;
};

TEST_F(ScheduleCheckOptionsTest, AnEmptyProfileGivesTheDefaultsAndTheDialogWritesAll26Keys) {
  ScheduleCheckOptions options;
  // True also reads the last key, RationaleIndex, which is the dialog's own; false stops before
  // it.
  options.Read(&profile(), true);
  EXPECT_EQ(options.ChkIgnoreLinkNumber, 3);
  EXPECT_EQ(options.ShapeNumber, 2);
  EXPECT_EQ(options.ChkLagLength, 0);
  EXPECT_EQ(options.AllTasks, 0);
  EXPECT_EQ(options.ChkConstraint, 1);
  // The checker writes nothing.
  { CScheduleCheck check(test.MakeNewPlan().get()); }
  EXPECT_FALSE(profile().SectionExists(kScheduleCheckSection));
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  // A negative length and a non-default index, so the values read back below cannot be mistaken
  // for defaults.
  model.options.ChkLagLength = -7;
  model.options.RationaleIndex = 3;
  ASSERT_TRUE(model.RunCheck());
  // All 26 keys are written, although just two options were changed.
  EXPECT_EQ(profile().GetValueCount(kScheduleCheckSection), 26);
  // The unusual capitals are how the key is written in the profile, so keep them as they are. The
  // fallback of -1 keeps a missing key from passing as 1.
  EXPECT_EQ(profile().GetProfileInt(kScheduleCheckSection, "CHkSFLinks", -1), 1);
  EXPECT_EQ(profile().GetProfileInt(kScheduleCheckSection, "ChkLagLength", 0), -7);
  EXPECT_EQ(profile().GetProfileInt(kScheduleCheckSection, "RationaleIndex", 0), 3);
  EXPECT_EQ(ScheduleCheckOptions::Keys()[4], "CHkSFLinks");
  EXPECT_EQ(ScheduleCheckOptions::Keys()[25], "RationaleIndex");
  // The checker reads the first 25 only.
  profile().WriteProfileInt(kScheduleCheckSection, "ShapeNumber", 9);
  ScheduleCheckOptions checker;
  checker.Read(&profile(), false);
  EXPECT_EQ(checker.ShapeNumber, 9);
  // The profile holds 3 for this key at this point, so 0 proves that it was not read.
  EXPECT_EQ(checker.RationaleIndex, 0);
}

TEST_F(ScheduleCheckOptionsTest, SelectAllFollowsTheSixteenFlagsAndTheRulesEnableTheBoxes) {
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  EXPECT_TRUE(model.AllChecksSelected());
  // Clears one flag at a time from a full selection, so each flag is shown to count by itself and
  // none can drop out of the comparison unnoticed.
  for (int ScheduleCheckOptions::*flag : ScheduleCheckOptionsModel::CheckListFlags()) {
    model.SelectAllChecks(true);
    model.options.*flag = 0;
    EXPECT_FALSE(model.AllChecksSelected());
  }
  model.SelectAllChecks(true);
  // The category edit needs both ChkOpenEnded and ChkIgnoreTasks: it is off with the first at 0,
  // on with both set, and off again once the second is cleared.
  model.options.ChkOpenEnded = 0;
  EXPECT_FALSE(model.CategoryEditEnabled());
  EXPECT_FALSE(model.OpenEndedBoxesEnabled());
  model.options.ChkOpenEnded = 1;
  EXPECT_TRUE(model.CategoryEditEnabled());
  model.options.ChkIgnoreTasks = 0;
  EXPECT_FALSE(model.CategoryEditEnabled());
}

TEST_F(ScheduleCheckOptionsTest, TheRationaleListIsSortedAndNumbersTheChecks) {
  const std::vector<std::string> items = ScheduleCheckOptionsModel::RationaleListItems();
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items[3], "Lags longer than");
  EXPECT_EQ(items[8], "Positive lags on finish to start links");
  EXPECT_EQ(items[4], "Links to or from summary tasks");
  // Turns a position in the sorted list into the fixed number under which the rationale is stored.
  // Position 3, "Lags longer than", is check 4, and position 8 happens to be check 8. A new or
  // reworded item shifts positions, while the numbers must stay.
  const int numbers[] = {1, 10, 9, 4, 6, 3, 7, 2, 8, 5};
  for (int position = 0; position < 10; ++position)
    EXPECT_EQ(ScheduleCheckOptionsModel::RationaleCheckNumber(position), numbers[position]) << position;
  // One past the last item gives 0, which is no check's number.
  EXPECT_EQ(ScheduleCheckOptionsModel::RationaleCheckNumber(10), 0);
}

TEST_F(ScheduleCheckOptionsTest, NothingToRunIsRefusedAndNothingSaved) {
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  model.SelectAllChecks(false);
  // These three lie outside the check list but also count as something to do: further down,
  // BookMark alone is enough for a run.
  model.options.BookMark = model.options.IncludeRationale = model.options.AddToPlan = 0;
  EXPECT_FALSE(model.RunCheck());
  // Apply is refused by the same rule as Run Check, which makes the second of the two messages.
  EXPECT_FALSE(model.Apply("text"));
  ASSERT_EQ(test.Prompt().Shown().size(), 2u);
  EXPECT_EQ(test.Prompt().Shown()[0].text,
            "At least one option in the check list must be selected to run the schedule check report.");
  EXPECT_FALSE(profile().SectionExists(kScheduleCheckSection));
  model.options.BookMark = 1;
  EXPECT_TRUE(model.RunCheck());
}

TEST_F(ScheduleCheckOptionsTest, EditsGoToTheUserCopyWhichResetAllRemoves) {
  InstallDefaultRationale();
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  ASSERT_TRUE(model.LoadRationale());
  // Nothing to reset yet.
  EXPECT_FALSE(model.ResetAllRationale());
  // The result is the text of the item chosen now; the second argument is the text of the item
  // being left. The next choice therefore saves its text under check 4 and then moves on to check
  // 8.
  const std::string longLags = model.ChooseRationale(3, {});
  EXPECT_EQ(model.CurrentCheck(), 4);
  EXPECT_FALSE(longLags.empty());
  model.ChooseRationale(8, "Why long lags matter here");
  EXPECT_EQ(model.CurrentCheck(), 8);
  ASSERT_TRUE(std::filesystem::exists(model.UserCopy()));
  // A second model reads from disk, so the edit is known to be in the file and not just in the
  // first model's memory.
  ScheduleCheckOptionsModel again(test.Context(), userFolder.path());
  ASSERT_TRUE(again.LoadRationale());
  EXPECT_EQ(again.RationaleText(4), "Why long lags matter here");
  std::string defaultText;
  again.ChooseRationale(3, {});
  // Resets the current check, here 4, and hands back the default text through its argument.
  ASSERT_TRUE(again.ResetRationale(defaultText));
  EXPECT_EQ(defaultText, longLags);
  EXPECT_TRUE(again.ResetAllRationale());
  EXPECT_FALSE(std::filesystem::exists(again.UserCopy()));
  // With the user copy gone, the same model shows the shipped text without another load.
  EXPECT_EQ(again.ShownRationaleText(4), longLags);
}

// The edit shows each line of a rationale ended by CR LF; lines already so
// ended stay as they are, and the text typed is stored as typed.
TEST_F(ScheduleCheckOptionsTest, TheEditShowsEveryRationaleLineEndedByCarriageReturnAndLineFeed) {
  InstallDefaultRationale();
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  ASSERT_TRUE(model.LoadRationale());
  // A lone line feed gains a carriage return, also at the very start, and an existing pair is not
  // doubled.
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"first\nsecond\n", "first\r\nsecond\r\n"},
               {"\nstarts empty", "\r\nstarts empty"},
               {"a\r\nb", "a\r\nb"},
               {"one line", "one line"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Goes back to check 4 first, so that the next call stores its text there and not under the
    // check left by the round before.
    model.ChooseRationale(3, {});
    model.ChooseRationale(8, c.stored);
    ScheduleCheckOptionsModel again(test.Context(), userFolder.path());
    ASSERT_TRUE(again.LoadRationale());
    // XML readers turn a literal CR LF into a single line feed, so the third case also shows that
    // the carriage return survives saving and loading.
    EXPECT_EQ(again.RationaleText(4), c.stored);
    EXPECT_EQ(again.ShownRationaleText(4), c.shown);
    EXPECT_EQ(again.ChooseRationale(3, {}), c.shown);
  }
}

TEST_F(ScheduleCheckOptionsTest, MissingRationaleFilesAreToldAndNothingIsWritten) {
  // InstallDefaultRationale() is not called, so neither folder has a rationale file.
  ScheduleCheckOptionsModel model(test.Context(), userFolder.path());
  EXPECT_FALSE(model.LoadRationale());
  model.ChooseRationale(0, {});
  EXPECT_FALSE(model.SaveRationaleEdit("lost"));
  std::string text;
  EXPECT_FALSE(model.ResetRationale(text));
  // Loading, saving and resetting each return false, and three messages are expected in all.
  ASSERT_EQ(test.Prompt().Shown().size(), 3u);
  for (const PromptRequest& shown : test.Prompt().Shown())
    EXPECT_EQ(shown.text, "Check rationale information cannot be viewed.  Xml file missing.");
  EXPECT_FALSE(std::filesystem::exists(model.UserCopy()));
}

}  // namespace
}  // namespace quel

// The Merge Plans and Plan Merge Setup rules without their windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "document/merge/merge_dialog_rules.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// The tests call the rules directly, with no dialog. The context's prompt keeps each message that
// would have been shown, and the folder holds real files because the entries' file states are read
// from disk.
class MergePlansDialogRules : public ::testing::Test {
 protected:
  // The texts of the messages shown so far, in order. The record grows over a whole test, so a
  // comparison covers what came before it too.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  // A script of entries on the files named, made in the folder.
  MergeScript BuildScriptOver(const std::vector<std::string>& names) {
    MergeScript script;
    for (const std::string& name : names) {
      // The file has to exist for a later state check to find it. Its content is never read as a
      // plan here.
      std::ofstream(folder.path() / name) << "plan";
      CMergeScriptObject entry;
      entry.path = (folder.path() / name).string();
      // The entry's file state is left as constructed, so a test that later sees kMergeFileOk
      // knows the rules ran a check.
      script.entries.push_back(entry);
    }
    return script;
  }

  DocumentTestContext test;
  TempDir folder;
};

TEST_F(MergePlansDialogRules, DeleteWithoutSelectionSaysSoAndKeepsTheList) {
  MergePlansRules rules(test.Context(), false);
  rules.Script() = BuildScriptOver({"a.plan", "b.plan"});
  // With two entries the valid selections are 0 and 1. So -1 stands for no selection, 2 is the
  // first index past the end and 99 is far past it. Each refusal shows its own message, which is
  // why three equal texts are expected next.
  for (const int selection : {-1, 2, 99}) EXPECT_FALSE(rules.DeleteEntry(selection)) << selection;
  EXPECT_EQ(ShownTexts(), std::vector<std::string>(3, "No file selected"));
  EXPECT_EQ(rules.Script().entries.size(), 2u);
  EXPECT_EQ(rules.EntryToEdit(-1), nullptr) << "Edit does nothing";

  ASSERT_TRUE(rules.DeleteEntry(0));
  ASSERT_EQ(rules.Script().entries.size(), 1u);
  // Entry 0 was a.plan, so finding b.plan at index 0 shows that the chosen entry went and the rest
  // moved up.
  EXPECT_EQ(std::filesystem::path(rules.Script().entries[0].path).filename(), "b.plan");
  EXPECT_EQ(rules.Script().entries[0].fileState, kMergeFileOk) << "states checked again";
}

TEST_F(MergePlansDialogRules, MergeToCurrentPlanNeedsAPlan) {
  // The second constructor argument tells the rules whether a plan is open, and the choice follows
  // it alone.
  EXPECT_FALSE(MergePlansRules(test.Context(), false).IsMergeToCurrentEnabled());
  EXPECT_TRUE(MergePlansRules(test.Context(), true).IsMergeToCurrentEnabled());
}

TEST_F(MergePlansDialogRules, LoadScriptEmptiesTheListFirst) {
  MergePlansRules saver(test.Context(), true);
  saver.Script() = BuildScriptOver({"a.plan", "b.plan"});
  // Stored on purpose by rules with a plan open, so that the loop below can read it back through
  // rules without one.
  saver.Script().target = kMergeToCurrentPlan;
  ASSERT_TRUE(saver.SaveScript(folder.path() / "two.mrg"));
  // Byte 5 is the length of the text "Other", so this reads as a proper archive text. The file is
  // refused because that text is not a known header.
  std::ofstream(folder.path() / "foreign.mrg") << "\x05Other";

  struct Case {
    const char* name;
    // No value stands for a file dialog that was cancelled.
    std::optional<std::filesystem::path> file;
    std::size_t entries;
    std::vector<std::string> shown;
  };
  // Each case starts with one old entry, and the count afterwards shows that it is gone even when
  // nothing was loaded. A cancelled dialog and a missing file empty the list without a message.
  // Only the foreign header shows one, whose text has two spaces.
  for (const Case& c : std::vector<Case>{
           {"cancelled", std::nullopt, 0, {}},
           {"missing", folder.path() / "none.mrg", 0, {}},
           {"foreign", folder.path() / "foreign.mrg", 0, {"Invalid  file format!"}},
           {"saved", folder.path() / "two.mrg", 2, {}},
       }) {
    // A fresh context for each case keeps the messages of one case out of the comparison for the
    // next.
    DocumentTestContext context;
    MergePlansRules rules(context.Context(), false);
    rules.Script() = BuildScriptOver({"old.plan"});
    rules.LoadScript(c.file);
    EXPECT_EQ(rules.Script().entries.size(), c.entries) << c.name;
    std::vector<std::string> shown;
    for (const PromptRequest& request : context.Prompt().Shown()) shown.push_back(request.text);
    EXPECT_EQ(shown, c.shown) << c.name;
    // Only the saved case has entries to check. Their files a.plan and b.plan still exist, so
    // loading must have looked them up and found both.
    for (const CMergeScriptObject& entry : rules.Script().entries) EXPECT_EQ(entry.fileState, kMergeFileOk);
    if (c.entries > 0) {
      // The target comes from the file as it was saved. Loading does not turn it into "new plan",
      // although the choice itself is disabled.
      EXPECT_EQ(rules.Script().target, kMergeToCurrentPlan) << "even with no plan open";
      EXPECT_FALSE(rules.IsMergeToCurrentEnabled());
    }
  }
}

TEST_F(MergePlansDialogRules, SaveToAnUnwritablePlaceReportsNothing) {
  MergePlansRules rules(test.Context(), false);
  rules.Script() = BuildScriptOver({"a.plan"});
  // The folder "no-folder" is never made, so the file cannot be created. The false result is the
  // only sign of it, as no prompt follows.
  EXPECT_FALSE(rules.SaveScript(folder.path() / "no-folder" / "x.mrg"));
  EXPECT_TRUE(ShownTexts().empty());
}

TEST(MergeSetupRules, PositionEditFollowsThePlacement) {
  // A position has a meaning only for text put at a position, so the start and end placements
  // leave the edit disabled.
  EXPECT_FALSE(IsMergePositionEnabled(kScriptTextAtEnd));
  EXPECT_TRUE(IsMergePositionEnabled(kScriptTextAtPosition));
  EXPECT_FALSE(IsMergePositionEnabled(kScriptTextAtStart));
}

TEST(MergeSetupRules, BlankSummaryIdKeepsTheSetupOpen) {
  DocumentTestContext test;
  CMergeScriptObject entry;
  // summaryTaskId is left empty, which is the blank ID the message is about.
  entry.createSummaryTask = true;
  entry.nameText = "p1-";
  EXPECT_FALSE(AcceptMergeSetup(test.Context(), entry));
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "Task cannot have a blank ID.");
  // Upper-casing is part of accepting. A refused setup must leave the entry as the user typed it,
  // so "p1-" stays in lower case.
  EXPECT_EQ(entry.nameText, "p1-") << "the entry is unchanged";

  entry.createSummaryTask = false;
  EXPECT_TRUE(AcceptMergeSetup(test.Context(), entry)) << "no summary task, no ID needed";
  EXPECT_EQ(entry.nameText, "P1-") << "upper case";
}

TEST(MergeSetupRules, PositionsAndTextsWithinTheirLimits) {
  struct Case {
    const char* name;
    int placement;
    int namePosition;
    int descriptionPosition;
    bool accepted;
    const char* message;
  };
  // The limits are inclusive: 1 to 32 for the name and 1 to 64 for the description. Name 32 with
  // description 64 passes, while 33, 65 and 0 each fail with the range of their own field. With
  // the text at the start the positions are not checked, so 0 and 99 pass.
  for (const Case& c : std::vector<Case>{
           {"name 32", kScriptTextAtPosition, 32, 64, true, ""},
           {"name 33", kScriptTextAtPosition, 33, 1, false, "Please enter an integer between 1 and 32."},
           {"description 65", kScriptTextAtPosition, 1, 65, false, "Please enter an integer between 1 and 64."},
           {"zero", kScriptTextAtPosition, 0, 1, false, "Please enter an integer between 1 and 32."},
           {"disabled edits", kScriptTextAtStart, 0, 99, true, ""},
       }) {
    DocumentTestContext test;
    CMergeScriptObject entry;
    // A new entry asks for a summary task, so without this ID each case would stop at the blank ID
    // message.
    entry.summaryTaskId = "sum";
    entry.namePlacement = entry.descriptionPlacement = entry.wbsPlacement = c.placement;
    entry.namePosition = c.namePosition;
    entry.descriptionPosition = c.descriptionPosition;
    entry.wbsPosition = 1;
    EXPECT_EQ(AcceptMergeSetup(test.Context(), entry), c.accepted) << c.name;
    // Takes the first message, or an empty text when nothing was shown, so accepted and refused
    // cases share one comparison.
    const std::string shown = test.Prompt().Shown().empty() ? "" : test.Prompt().Shown()[0].text;
    EXPECT_EQ(shown, c.message) << c.name;
    EXPECT_EQ(entry.summaryTaskId, c.accepted ? "SUM" : "sum") << c.name;
  }

  DocumentTestContext test;
  CMergeScriptObject entry;
  // Texts over their limits are cut, not refused: 40 characters of ID become 32, 20 of name text
  // become 16 and 40 of WBS text become 32. The ID and the name text are also put in upper case,
  // while the WBS text keeps its case.
  entry.summaryTaskId = std::string(40, 'x');
  entry.nameText = std::string(20, 'n');
  entry.wbsText = std::string(40, 'w');
  ASSERT_TRUE(AcceptMergeSetup(test.Context(), entry));
  EXPECT_EQ(entry.summaryTaskId, std::string(32, 'X'));
  EXPECT_EQ(entry.nameText, std::string(16, 'N'));
  EXPECT_EQ(entry.wbsText, std::string(32, 'w'));
}

}  // namespace

}  // namespace quel

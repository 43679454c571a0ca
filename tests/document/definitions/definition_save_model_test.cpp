/*
 * Exercises the logic behind the dialog that saves a definition under a name: choosing a folder
 * and name, overwriting, deleting and renaming listed files. Opening fills the list; selecting a
 * row takes over its name and folder, and typing a name lets go of the row. Save only answers
 * whether the choice stands, after which the definition path tells where to write. The tests
 * compare real files and the recorded messages, since a refusal has to show in both.
 */
#include "document/definitions/definition_save_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/files/native/native_file_header.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

class DefinitionSaveModelTest : public DefinitionTestFixture {
 protected:
  // Reads a whole file, so a test can tell which file's content ended up under a name.
  static std::string Content(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  // Needs at least one message shown before, since back() on an empty list is undefined.
  const std::string& LastShown() { return test_.Prompt().Shown().back().text; }
  std::size_t ShownCount() { return test_.Prompt().Shown().size(); }
};

TEST_F(DefinitionSaveModelTest, OpensOnTheUserFolderWithTheTypeNames) {
  struct Case {
    int type;
    const char* caption;
    const char* prompt;
    const char* header;
  };
  const Case cases[] = {
      {DocTypeFilter, "Save Filter", "Please enter a unqiue name for your Filter.", "Existing Filters"},
      {DocTypeRiskProfileDefinition, "Save Risk Distribution", "Please enter a unqiue name for your Risk Distribution.",
       "Existing Risk Distributions"},
      {DocTypeWorkspace, "Save Workspace", "Please enter a unqiue name for your Workspace.", "Existing Workspaces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    CDocFileSaveModel model(Context(), c.type);
    // Set to the shared folder beforehand, so the check below shows that Open itself goes back to
    // the user folder.
    model.SetUserFolder(false);
    model.Open();
    EXPECT_TRUE(model.IsUserFolder());
    EXPECT_EQ(model.GetName(), "");
    EXPECT_EQ(model.GetCaption(), c.caption);
    EXPECT_EQ(model.GetPromptText(), c.prompt);
    EXPECT_EQ(model.GetHeaderText(), c.header);
  }
}

TEST_F(DefinitionSaveModelTest, ListsUserEntriesFirstAndOnlyTheTypesFiles) {
  Touch(Shared() / "Common.WkSpc");
  Touch(User() / "Mine.WkSpc");
  Touch(User() / "Other.Sheet");
  CDocFileSaveModel model(Context(), DocTypeWorkspace);
  model.Open();
  // Other.Sheet lies in the same folder but belongs to another type, so two rows remain. "Mine"
  // stands before "Common" because the user's files come first, whatever the alphabet says.
  ASSERT_EQ(model.GetRowCount(), 2);
  EXPECT_EQ(model.GetRow(0).name, "Mine");
  EXPECT_TRUE(model.GetRow(0).user);
  EXPECT_EQ(model.GetRow(1).name, "Common");
  EXPECT_FALSE(model.GetRow(1).user);
}

TEST_F(DefinitionSaveModelTest, TakingASharedRowOverAsksBeforeOverwritingIt) {
  Touch(Shared() / "Common.WkSpc");
  CDocFileSaveModel model(Context(), DocTypeWorkspace);
  model.Open();
  // Selecting a shared row also switches the target folder; otherwise Save would look for "Common"
  // in the user folder and find nothing to overwrite.
  model.SelectRow(0);
  EXPECT_FALSE(model.IsUserFolder());
  EXPECT_EQ(model.GetName(), "Common");
  test_.Prompt().Script(PromptResult::No);
  // After a No the model keeps its name and folder, so the same Save can simply be tried again.
  EXPECT_FALSE(model.Save());
  EXPECT_EQ(LastShown(), "The Workspace already exists, do you want to overwrite it?");
  test_.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(model.Save());
  EXPECT_EQ(model.GetDefinitionPath(), Shared() / "Common.WkSpc");
}

// Names are told apart without regard to case: a confirmed overwrite
// replaces the listed file, not a second one beside it.
TEST_F(DefinitionSaveModelTest, ANameTypedInAnotherCaseOverwritesTheListedFile) {
  Touch(User() / "Standard.WkSpc");
  CDocFileSaveModel model(Context(), DocTypeWorkspace);
  model.Open();
  model.SetName("STANDARD");
  test_.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(model.Save());
  EXPECT_EQ(LastShown(), "The Workspace already exists, do you want to overwrite it?");
  // The path has the spelling of the file on disk and not the one typed. With the typed one, a
  // case-sensitive file system would end up with both files.
  EXPECT_EQ(model.GetDefinitionPath(), User() / "Standard.WkSpc");
}

TEST_F(DefinitionSaveModelTest, AnEmptyNameIsRefusedAndTheDialogStays) {
  CDocFileSaveModel model(Context(), DocTypeSheet);
  model.Open();
  EXPECT_FALSE(model.Save());
  EXPECT_EQ(LastShown(), "Name can not be empty.");
  // The refusal left the model open for use, so a corrected name is enough.
  model.SetName("Phase 2");
  EXPECT_TRUE(model.Save());
  EXPECT_EQ(model.GetDefinitionPath(), User() / "Phase 2.Sheet");
}

TEST_F(DefinitionSaveModelTest, TypingDropsTheRowSoDeleteDoesNothing) {
  Touch(User() / "Mine.Sheet");
  CDocFileSaveModel model(Context(), DocTypeSheet);
  model.Open();
  model.SelectRow(0);
  // Typing sets the focus row back to -1. Otherwise Delete would remove Mine.Sheet while the name
  // field shows something else.
  model.SetName("Mine2");
  EXPECT_EQ(model.GetFocusRow(), -1);
  EXPECT_FALSE(model.DeleteFocusRow());
  EXPECT_TRUE(fs::exists(User() / "Mine.Sheet"));
}

TEST_F(DefinitionSaveModelTest, DeleteRemovesTheFocusedFileButNotAProtectedOne) {
  Touch(User() / "Gone.Sheet");
  Touch(User() / "Kept.Sheet");
  fs::permissions(User() / "Kept.Sheet", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  CDocFileSaveModel model(Context(), DocTypeSheet);
  model.Open();
  // Looks the row up, so the test does not depend on the order of the list.
  const int gone = model.GetRow(0).name == "Gone" ? 0 : 1;
  model.SelectRow(gone);
  const std::size_t shown = ShownCount();
  EXPECT_TRUE(model.DeleteFocusRow());
  EXPECT_EQ(ShownCount(), shown);  // no question
  EXPECT_FALSE(fs::exists(User() / "Gone.Sheet"));
  // The list has shrunk with the file, which puts Kept at row 0 for the next step.
  ASSERT_EQ(model.GetRowCount(), 1);
  model.SelectRow(0);
  // The write-protected file stays, and the message names its full path.
  EXPECT_FALSE(model.DeleteFocusRow());
  EXPECT_EQ(LastShown(), "You do not have sufficient permission to delete the file '" +
                             (User() / "Kept.Sheet").string() + "'.");
  EXPECT_TRUE(fs::exists(User() / "Kept.Sheet"));
}

TEST_F(DefinitionSaveModelTest, RenamingInPlaceMovesTheFileButNeverOverAnotherOrOutOfTheFolder) {
  Write(User() / "A.Sheet", "a");
  Write(User() / "B.Sheet", "b");
  CDocFileSaveModel model(Context(), DocTypeSheet);
  model.Open();
  const int a = model.GetRow(0).name == "A" ? 0 : 1;

  // "B" is taken, "b" is the same name in another case, "../Escaped" would leave the folder, and
  // the empty text is no name.
  for (const char* refused : {"B", "b", "../Escaped", ""}) {
    SCOPED_TRACE(refused);
    const std::size_t shown = ShownCount();
    EXPECT_FALSE(model.RenameRow(a, refused));
    EXPECT_EQ(ShownCount(), shown + 1);  // the file error
    // Both contents are checked, because a rename over B.Sheet would still leave a file of that
    // name, only with "a" in it.
    EXPECT_EQ(Content(User() / "A.Sheet"), "a");
    EXPECT_EQ(Content(User() / "B.Sheet"), "b");
  }
  // The place to which the "../" would have led from the user folder.
  EXPECT_FALSE(fs::exists(folders_.path() / "Escaped.Sheet"));

  EXPECT_FALSE(fs::exists(User() / "b.Sheet"));

  // The refused attempts changed no rows, so the index found at the start still means A.Sheet.
  EXPECT_TRUE(model.RenameRow(a, "C"));
  EXPECT_FALSE(fs::exists(User() / "A.Sheet"));
  // The content shows that the file was moved and not created anew.
  EXPECT_EQ(Content(User() / "C.Sheet"), "a");
  ASSERT_EQ(model.GetRowCount(), 2);
}

TEST_F(DefinitionSaveModelTest, AProtectedFileKeepsItsName) {
  Touch(User() / "Kept.Sheet");
  fs::permissions(User() / "Kept.Sheet", fs::perms::owner_read);
  CDocFileSaveModel model(Context(), DocTypeSheet);
  model.Open();
  // Renaming needs the same write permission as deleting; the old name stays and no file appears
  // under the new one.
  EXPECT_FALSE(model.RenameRow(0, "New"));
  EXPECT_EQ(LastShown(), "You do not have sufficient permission to change the name of the file " +
                             (User() / "Kept.Sheet").string() + ".");
  EXPECT_TRUE(fs::exists(User() / "Kept.Sheet"));
  EXPECT_FALSE(fs::exists(User() / "New.Sheet"));
}

}  // namespace
}  // namespace quel

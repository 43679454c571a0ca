/*
 * Drives the dialog logic for managing filter and sort files without any window. A manager lists
 * the definitions of the user and shared folders, selects the row that equals the owner's current
 * definition, and then applies, copies, shares or deletes the selected row. The fake owner stands
 * in for a view: the manager reads its filter or sort on opening and hands the chosen one back to
 * it. Open must come before any row is used, and it can be called again to read everything afresh.
 */
#include "document/definitions/definition_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_menus.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// An owner that keeps what it was given, as a view does.
class FakeOwner final : public IDefinitionOwner {
 public:
  explicit FakeOwner(CTaskFields* fields) : filter(fields), sort(fields) {}
  // Points at the owner's own member, so a test can change the filter directly and have the
  // manager see it at the next Open.
  const CFilter* GetCurrentFilter() override { return &filter; }
  const CSortSpec* GetCurrentSort() override { return &sort; }
  void ApplyFilter(CFilter& applied) override {
    filter = applied;
    ++applies;
  }
  void ApplySort(CSortSpec& applied) override {
    sort.Copy(applied);
    ++applies;
  }
  // Only counts the call; the filter itself is left as it was.
  void ClearFilter() override { ++clears; }

  CFilter filter;
  CSortSpec sort;
  int applies = 0;
  int clears = 0;
};

class DefinitionManagerTest : public DefinitionTestFixture {
 protected:
  // The base set-up has to run first, since the owner needs the task fields of the plan it
  // creates.
  void SetUp() override {
    DefinitionTestFixture::SetUp();
    owner_ = std::make_unique<FakeOwner>(&Plan().GetTaskFields());
  }
  // The file name and the sort's own name are separate: the first decides the path, the second the
  // text shown in the list.
  fs::path SaveSort(const fs::path& folder, const std::string& file, const std::string& name) {
    CSortSpec sort(&Plan().GetTaskFields());
    sort.SetName(name);
    sort.GetKey(sort.AddKey()).Field = CFieldName(Plan().GetTaskFields(), 0);
    const fs::path path = folder / (file + ".srt");
    CFileException error;
    EXPECT_TRUE(WriteSortFile(path, sort, error));
    return path;
  }
  // Flattens the list into one vector, with shared rows marked, so that a single comparison checks
  // texts, order and block.
  static std::vector<std::string> Texts(const CDocFileManager& manager) {
    std::vector<std::string> texts;
    for (int row = 0; row < manager.GetRowCount(); ++row)
      texts.push_back((manager.GetRow(row).entry.IsUser() ? "" : "shared:") + manager.GetRow(row).text);
    return texts;
  }
  std::unique_ptr<FakeOwner> owner_;
};

using Texts_ = std::vector<std::string>;

TEST_F(DefinitionManagerTest, TheListShowsTheUserBlockThenTheSharedBlockEachInOrderOfItsTexts) {
  SaveFilter(User(), "a", "zulu");
  SaveFilter(User(), "b", "Alpha");
  SaveFilter(User(), "c", "mike");
  SaveFilter(Shared(), "d", "Bravo");
  SaveFilter(Shared(), "e", "alpha");
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  // Case is ignored within a block: by plain character codes "Bravo" would come before "alpha".
  // The shared "alpha" still follows the user's "zulu", because the blocks are not mixed.
  EXPECT_EQ(Texts(manager), (Texts_{"Alpha", "mike", "zulu", "shared:alpha", "shared:Bravo"}));
  EXPECT_EQ(manager.GetCaption(), "Filters");
  EXPECT_EQ(manager.GetHeaderText(), "Available Filters");
  // The owner's filter is in no file: nothing is selected and Modify works
  // on a copy of it.
  EXPECT_EQ(manager.GetSelectedRow(), -1);
  EXPECT_FALSE(manager.CanDelete());
  EXPECT_FALSE(manager.CanCopyOrShare());
  EXPECT_TRUE(manager.CanModify());
}

TEST_F(DefinitionManagerTest, OnlyTheFileTheOwnersFilterCameFromIsSelectedAmongEqualTexts) {
  SaveFilter(User(), "one", "Same");
  const fs::path second = SaveFilter(User(), "two", "Same");
  // Read from the second file, the owner's filter carries that file's path, the only thing that
  // sets it apart from the first.
  owner_->filter = *ReadFilterFile(Context(), &Plan().GetTaskFields(), second);
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  ASSERT_EQ(manager.GetRowCount(), 2);
  // ASSERT, because -1 for no selection would be used as an index on the next line.
  ASSERT_GE(manager.GetSelectedRow(), 0);
  EXPECT_EQ(manager.GetRow(manager.GetSelectedRow()).entry.GetPath(), second);
  EXPECT_TRUE(manager.CanCopyOrShare());

  // Edited in the view, the filter matches no file any more.
  owner_->filter.SetDescription("Changed");
  manager.Open();
  EXPECT_EQ(manager.GetSelectedRow(), -1);
  EXPECT_FALSE(manager.CanDelete());
}

TEST_F(DefinitionManagerTest, ApplyGivesTheChosenDefinitionToTheOwnerAndOpeningAgainSelectsIt) {
  SaveSort(User(), "x", "By ID");
  SaveSort(User(), "y", "Another");
  CDocFileManager manager(Plan(), kManagedSorts, *owner_);
  manager.Open();
  // Rows follow the sort names and not the file names: "Another" from y.srt is row 0 and "By ID"
  // from x.srt is row 1.
  manager.SelectRow(1);
  manager.Apply();
  EXPECT_EQ(owner_->applies, 1);
  EXPECT_EQ(owner_->sort.GetName(), "By ID");
  // A new manager knows nothing of the earlier choice, so its selection can only come from the
  // owner's sort.
  CDocFileManager again(Plan(), kManagedSorts, *owner_);
  again.Open();
  EXPECT_EQ(again.GetSelectedRow(), 1);
}

// Deleting row 2 of A, B, C selects row 1, deleting row 0 of A, B keeps row 0, which is now B, and
// deleting the last row leaves -1.
TEST_F(DefinitionManagerTest, DeletingSelectsTheRowBelowTheFirstOrAboveAnyOtherAndNothingAfterTheLast) {
  SaveFilter(User(), "a", "A");
  SaveFilter(User(), "b", "B");
  SaveFilter(User(), "c", "C");
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();

  manager.SelectRow(2);
  // Answering No keeps the file, the rows and the selection, so the second Delete below acts on
  // the same row.
  test_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(manager.Delete());
  EXPECT_EQ(manager.GetRowCount(), 3);
  EXPECT_EQ(test_.Prompt().Shown().back().text, "Are you sure you want to delete this file?");

  test_.Prompt().Script(PromptResult::Yes);
  ASSERT_TRUE(manager.Delete());
  EXPECT_FALSE(fs::exists(User() / "c.flt"));
  EXPECT_EQ(Texts(manager), (Texts_{"A", "B"}));
  EXPECT_EQ(manager.GetSelectedRow(), 1);

  manager.SelectRow(0);
  test_.Prompt().Script(PromptResult::Yes);
  ASSERT_TRUE(manager.Delete());
  EXPECT_EQ(Texts(manager), (Texts_{"B"}));
  EXPECT_EQ(manager.GetSelectedRow(), 0);

  // No row is selected here on purpose: the call relies on the selection left by the previous
  // delete.
  test_.Prompt().Script(PromptResult::Yes);
  ASSERT_TRUE(manager.Delete());
  EXPECT_EQ(manager.GetRowCount(), 0);
  EXPECT_EQ(manager.GetSelectedRow(), -1);
}

TEST_F(DefinitionManagerTest, MakeCopyAddsAnEqualTextInTheUserBlockAndSelectsTheCopy) {
  SaveSort(User(), "keys", "Keys");
  CDocFileManager manager(Plan(), kManagedSorts, *owner_);
  manager.Open();
  manager.SelectRow(0);
  ASSERT_TRUE(manager.MakeCopy());
  // The copy keeps the name stored inside the file, so both rows read the same and only the path
  // tells them apart.
  EXPECT_EQ(Texts(manager), (Texts_{"Keys", "Keys"}));
  ASSERT_GE(manager.GetSelectedRow(), 0);
  EXPECT_EQ(manager.GetRow(manager.GetSelectedRow()).entry.GetPath(), User() / "keys_1.srt");
}

TEST_F(DefinitionManagerTest, MakeSharedMovesTheRowToTheSharedBlockAndSharedRowsAreNotCopiedOrSharedAgain) {
  const fs::path user = SaveFilter(User(), "late", "Late tasks");
  SaveFilter(Shared(), "base", "Base");
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  manager.SelectRow(0);
  // Sharing is a move: the definition appears in the shared folder and the user's file goes. In
  // the shared block "Base" sorts first, so the moved row ends at index 1 and stays selected.
  ASSERT_TRUE(manager.MakeShared());
  EXPECT_FALSE(fs::exists(user));
  EXPECT_EQ(Texts(manager), (Texts_{"shared:Base", "shared:Late tasks"}));
  ASSERT_EQ(manager.GetSelectedRow(), 1);
  EXPECT_EQ(manager.GetRow(1).entry.GetFolder(), Shared());
  EXPECT_FALSE(manager.CanCopyOrShare());
  // The command itself refuses too, not just the query that greys it out.
  EXPECT_FALSE(manager.MakeCopy());
  EXPECT_TRUE(manager.CanDelete());
}

TEST_F(DefinitionManagerTest, AFailedShareKeepsTheUserFile) {
  const fs::path user = SaveFilter(User(), "late", "Late tasks");
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  manager.SelectRow(0);
  // The shared folder is taken away after Open, so the list is intact and only the write fails.
  // The user's file may go only once the shared one has been written, or the definition would be
  // lost.
  Context().options.globalOthersPath = (Shared() / "missing").string();
  EXPECT_FALSE(manager.MakeShared());
  EXPECT_TRUE(fs::exists(user));
}

TEST_F(DefinitionManagerTest, AFileThatIsNoDefinitionIsLeftOutAndTheListStaysUsable) {
  // A file with the right extension but no valid content is reported and skipped; it must not stop
  // the listing of the others.
  Touch(User() / "broken.flt");
  SaveFilter(User(), "good", "Good");
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  EXPECT_EQ(Texts(manager), (Texts_{"Good"}));
  EXPECT_FALSE(test_.Prompt().Shown().empty());
}

TEST_F(DefinitionManagerTest, ClearSwitchesTheOwnersFilterOffAndCloseRebuildsTheMenu) {
  CDocFileManager manager(Plan(), kManagedFilters, *owner_);
  manager.Open();
  manager.Clear();
  EXPECT_EQ(owner_->clears, 1);
  SaveFilter(User(), "new", "New one");
  // Saving a file does not touch the menus by itself; they follow when the manager closes.
  EXPECT_TRUE(Plan().GetDefinitionMenus().filters.Entries().empty());
  manager.Close();
  ASSERT_EQ(Plan().GetDefinitionMenus().filters.Entries().size(), 1U);

  CDocFileManager sorts(Plan(), kManagedSorts, *owner_);
  sorts.Open();
  sorts.Clear();
  // The count stays at 1: clearing in a sort manager must not switch the owner's filter off.
  EXPECT_EQ(owner_->clears, 1);
}

TEST_F(DefinitionManagerTest, AnEditedDefinitionBecomesTheSelectedRow) {
  SaveSort(User(), "a", "A");
  const fs::path b = SaveSort(User(), "b", "B");
  CDocFileManager manager(Plan(), kManagedSorts, *owner_);
  manager.Open();
  // Read from b.srt, the sort equals row 1, and that is how the refilled list finds it.
  std::unique_ptr<CSortSpec> edited = ReadSortFile(Context(), &Plan().GetTaskFields(), b);
  manager.RefillAfterEdit(*edited);
  EXPECT_EQ(manager.GetSelectedRow(), 1);
  // A kind without a known list opens empty, with no caption.
  CDocFileManager other(Plan(), 5, *owner_);
  other.Open();
  EXPECT_EQ(other.GetRowCount(), 0);
  EXPECT_EQ(other.GetCaption(), "");
}

}  // namespace
}  // namespace quel

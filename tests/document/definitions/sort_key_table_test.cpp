/*
 * Fills the rows of a sort key table through its cells and checks the cells, the prompts, the sort
 * specification and its file. Rows 1 to 50 stand for keys in order of rank, and naming a field
 * sets the defaults of the other cells in its row. Loading changes the specification alone; Open
 * then shows it in the cells. Saving reads the cells back first, so edits need no separate step.
 */
#include "document/definitions/sort_key_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_menus.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr int kSortDescriptionField = 2;
constexpr int kSortStartField = 14;
constexpr int kPriority = 30;

class SortKeyTableTest : public DefinitionTestFixture {
 protected:
  void SetUp() override {
    DefinitionTestFixture::SetUp();
    table_ = std::make_unique<SortKeyTable>(Plan(), false);
    table_->Open();
  }

  std::string LongName(int id) { return Plan().GetTaskFields().GetField(id).LongName; }
  std::string Text(int row, int column) { return table_->Cells().GetItemText(row, column); }
  bool Type(int row, int column, const std::string& text) { return table_->Cells().CommitText(row, column, text); }
  // The item data is the field id plus one, so 15 means field 14, and 0, an empty row, comes out
  // as -1.
  int RowField(int row) { return static_cast<int>(table_->Cells().GetItemData(row, SortKeyTable::kNumber)) - 1; }
  // Writes from row 1 downwards and leaves the rows below the last given field as they are.
  void FillKeys(std::initializer_list<int> fields) {
    int row = 1;
    for (int field : fields) ASSERT_TRUE(Type(row++, SortKeyTable::kField, LongName(field)));
  }

  std::unique_ptr<SortKeyTable> table_;
};

TEST_F(SortKeyTableTest, FieldNamesAreFoundIgnoringCaseAndUnknownOnesRefused) {
  ASSERT_TRUE(Type(1, SortKeyTable::kField, MakeLower(LongName(kSortStartField))));
  EXPECT_EQ(RowField(1), kSortStartField);
  EXPECT_EQ(Text(1, SortKeyTable::kDirection), "Ascending");
  EXPECT_FALSE(Type(2, SortKeyTable::kField, "No such field"));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "Unkown field name");
  EXPECT_EQ(RowField(2), -1);
}

TEST_F(SortKeyTableTest, PositionAndLengthFollowTheField) {
  ASSERT_TRUE(Type(1, SortKeyTable::kField, LongName(kSortDescriptionField)));
  EXPECT_EQ(Text(1, SortKeyTable::kPosition), "1");
  EXPECT_EQ(Text(1, SortKeyTable::kLength), "All");
  // Position 0 is refused here, whereas the filter table reads it as "Any".
  EXPECT_FALSE(Type(1, SortKeyTable::kPosition, "0"));
  EXPECT_FALSE(Type(1, SortKeyTable::kPosition, "x"));
  EXPECT_FALSE(Type(1, SortKeyTable::kLength, "some"));
  EXPECT_TRUE(Type(1, SortKeyTable::kLength, "all"));
  // This field has neither position nor length, so the values of the former text field are removed
  // and the cells closed.
  ASSERT_TRUE(Type(1, SortKeyTable::kField, LongName(kPriority)));
  EXPECT_EQ(Text(1, SortKeyTable::kPosition), "");
  EXPECT_FALSE(table_->Cells().IsCellEditable(1, SortKeyTable::kLength));
}

TEST_F(SortKeyTableTest, PositionsAndLengthsAreKeptWithinALimitedField) {
  const CTaskFields& fields = Plan().GetTaskFields();
  int limited = 0;
  // Any text field with a length limit that is offered for sorting will do; the assertion below
  // stops the test if there is none.
  while (limited < fields.GetCount() && !(fields.GetField(limited).Type == kFieldTypeText &&
                                           fields.GetField(limited).OfferSort &&
                                           fields.GetField(limited).MaxLength < kUnlimitedFieldLength))
    ++limited;
  ASSERT_LT(limited, fields.GetCount());
  const int maxLength = fields.GetField(limited).MaxLength;
  ASSERT_TRUE(Type(1, SortKeyTable::kField, LongName(limited)));
  // A limited field shows its own length as the default, where an unlimited one shows "All".
  EXPECT_EQ(Text(1, SortKeyTable::kLength), std::to_string(maxLength));
  // A position past the end is accepted but set back to 1.
  ASSERT_TRUE(Type(1, SortKeyTable::kPosition, std::to_string(maxLength + 1)));
  EXPECT_EQ(Text(1, SortKeyTable::kPosition), "1");
  ASSERT_TRUE(Type(1, SortKeyTable::kPosition, "3"));
  ASSERT_TRUE(Type(1, SortKeyTable::kLength, std::to_string(maxLength)));
  // Starting at 3, two characters are already skipped. With a limit of 10, characters 3 to 10
  // remain, so a typed 10 becomes 8.
  EXPECT_EQ(Text(1, SortKeyTable::kLength), std::to_string(maxLength - 2));
}

TEST_F(SortKeyTableTest, DirectionsFollowTheFirstLetter) {
  FillKeys({kSortStartField});
  // Both cases of the letter d give "Descending"; the other inputs, empty text included, give
  // "Ascending" and are not refused.
  const std::pair<const char*, const char*> cases[] = {{"d", "Descending"}, {"Down", "Descending"},
                                                       {"x", "Ascending"}, {"", "Ascending"}};
  for (const auto& [typed, shown] : cases) {
    ASSERT_TRUE(Type(1, SortKeyTable::kDirection, typed));
    EXPECT_EQ(Text(1, SortKeyTable::kDirection), shown) << typed;
  }
}

TEST_F(SortKeyTableTest, RowsAreDeletedAndInserted) {
  FillKeys({kSortStartField, kSortDescriptionField, kPriority});
  ASSERT_TRUE(Type(2, SortKeyTable::kField, "__DELETE__"));
  EXPECT_EQ(RowField(2), kPriority);
  EXPECT_EQ(RowField(3), -1);
  EXPECT_EQ(table_->Cells().RowCount(), 51);
  EXPECT_EQ(Text(50, SortKeyTable::kNumber), "50");

  // Overwrites rows 1 to 3, which undoes the delete above before inserting is tried.
  FillKeys({kSortStartField, kSortDescriptionField, kPriority});
  // The inserted row repeats the one it was inserted at: start, description, priority become
  // start, description, description, priority.
  table_->InsertRow(2);
  EXPECT_EQ(RowField(2), kSortDescriptionField);
  EXPECT_EQ(RowField(3), kSortDescriptionField);
  EXPECT_EQ(RowField(4), kPriority);

  // The grid does not grow on an insert, so the key in the last row is pushed out and row 50 takes
  // the empty row above it.
  ASSERT_TRUE(Type(50, SortKeyTable::kField, LongName(kSortStartField)));
  table_->InsertRow(1);
  EXPECT_EQ(RowField(50), -1);
  table_->name = "x";
  // Clears the name along with all 50 rows.
  table_->ClearAll();
  EXPECT_EQ(table_->name, "");
  for (int row = 1; row < SortKeyTable::kRows; ++row) EXPECT_EQ(RowField(row), -1);
}

TEST_F(SortKeyTableTest, AGapIsNamedAndKeepsTheDialogOpenWithTheRowsAsTyped) {
  FillKeys({kSortStartField});
  ASSERT_TRUE(Type(3, SortKeyTable::kField, LongName(kPriority)));
  // The name is a marker. It and the key count show that a refused OK changes nothing in the
  // specification, not even for the valid row 1.
  table_->GetSortSpec().SetName("Kept");
  EXPECT_FALSE(table_->OnOK());
  EXPECT_EQ(test_.Prompt().Shown().back().text, "The sort specification is incomplete, row 2 is empty");
  EXPECT_EQ(table_->GetSortSpec().GetName(), "Kept");
  EXPECT_EQ(table_->GetSortSpec().GetKeyCount(), 0);
  EXPECT_EQ(RowField(1), kSortStartField);
  EXPECT_EQ(RowField(3), kPriority);
}

TEST_F(SortKeyTableTest, OrderByIsOfferedOnlyWithGroupCodes) {
  // No task has a group code yet, so Open hides the choice and also switches the flag off in the
  // specification.
  table_->GetSortSpec().SetOrderByGroupCode(true);
  table_->Open();
  EXPECT_FALSE(table_->ShowsOrderBy());
  EXPECT_FALSE(table_->GetSortSpec().GetOrderByGroupCode());

  CTask task = Plan().GetRecords().GetDefaultTask();
  task.ID = "A1";
  task.GroupCode = "G";
  ASSERT_TRUE(Plan().AppendTask(task, false));
  // The flag must be set again because the earlier Open cleared it; one task with a group code is
  // now enough to keep it.
  table_->GetSortSpec().SetOrderByGroupCode(true);
  table_->Open();
  EXPECT_TRUE(table_->ShowsOrderBy());
  EXPECT_TRUE(table_->orderByGroupCode);
}

TEST_F(SortKeyTableTest, NamedSortIsSavedListedAndLoadedBackEqual) {
  table_->name = "By start";
  FillKeys({kSortStartField, kSortDescriptionField});
  ASSERT_TRUE(Type(1, SortKeyTable::kDirection, "Descending"));
  ASSERT_TRUE(table_->OnOK());
  const fs::path saved = table_->GetSortSpec().GetFilePath();
  EXPECT_EQ(saved.parent_path(), User());
  EXPECT_EQ(saved.filename().string().rfind("By start_srt", 0), 0u);
  // Checked separately, because the prefix test above ends before the extension.
  EXPECT_EQ(saved.extension(), ".srt");
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().sorts;
  ASSERT_EQ(menu.Entries().size(), 1u);
  EXPECT_EQ(menu.Entries()[0].id, kSortMenuFirstId);
  EXPECT_EQ(*menu.FindFile(kSortMenuFirstId), saved);

  SortKeyTable reader(Plan(), true);
  ASSERT_TRUE(reader.LoadSortFile(saved));
  EXPECT_EQ(reader.GetSortSpec(), table_->GetSortSpec());
  // Loading has filled the specification; the cells show it after Open.
  reader.Open();
  EXPECT_EQ(reader.Cells().GetItemText(1, SortKeyTable::kDirection), "Descending");

  // Editing the named sort saves to its own file.
  reader.overwrite = true;
  // The key is removed in the cells alone. SaveSortFile picks that up, so the file then holds one
  // key instead of two.
  ASSERT_TRUE(reader.Cells().CommitText(2, SortKeyTable::kField, "__DELETE__"));
  ASSERT_TRUE(reader.SaveSortFile());
  EXPECT_EQ(fs::path(reader.GetSortSpec().GetFilePath()), saved);
  // A third table reads from disk, independent of what the reader has in memory.
  SortKeyTable again(Plan(), true);
  ASSERT_TRUE(again.LoadSortFile(saved));
  EXPECT_EQ(again.GetSortSpec().GetKeyCount(), 1);
}

TEST_F(SortKeyTableTest, BadFilesAreRefusedAndLeaveTheSortUnchanged) {
  // The file is a well-formed filter, so the refusal is about its kind and not about damage.
  const fs::path filter = SaveFilter(User(), "f", "F");
  table_->GetSortSpec().SetName("Mine");
  EXPECT_FALSE(table_->LoadSortFile(filter));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "This file is not a Varendel Risk Analysis sort file.");
  EXPECT_FALSE(table_->LoadSortFile(User() / "missing.srt"));

  table_->name = "Cut";
  FillKeys({kSortStartField});
  ASSERT_TRUE(table_->SaveSortFile());
  const fs::path saved = table_->GetSortSpec().GetFilePath();
  // Cutting the last four bytes makes a file that starts like a proper sort file but ends too
  // early.
  fs::resize_file(saved, fs::file_size(saved) - 4);
  // The marker is set again after the save, so that it can show whether the failed load touched
  // the specification.
  table_->GetSortSpec().SetName("Mine");
  EXPECT_FALSE(table_->LoadSortFile(saved));
  EXPECT_EQ(table_->GetSortSpec().GetName(), "Mine");
}

TEST_F(SortKeyTableTest, AnUnwritableFolderShowsTheFileErrorAndStaysOpen) {
  // Permission bits do not stop root, so the write would succeed and the test would fail for no
  // reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // Without the write permission the folder can be listed and entered, but no file can be created
  // in it.
  fs::permissions(User(), fs::perms::owner_read | fs::perms::owner_exec);
  table_->name = "Nowhere";
  FillKeys({kSortStartField});
  EXPECT_FALSE(table_->OnOK());
  EXPECT_FALSE(test_.Prompt().Shown().empty());
  // Gives the rights back so that the temporary folder can be cleaned up.
  fs::permissions(User(), fs::perms::owner_all);
}

}  // namespace
}  // namespace quel

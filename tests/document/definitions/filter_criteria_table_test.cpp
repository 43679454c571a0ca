/*
 * Types text into the cells of a criteria table as a user would and checks the cells, the prompts
 * and the resulting filter. Row 0 holds the headings and rows 1 to 50 hold one criterion each.
 * Open copies the filter into the cells, while ReadGrid and OnOK go the other way, from cells to
 * filter. A row gets its field first, because the field decides what the other cells accept.
 */
#include "document/definitions/filter_criteria_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_menus.h"
#include "document/plan_filter_access.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/sorting/sort_spec.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Field ids as GetField takes them. Their rows behave differently: the description has a position,
// the start has none and takes dates, and the calendar field refuses "is like".
constexpr int kDescription = 2;
constexpr int kCalendarField = 5;
constexpr int kStartField = 14;

class FilterCriteriaTableTest : public DefinitionTestFixture {
 protected:
  // The base SetUp runs first because the table is built on the plan it makes.
  void SetUp() override {
    DefinitionTestFixture::SetUp();
    table_ = std::make_unique<FilterCriteriaTable>(Plan());
    table_->Open();
  }

  std::string LongName(int id) { return Plan().GetTaskFields().GetField(id).LongName; }
  GridCellModel& Cells() { return table_->Cells(); }
  std::string Text(int row, int column) { return Cells().GetItemText(row, column); }
  // Returns false when the table refuses the text, so tests can check acceptance and the shown
  // cell separately.
  bool Type(int row, int column, const std::string& text) { return Cells().CommitText(row, column, text); }
  // The order matters, as a selection is refused in a row that has no field. A failed ASSERT here
  // leaves just this helper, not the calling test.
  void FillRow(int row, int field, const std::string& selection) {
    ASSERT_TRUE(Type(row, FilterCriteriaTable::kField, LongName(field)));
    ASSERT_TRUE(Type(row, FilterCriteriaTable::kSelection, selection));
  }

  std::unique_ptr<FilterCriteriaTable> table_;
};

TEST_F(FilterCriteriaTableTest, OpensWithNumberedEmptyRowsAndHeadings) {
  // One heading row plus 50 criterion rows.
  EXPECT_EQ(Cells().RowCount(), 51);
  EXPECT_EQ(Text(0, FilterCriteriaTable::kField), "Task Field");
  EXPECT_EQ(Text(50, FilterCriteriaTable::kNumber), "50");
  // The number column shows the row number as text but carries the field id as item data; -1 marks
  // a row without a field.
  EXPECT_EQ(Cells().GetItemData(7, FilterCriteriaTable::kNumber), -1);
  // The first row has no criterion above it to be joined to, so its logic cell is closed.
  EXPECT_FALSE(Cells().IsCellEditable(1, FilterCriteriaTable::kLogic));
  EXPECT_EQ(Cells().Cell(1, FilterCriteriaTable::kField)->type, GridCellType::combo);
}

TEST_F(FilterCriteriaTableTest, AGapBetweenRowsNamesTheRowAboveAndKeepsTheRowsAndTheFilter) {
  FillRow(1, kDescription, "a");
  FillRow(3, kDescription, "b");
  EXPECT_FALSE(table_->OnOK());
  EXPECT_EQ(test_.Prompt().Shown().back().text, "The filter specification is incomplete, row 2 is empty");
  // Row 1 was complete, yet it is not stored either: a refused grid puts nothing into the filter.
  EXPECT_EQ(table_->GetFilter().GetCriteriaCount(), 0);
  // The rows stay as typed, so the gap can be mended and OK pressed again.
  EXPECT_EQ(Text(3, FilterCriteriaTable::kSelection), "b");
  // Emptying row 3 and filling row 2 leaves rows 1 and 2 in sequence, which gives the two criteria
  // counted below.
  ASSERT_TRUE(Type(3, FilterCriteriaTable::kField, "__DELETE__"));
  table_->name = "Two";
  FillRow(2, kDescription, "c");
  EXPECT_TRUE(table_->OnOK());
  EXPECT_EQ(table_->GetFilter().GetCriteriaCount(), 2);
}

TEST_F(FilterCriteriaTableTest, ListModeRefusesOnlyANameTheCallerListsAndSavesNothing) {
  FilterCriteriaTable list(Plan(), FilterCriteriaTable::Mode::list);
  list.Open();
  // The names are separated by tabs and compared with regard to case: "Early" is refused, "early"
  // is taken.
  list.existingNames = "Late\tEarly";
  list.name = "Early";
  EXPECT_FALSE(list.OnOK());
  EXPECT_EQ(test_.Prompt().Shown().back().text,
            "A filter with this name already exists.\r\nPlease give your filter a different name.");
  list.name = "early";
  EXPECT_TRUE(list.OnOK());
  // A caller without names (a monitor task's filter) takes any name, even none.
  FilterCriteriaTable monitor(Plan(), FilterCriteriaTable::Mode::list, true);
  monitor.Open();
  monitor.name = "";
  // The prompt keeps everything it has shown, so an unchanged count proves that this OK was
  // silent.
  const std::size_t shown = test_.Prompt().Shown().size();
  EXPECT_TRUE(monitor.OnOK());
  EXPECT_EQ(test_.Prompt().Shown().size(), shown);
  EXPECT_TRUE(fs::is_empty(User()));
}

TEST_F(FilterCriteriaTableTest, ANewFieldKeepsOrResetsTheOperator) {
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kDescription)));
  // A list entry has a description before its sign. The cell ends up with " >", the last two
  // characters of this entry.
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kOperator, "greater than                    >"));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kOperator), " >");
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kStartField)));
  // A date can be compared with "greater than" too, so the operator survives the change of field;
  // 1 is its parsed value.
  EXPECT_EQ(FilterCriteriaTable::ParseOperator(Text(1, FilterCriteriaTable::kOperator)), 1);
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kCalendarField)));
  // The calendar field does not keep "greater than", so the operator falls back to "=". The
  // refused entry after it leaves the cell as it was.
  EXPECT_EQ(Text(1, FilterCriteriaTable::kOperator), "=");
  EXPECT_FALSE(Type(1, FilterCriteriaTable::kOperator, "is like ~"));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kOperator), "=");
}

TEST_F(FilterCriteriaTableTest, UnknownFieldNameIsRefusedWithItsMessage) {
  EXPECT_FALSE(Type(1, FilterCriteriaTable::kField, "No such field"));
  EXPECT_EQ(test_.Prompt().Shown().back().text, "Unkown field name");
  EXPECT_EQ(Text(1, FilterCriteriaTable::kField), "");
  // Names are matched without regard to case. Row 2 also gets its default "AND", although row 1 is
  // still empty.
  EXPECT_TRUE(Type(2, FilterCriteriaTable::kField, MakeUpper(LongName(kDescription))));
  EXPECT_EQ(Text(2, FilterCriteriaTable::kLogic), "AND");
}

TEST_F(FilterCriteriaTableTest, DeleteMovesLaterRowsUp) {
  FillRow(1, kDescription, "a");
  FillRow(2, kDescription, "b");
  FillRow(3, kDescription, "c");
  // This text is a command, not a value, and works from the selection column as well as from the
  // field column. Rows a, b, c become a, c here, and c alone after the second delete.
  ASSERT_TRUE(Type(2, FilterCriteriaTable::kSelection, "__DELETE__"));
  EXPECT_EQ(Text(2, FilterCriteriaTable::kSelection), "c");
  // The contents move up but the numbers stay with their places, and an empty row at the end keeps
  // the count at 51.
  EXPECT_EQ(Text(2, FilterCriteriaTable::kNumber), "2");
  EXPECT_EQ(Cells().GetItemData(3, FilterCriteriaTable::kNumber), -1);
  EXPECT_EQ(Cells().RowCount(), 51);
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, "__DELETE__"));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kSelection), "c");
  // The row that moves to the top loses its "AND", since nothing stands before it any more.
  EXPECT_EQ(Text(1, FilterCriteriaTable::kLogic), "");
}

TEST_F(FilterCriteriaTableTest, PositionCellsFollowTheField) {
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kDescription)));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), "1");
  // Position 0 means anywhere in the text and is shown as "Any".
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kPosition, "0"));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), "Any");
  // A text field with a length limit that criteria test at a position.
  const std::set<int> positionless{4, 5, 57, 102, 111, 112, 171, 178, 182, 190, 199};
  const CTaskFields& fields = Plan().GetTaskFields();
  int limited = 0;
  // Looks for a suitable field by its properties instead of naming an id. The ids in the set above
  // are passed over although their type may be text.
  while (limited < fields.GetCount() && !(fields.GetField(limited).Type == kFieldTypeText &&
                                           positionless.count(limited) == 0 &&
                                           fields.GetField(limited).OfferFilter &&
                                           fields.GetField(limited).MaxLength < kUnlimitedFieldLength))
    ++limited;
  // Without a match the index equals the count, which is no valid id for GetField below.
  ASSERT_LT(limited, fields.GetCount());
  const int maxLength = fields.GetField(limited).MaxLength;
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(limited)));
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kPosition, std::to_string(maxLength)));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), std::to_string(maxLength));
  // The limit itself is still a valid position, one more is not. With a limit of 10, typing 10
  // stays 10, while 11 is accepted but turned into 1.
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kPosition, std::to_string(maxLength + 1)));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), "1");
  // Changing to a date field empties the position and closes the cell. Row 2, which has no field,
  // refuses a position as well.
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kStartField)));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), "");
  EXPECT_FALSE(Cells().IsCellEditable(1, FilterCriteriaTable::kPosition));
  EXPECT_FALSE(Type(2, FilterCriteriaTable::kPosition, "3"));
}

TEST_F(FilterCriteriaTableTest, DateSelectionsAreRewrittenInThePlansFormat) {
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kField, LongName(kStartField)));
  int date = 0;
  // The middle of the time axis lies inside the plan. Formatting and parsing it first yields a
  // date that the plan's format can express, so the typed text should come back unchanged.
  ASSERT_TRUE(Plan().ParseDate(Plan().FormatDate(Plan().GetTimeAxisLength() / 2, false), date));
  const std::string shown = Plan().FormatDate(date, false);
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kSelection, shown));
  EXPECT_EQ(Text(1, FilterCriteriaTable::kSelection), shown);
  // These two are accepted although they are not dates; other text that does not parse is refused.
  EXPECT_TRUE(Type(1, FilterCriteriaTable::kSelection, "<data"));
  EXPECT_TRUE(Type(1, FilterCriteriaTable::kSelection, "<Is Blank>"));
  EXPECT_FALSE(Type(1, FilterCriteriaTable::kSelection, "not a date"));
  EXPECT_FALSE(Type(2, FilterCriteriaTable::kSelection, "x"));
}

TEST_F(FilterCriteriaTableTest, ClearAllThenOkStoresAnEmptyFilter) {
  FillRow(1, kDescription, "a");
  table_->ClearGrid();
  table_->name = "Nothing";
  ASSERT_TRUE(table_->ReadGrid());
  EXPECT_EQ(table_->GetFilter().GetCriteriaCount(), 0);
  // Without criteria the display text is "None", even though a name was typed.
  EXPECT_EQ(table_->GetFilter().GetDisplayText(), "None");
}

TEST_F(FilterCriteriaTableTest, FillGridShowsAStoredFilter) {
  CFilter& filter = table_->GetFilter();
  FilterCriterion& first = filter.GetCriterion(filter.AppendCriterion());
  first.FieldName = CFieldName(Plan().GetTaskFields(), kDescription);
  first.Selection = "conc";
  FilterCriterion& second = filter.GetCriterion(filter.AppendCriterion());
  second.Logic = kFilterOr;
  second.FieldName = CFieldName(Plan().GetTaskFields(), kStartField);
  second.Test = kFilterLessOrEqual;
  // The criteria were added behind the grid's back, so Open has to run again to show them.
  table_->Open();
  EXPECT_EQ(Text(1, FilterCriteriaTable::kPosition), "Any");
  EXPECT_EQ(Text(2, FilterCriteriaTable::kLogic), "OR");
  EXPECT_EQ(Text(2, FilterCriteriaTable::kOperator), "<=");
  EXPECT_EQ(Cells().GetItemData(2, FilterCriteriaTable::kNumber), kStartField);
  // A real copy is needed: filter refers to the table's own object, which ReadGrid writes to, and
  // would otherwise be compared with itself.
  const CFilter before = filter;
  ASSERT_TRUE(table_->ReadGrid());
  EXPECT_EQ(filter, before);
}

TEST_F(FilterCriteriaTableTest, SavedFilterIsListedReadBackEqualAndMatchesALargePlan) {
  CTask task = Plan().GetRecords().GetDefaultTask();
  for (int i = 0; i < 10000; ++i) {
    task.ID = "T" + std::to_string(i + 1);
    // Every fourth task, i = 0, 4, ... 9996, is a concrete one, which makes the 2500 matches
    // expected at the end.
    task.Description = i % 4 == 0 ? "Pour concrete " + std::to_string(i) : "Formwork " + std::to_string(i);
    ASSERT_TRUE(Plan().AppendTask(task, false));
  }
  table_->name = "Concrete work";
  // Upper case is typed on purpose, as matching ignores case. In "Pour concrete" the text begins
  // at character 6, so the position is set to Any.
  FillRow(1, kDescription, "CONC");
  ASSERT_TRUE(Type(1, FilterCriteriaTable::kPosition, "0"));
  ASSERT_TRUE(table_->OnOK());
  const fs::path saved = table_->GetFilter().GetName();
  EXPECT_EQ(saved.parent_path(), User());
  // Finding the text at 0 is a prefix test; the rest of the file name is left open.
  EXPECT_EQ(saved.filename().string().rfind("Concrete work_flt", 0), 0u);

  // No rebuild is called here: OnOK itself has brought the menu up to date.
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().filters;
  ASSERT_EQ(menu.Entries().size(), 1u);
  EXPECT_EQ(menu.Entries()[0].id, kFilterMenuFirstId);
  EXPECT_EQ(menu.Entries()[0].text, "Concrete work");
  ASSERT_EQ(*menu.FindFile(kFilterMenuFirstId), saved);

  // A second table reads the file, so the equality shows what was really stored and not what the
  // first table still holds.
  FilterCriteriaTable reader(Plan());
  ASSERT_TRUE(reader.LoadFilterFile(saved));
  EXPECT_EQ(reader.GetFilter(), table_->GetFilter());
  std::vector<int> tasks;
  SelectPlanTasks(Plan(), reader.GetFilter(), false, tasks);
  EXPECT_EQ(tasks.size(), 2500u);

  // Saving again with the name kept replaces the same file.
  table_->keepFileName = true;
  ASSERT_TRUE(table_->SaveFilterFile());
  EXPECT_EQ(fs::path(table_->GetFilter().GetName()), saved);
}

TEST_F(FilterCriteriaTableTest, ASortFileLoadedAsFilterLeavesTheFilterUnchanged) {
  CSortSpec sort(&Plan().GetTaskFields());
  CFileException error;
  ASSERT_TRUE(WriteSortFile(User() / "s.srt", sort, error));
  // The description is a marker: a load that had replaced the filter before failing would have
  // lost it.
  table_->GetFilter().SetDescription("Mine");
  EXPECT_FALSE(table_->LoadFilterFile(User() / "s.srt"));
  EXPECT_EQ(table_->GetFilter().GetDescription(), "Mine");
}

}  // namespace
}  // namespace quel

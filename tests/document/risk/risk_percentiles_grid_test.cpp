// The percentile entries as the Risk Percentiles dialog edits them: the grid
// rows and their editable cells, the checks of an edit, the 50-entry limit,
// the row moves, the orphaned percentile fields offered on OK, and the
// command's store.
#include "document/risk/risk_percentiles_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_percentile_fields.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

using Grid = CRiskOptionsPercentilesGrid;

// Each test drives the grid through two views of the same table. Edits go in as text through
// grid.Cells(), the way typing does, and the outcome is read from grid.Entries() and the cell
// texts. Row 0 is the header, so entry i is shown in row i + 1 and the blank row follows the last
// entry.
class RiskPercentilesGridTest : public ::testing::Test {
 protected:
  // The grid takes a reference to the plan, so the plan has to exist before it.
  RiskPercentilesGridTest() : plan(test.MakeNewPlan()), grid(*plan) {}

  // One entry of the measure at the percentile, shown in row 1.
  void ShowOne(int measure, double percentile) { grid.SetEntries({CRiskPercentileEntry{measure, percentile, 255}}); }

  // The text of the newest prompt, or an empty string when none was shown. A test that expects a
  // message then fails on the comparison instead of calling back() on an empty list.
  std::string LastMessage() {
    const auto& shown = test.Prompt().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }

  // The order of these three members matters: the plan is made by the context and the grid refers
  // to the plan. They are built from top to bottom and destroyed in reverse, so the grid goes
  // before the plan it refers to.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan;
  Grid grid;
};

TEST_F(RiskPercentilesGridTest, AnEmptyTableShowsTheHeaderAndABlankRowWhoseTypeStartsAnEntry) {
  GridCellModel& cells = grid.Cells();
  ASSERT_EQ(cells.RowCount(), 2);
  EXPECT_EQ(cells.GetItemText(0, Grid::kType), "Type");
  EXPECT_EQ(cells.GetItemText(0, Grid::kBarColour), "Custom Bar Color");
  EXPECT_TRUE(cells.IsCellEditable(1, Grid::kType));
  // With no entry behind the row, the columns after Type have nothing to write to and stay locked.
  for (int column = Grid::kPercentile; column < Grid::kColumns; ++column)
    EXPECT_FALSE(cells.IsCellEditable(1, column)) << column;

  ASSERT_TRUE(cells.CommitText(1, Grid::kType, "Finish"));
  ASSERT_EQ(grid.Entries().size(), 1u);
  EXPECT_EQ(grid.Entries()[0].kind, kPercentileFinish);
  // A new entry starts at percentile 0, which is why its task field reads "P0 Finish" before a
  // percentile has been typed.
  EXPECT_EQ(grid.Entries()[0].percentile, 0.0);
  EXPECT_EQ(cells.GetItemText(1, Grid::kTaskField), "P0 Finish");
  // The old blank row has become the entry and a new blank row follows it: header, entry, blank.
  ASSERT_EQ(cells.RowCount(), 3);
  EXPECT_EQ(cells.GetItemText(2, Grid::kType), "");
  EXPECT_FALSE(cells.IsCellEditable(2, Grid::kPercentile));
  // Only a measure name starts an entry, and the Delete key deletes nothing.
  EXPECT_FALSE(cells.CommitText(2, Grid::kType, "Median"));
  EXPECT_FALSE(cells.CommitText(1, Grid::kType, "__DELETE__"));
  EXPECT_EQ(grid.Entries().size(), 1u);
}

// One text typed into the percentile cell of a P50 Finish entry. fieldName is what the Task Field
// cell must show afterwards, so a refused text still expects "P50 Finish".
struct PercentileCase {
  const char* name;
  const char* typed;
  bool accepted;
  const char* fieldName;
};

class RiskPercentileTypedTest : public RiskPercentilesGridTest,
                                public ::testing::WithParamInterface<PercentileCase> {};

// The old entry is P50 Finish. Typing "80" makes it P80 Finish without a prompt, while "101"
// brings a message and leaves 50 in both the cell and the entry.
TEST_P(RiskPercentileTypedTest, AValueOutside0To100OrNoNumberIsRefusedAndTheOldValueKept) {
  ShowOne(kPercentileFinish, 50.0);
  const PercentileCase& c = GetParam();
  EXPECT_EQ(grid.Cells().CommitText(1, Grid::kPercentile, c.typed), c.accepted);
  EXPECT_EQ(grid.Cells().GetItemText(1, Grid::kTaskField), c.fieldName);
  if (c.accepted) {
    EXPECT_TRUE(test.Prompt().Shown().empty());
  } else {
    // A text that is no number gets the same message as a number out of range.
    EXPECT_EQ(LastMessage(), "The percentile must be between 0 and 100");
    EXPECT_EQ(grid.Cells().GetItemText(1, Grid::kPercentile), "50");
    EXPECT_EQ(grid.Entries()[0].percentile, 50.0);
  }
}

// Both ends belong to the range, so 0 and 100 are accepted. "8o" ends in a letter: reading only
// its leading digit would give a valid 8, so its refusal shows that the whole text must be a
// number. The lambda turns the case name into the test name, which may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RiskPercentileTypedTest,
                         ::testing::Values(PercentileCase{"Above", "101", false, "P50 Finish"},
                                           PercentileCase{"Below", "-5", false, "P50 Finish"},
                                           PercentileCase{"NoNumber", "8o", false, "P50 Finish"},
                                           PercentileCase{"Eighty", "80", true, "P80 Finish"},
                                           PercentileCase{"Hundred", "100", true, "P100 Finish"},
                                           PercentileCase{"Zero", "0", true, "P0 Finish"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The cells whose state depends on the measure: the cash flow highlighter, and the custom bar with
// its colour, which share one flag because they lock and unlock together.
struct CellStateCase {
  const char* name;
  int measure;
  bool pcfEditable;
  bool barEditable;
};

class RiskPercentileCellStateTest : public RiskPercentilesGridTest,
                                    public ::testing::WithParamInterface<CellStateCase> {};

TEST_P(RiskPercentileCellStateTest, TheMeasureDecidesWhichCellsCanBeEdited) {
  const CellStateCase& c = GetParam();
  ShowOne(c.measure, 80.0);
  const GridCellModel& cells = grid.Cells();
  EXPECT_TRUE(cells.IsCellEditable(1, Grid::kType));
  EXPECT_TRUE(cells.IsCellEditable(1, Grid::kPercentile));
  // The field name is made from the measure and the percentile, so it is shown but not typed.
  EXPECT_FALSE(cells.IsCellEditable(1, Grid::kTaskField));
  EXPECT_TRUE(cells.IsCellEditable(1, Grid::kDistributionHighlighter));
  EXPECT_TRUE(cells.IsCellEditable(1, Grid::kAddColumn));
  EXPECT_EQ(cells.IsCellEditable(1, Grid::kPcfHighlighter), c.pcfEditable);
  EXPECT_EQ(cells.IsCellEditable(1, Grid::kCustomBar), c.barEditable);
  EXPECT_EQ(cells.IsCellEditable(1, Grid::kBarColour), c.barEditable);
  // The colour is painted only where a bar can be chosen. On the other measures the cell has no
  // background, although the entry still holds a colour.
  EXPECT_EQ(cells.Cell(1, Grid::kBarColour)->background.has_value(), c.barEditable);
}

// Only Start and Finish can have a bar, and only Cost can be highlighted in the cash flow.
// Duration and Float have neither.
INSTANTIATE_TEST_SUITE_P(Measures, RiskPercentileCellStateTest,
                         ::testing::Values(CellStateCase{"Duration", kPercentileDuration, false, false},
                                           CellStateCase{"Start", kPercentileStart, false, true},
                                           CellStateCase{"Finish", kPercentileFinish, false, true},
                                           CellStateCase{"Float", kPercentileFloat, false, false},
                                           CellStateCase{"Cost", kPercentileCost, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RiskPercentilesGridTest, ChoicesAndTheColourCellSetTheEntry) {
  ShowOne(kPercentileStart, 80.0);
  GridCellModel& cells = grid.Cells();
  // The cell's type and choices are checked once it has the focus.
  grid.SetFocusCell(1, Grid::kCustomBar);
  ASSERT_EQ(cells.Cell(1, Grid::kCustomBar)->type, GridCellType::combo);
  EXPECT_EQ(cells.Cell(1, Grid::kCustomBar)->choices, (std::vector<std::string>{"No Bar", "Bar", "Milestone"}));
  // Choices match whatever the case of the letters: "milestone" here and "YES" below both count.
  ASSERT_TRUE(cells.CommitText(1, Grid::kCustomBar, "milestone"));
  EXPECT_EQ(grid.Entries()[0].customBar, kPercentileMilestone);
  // A text outside the list is not refused as a wrong measure name is: the commit returns true and
  // the entry keeps its old choice.
  ASSERT_TRUE(cells.CommitText(1, Grid::kCustomBar, "Other"));
  EXPECT_EQ(grid.Entries()[0].customBar, kPercentileMilestone);

  grid.SetFocusCell(1, Grid::kDistributionHighlighter);
  EXPECT_EQ(cells.Cell(1, Grid::kDistributionHighlighter)->choices, (std::vector<std::string>{"No", "Yes"}));
  ASSERT_TRUE(cells.CommitText(1, Grid::kDistributionHighlighter, "No"));
  EXPECT_EQ(grid.Entries()[0].distributionHighlighter, 0);
  ASSERT_TRUE(cells.CommitText(1, Grid::kAddColumn, "YES"));
  EXPECT_EQ(grid.Entries()[0].column, 1);

  grid.SetFocusCell(1, Grid::kBarColour);
  ASSERT_EQ(cells.Cell(1, Grid::kBarColour)->type, GridCellType::colour);
  // A colour comes back through its own call rather than as committed text, and the entry stores
  // it as a plain number.
  cells.FinishColourChoice(1, Grid::kBarColour, ColourRef{0x00FF00});
  EXPECT_EQ(grid.Entries()[0].colour, 0x00FF00);

  // Changing the Type of a Start entry to Cost locks its bar cells.
  ASSERT_TRUE(cells.CommitText(1, Grid::kType, "Cost"));
  // Only the measure changes. The percentile of 80 stays, so the field goes from P80 Start to P80
  // Cost.
  EXPECT_EQ(grid.Entries()[0].kind, kPercentileCost);
  EXPECT_FALSE(cells.IsCellEditable(1, Grid::kCustomBar));
  EXPECT_EQ(cells.GetItemText(1, Grid::kTaskField), "P80 Cost");
}

TEST_F(RiskPercentilesGridTest, TheBlankRowTakesNoEntryBeyondTheFiftieth) {
  // With 49 entries in rows 1 to 49, the blank row is row 50, which equals kCapacity. Naming a
  // type there makes the fiftieth entry.
  grid.SetEntries(std::vector<CRiskPercentileEntry>(Grid::kCapacity - 1));
  ASSERT_TRUE(grid.Cells().CommitText(Grid::kCapacity, Grid::kType, "Cost"));
  ASSERT_EQ(grid.Entries().size(), 50u);
  // The full table still shows a blank row, now row 51, which makes 52 rows with the header. The
  // limit is enforced when a type is committed there, not by hiding the row.
  const int blank = Grid::kCapacity + 1;
  ASSERT_EQ(grid.Cells().RowCount(), blank + 1);
  EXPECT_FALSE(grid.Cells().CommitText(blank, Grid::kType, "Cost"));
  EXPECT_EQ(grid.Entries().size(), 50u);
  EXPECT_EQ(grid.Cells().GetItemText(blank, Grid::kType), "");
  EXPECT_EQ(LastMessage(), "The Risk Percentiles table holds at most 50 entries.");
  // A longer list handed in is cut to the capacity.
  grid.SetEntries(std::vector<CRiskPercentileEntry>(60));
  EXPECT_EQ(grid.Entries().size(), 50u);
}

// Rows count from 1 here because of the header. Each move returns the row where the entry ends up,
// so a caller can keep it selected.
TEST_F(RiskPercentilesGridTest, MovesAndDeleteFollowTheEntryAndIgnoreTheEnds) {
  grid.SetEntries({{kPercentileStart, 10.0, 0}, {kPercentileFinish, 20.0, 0}, {kPercentileCost, 30.0, 0}});
  const auto percentiles = [this] {
    std::vector<double> values;
    for (const CRiskPercentileEntry& e : grid.Entries()) values.push_back(e.percentile);
    return values;
  };
  // The first entry cannot go up and the last cannot go down past the blank row. The row comes
  // back unchanged and the order stays.
  EXPECT_EQ(grid.MoveUp(1), 1);
  EXPECT_EQ(grid.MoveDown(3), 3);
  EXPECT_EQ(grid.MoveUp(4), 4);  // the blank row
  EXPECT_EQ(percentiles(), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(grid.MoveUp(3), 2);
  EXPECT_EQ(percentiles(), (std::vector<double>{10, 30, 20}));
  // The cells are refreshed with the entries, so row 2 now names the Cost entry that came up from
  // row 3.
  EXPECT_EQ(grid.Cells().GetItemText(2, Grid::kTaskField), "P30 Cost");
  EXPECT_EQ(grid.MoveDown(1), 2);
  EXPECT_EQ(percentiles(), (std::vector<double>{30, 10, 20}));
  // The same row number comes back, and row 2 now shows the entry with 20 that followed the
  // deleted one.
  EXPECT_EQ(grid.DeleteEntry(2), 2);
  EXPECT_EQ(percentiles(), (std::vector<double>{30, 20}));
  EXPECT_EQ(grid.Cells().RowCount(), 4);
  EXPECT_EQ(grid.DeleteEntry(3), 3);  // the blank row
  EXPECT_EQ(grid.Entries().size(), 2u);
}

class OrphanedPercentileFieldsTest : public RiskPercentilesGridTest {
 protected:
  // The field gets the type of a Finish percentile whatever its name says, so "P90 Cost" has that
  // type too. A name the plan already has, such as "P80 Finish", is found and not added twice.
  int AddField(const std::string& name) {
    return plan->GetTaskFields().FindOrAddUserField(name, GetPercentileFieldType(kPercentileFinish));
  }
  // The lookup needs somewhere to put the field's id, which is not used here.
  bool HasField(const std::string& name) {
    int id = -1;
    return plan->GetTaskFields().FindUserFieldByName(id, name);
  }
  // A new plan's entries (P50 and P80 of Start, Finish and Cost), whose
  // fields it already has.
  const std::vector<CRiskPercentileEntry> entries = plan->RiskPercentiles().entries;
};

// Of the five names, "P80 Finish" belongs to an entry, "Plan Finish" has no number after the P,
// and "P90 Cost" is left out as well. That leaves "P90 Finish" and "P5 Float", listed with a comma
// and no space.
TEST_F(OrphanedPercentileFieldsTest, OnlyUnnamedPercentileLikeFieldsAreOfferedAndYesDeletesThem) {
  for (const char* name : {"P90 Finish", "P90 Cost", "Plan Finish", "P80 Finish", "P5 Float"}) AddField(name);
  std::string names;
  EXPECT_EQ(FindOrphanedPercentileFields(plan->GetTaskFields(), entries, names).size(), 2u);
  EXPECT_EQ(names, "P90 Finish,P5 Float");

  // Cleared after the fields were added, so that the check after the No answer sees only what the
  // offer itself did.
  plan->SetModifiedFlag(false);
  test.Prompt().Script(PromptResult::No);
  EXPECT_EQ(OfferOrphanedPercentileFieldDeletion(*plan, entries), 0);
  EXPECT_TRUE(HasField("P90 Finish"));
  EXPECT_FALSE(plan->IsModified());
  // One prompt covers both fields.
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].caption, "Risk Percentile Task Fields");
  EXPECT_EQ(test.Prompt().Shown()[0].dontTellMeKey, "RiskPercentileTaskField");

  test.Prompt().Script(PromptResult::Yes);
  // The return value is the number of fields deleted: 2 here, and 0 after No.
  EXPECT_EQ(OfferOrphanedPercentileFieldDeletion(*plan, entries), 2);
  EXPECT_FALSE(HasField("P90 Finish"));
  EXPECT_FALSE(HasField("P5 Float"));
  for (const char* kept : {"P90 Cost", "Plan Finish", "P80 Finish"}) EXPECT_TRUE(HasField(kept)) << kept;
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(RiskPercentilesGridTest, TheCommandStoresTheTableAndItsFieldsAndMarksThePlanModified) {
  plan->SetModifiedFlag(false);
  RiskPercentilesValues values = LoadRiskPercentilesValues(*plan);
  EXPECT_EQ(values.entries, plan->RiskPercentiles().entries);
  // A new plan has fields for P50 and P80 only, so finding "P90 Finish" below proves that the
  // store added it.
  values.entries = {{kPercentileFinish, 90.0, 0}};
  values.sheetName = "Gantt";
  values.calculateAfterRun = true;
  StoreRiskPercentilesCommand(*plan, values);
  EXPECT_EQ(plan->RiskPercentiles().entries, values.entries);
  // The dialog's sheet name is kept in the plan as the group name.
  EXPECT_EQ(plan->RiskPercentiles().groupName, "Gantt");
  EXPECT_TRUE(plan->Settings().risk.m_bCreateRiskWindowAfterAnalysis);
  int id = -1;
  EXPECT_TRUE(plan->GetTaskFields().FindUserFieldByName(id, "P90 Finish"));
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(RiskPercentilesGridTest, EntriesStoredFromTheOptionsMarkThePlanOnlyWhenTheyChange) {
  plan->SetModifiedFlag(false);
  RiskPercentilesValues values = LoadRiskPercentilesValues(*plan);
  values.calculateAfterRun = true;  // the options dialog stores this on its own OK
  // This store writes the entries alone. They equal the plan's, so the plan stays unmodified and
  // the changed calculateAfterRun is left out of the settings.
  StoreRiskPercentileEntries(*plan, values);
  EXPECT_FALSE(plan->IsModified());
  EXPECT_FALSE(plan->Settings().risk.m_bCreateRiskWindowAfterAnalysis);
  // One entry fewer is a real change, so the same call now marks the plan.
  values.entries.pop_back();
  StoreRiskPercentileEntries(*plan, values);
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(plan->RiskPercentiles().entries.size(), values.entries.size());
}

}  // namespace
}  // namespace quel

// The Columns dialog's working copy on a real plan: formula references
// follow added, removed and moved columns, formulas are checked with the
// plan's compiler, and the result is one undo step.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/view_barchart.h"

namespace quel {

namespace {

// Formulas name columns from 1 while Column() and the current index count from 0, so Column(4) is
// COL5. Each test changes a ColumnSetup built from the view's settings; the view itself changes
// only when the setup is handed to TakeColumnSetup().
class ColumnSetupTest : public ViewUndoPlanTest {
 protected:
  // Columns 1-3 left, 4-7 right (the new view's layout); column 5 is made a
  // calculated column with the formula.
  ColumnSetup Setup(const std::string& formulaOf5, int current = 0) {
    ColumnSetup setup(&Plan(), Plan().GetTaskFields(), View().Settings(), current);
    if (!formulaOf5.empty()) {
      setup.Column(4).SetFieldId(Plan().GetTaskFields(), ColumnDef::kCalculatedField);
      setup.Column(4).m_strFormula = formulaOf5;
    }
    return setup;
  }
};

TEST_F(ColumnSetupTest, RemovingAColumnMarksItsReferencesAndShiftsLaterOnes) {
  ColumnSetup setup = Setup("COL2+COL3", 1);
  ASSERT_TRUE(setup.RemoveCurrent());
  // Column 2 is removed, so its reference gets the prefix ERR and keeps its number, while COL3
  // moves down to COL2. The formula's own column goes from index 4 to 3.
  EXPECT_EQ(setup.Column(3).m_strFormula, "ERRCOL2+COL2");
  EXPECT_EQ(setup.LeftCount(), 2);
  EXPECT_EQ(setup.Current(), 1);
}

// `current` is the index of the column to move and `formulaColumnAfter` the index where the
// formula is found after the move, both counted from 0.
struct ColumnMoveCase {
  const char* formula;
  int current;
  bool down;
  const char* expected;
  int formulaColumnAfter;
};

class ColumnSetupMoveTest : public ColumnSetupTest, public ::testing::WithParamInterface<ColumnMoveCase> {};

TEST_P(ColumnSetupMoveTest, ReferencesFollowTheTwoColumnsThatChangedPlaces) {
  const ColumnMoveCase& move = GetParam();
  ColumnSetup setup = Setup(move.formula, move.current);
  // The move acts on the sheet that is shown, so the right sheet is chosen for an index past the
  // left columns.
  setup.rightShown = move.current >= setup.LeftCount();
  ASSERT_TRUE(move.down ? setup.MoveDown() : setup.MoveUp());
  EXPECT_EQ(setup.Column(move.formulaColumnAfter).m_strFormula, move.expected);
}

// References to the moving column come out in lower case and those to its neighbour in upper case.
// In the second case column 6 goes down to 7: COL6 becomes col7 and COL7 becomes COL6. In the
// first case column 2 goes down, so COL3 becomes COL2 and COL4 is untouched.
INSTANTIATE_TEST_SUITE_P(ColumnSetupMoves, ColumnSetupMoveTest,
                         ::testing::Values(ColumnMoveCase{"COL3*COL4", 1, true, "COL2*COL4", 4},
                                           ColumnMoveCase{"COL6*COL7", 5, true, "col7*COL6", 4},
                                           ColumnMoveCase{"COL7*COL6", 6, false, "col6*COL7", 4},
                                           // The moving column's mark survives the insertion step.
                                           ColumnMoveCase{"COL2+COL3", 2, false, "COL3+col2", 4}));

TEST_F(ColumnSetupTest, MovingColumnThreeDownOverTheSheetsKeepsPlacesAndFormulas) {
  // Column 3 is the last left column: it joins the right sheet in place.
  ColumnSetup setup = Setup("COL3*COL4", 2);
  // Only the border between the sheets moves, from 3 left and 4 right to 2 and 5. No column
  // changes its number, so the references must stay as they are.
  ASSERT_TRUE(setup.MoveDown());
  EXPECT_EQ(setup.LeftCount(), 2);
  EXPECT_EQ(setup.RightCount(), 5);
  EXPECT_EQ(setup.Column(4).m_strFormula, "COL3*COL4");
}

TEST_F(ColumnSetupTest, MovingColumnThreeDownInsideASheetSwapsItsReferences) {
  ColumnSetup setup = Setup("COL3*COL4", 0);
  // Make 1-4 left so that column 3 moves inside the left sheet.
  setup.rightShown = true;
  // Index 3 is column 4, the first on the right. Moving it up takes it across the border without a
  // new number, and only the second move swaps columns 3 and 4.
  setup.SetCurrent(3);
  ASSERT_TRUE(setup.MoveUp());
  setup.SetCurrent(2);
  ASSERT_TRUE(setup.MoveDown());
  EXPECT_EQ(setup.Column(4).m_strFormula, "col4*COL3");
}

// The first formula names its own column 5 directly. The second gets there by a detour: column 5
// uses COL6, whose formula is COL5.
TEST_F(ColumnSetupTest, AFormulaReachingItsOwnColumnIsRefusedAtOk) {
  for (const char* formula : {"COL5+1", "COL6"}) {
    ColumnSetup setup = Setup(formula);
    setup.Column(5).SetFieldId(Plan().GetTaskFields(), ColumnDef::kCalculatedField);
    setup.Column(5).m_strFormula = "COL5";
    const auto refusal = setup.ValidateAll();
    ASSERT_TRUE(refusal.has_value()) << formula;
    EXPECT_EQ(refusal->code, ColumnSetup::kColumnLoopError);
    // The refusal holds an index from 0, and the message shows the column number from 1.
    EXPECT_EQ(setup.RefusalMessage(*refusal), "Column loop detected in column " + std::to_string(refusal->column + 1));
  }
}

TEST_F(ColumnSetupTest, AFormulaOfUnknownTokensIsRefusedWithItsTextAndNotTaken) {
  ColumnSetup setup = Setup("", 1);
  EXPECT_FALSE(setup.CommitFormula("COL1 +* @@nonsense", false));
  EXPECT_FALSE(context_.Context().m_strLastError.empty());
  // The refused formula must not turn the column into a calculated one; the field changes only
  // with the accepted formula below.
  EXPECT_NE(setup.Column(1).m_field.GetFieldId(), ColumnDef::kCalculatedField);
  EXPECT_TRUE(setup.CommitFormula("COL1", false));
  EXPECT_EQ(setup.Column(1).m_field.GetFieldId(), ColumnDef::kCalculatedField);
}

TEST_F(ColumnSetupTest, AnEmptyWeightingBoxMakesAHiddenWeightingColumnTheReportLists) {
  ColumnSetup setup = Setup("COL1", 4);
  setup.Column(4).m_chSummary = 'w';
  ASSERT_TRUE(setup.CommitWeightingFormula("", false));
  ASSERT_TRUE(setup.HasWeightingColumn());
  // The hidden weighting column is counted on the right as well, 4 + 1 = 5, and stands last at
  // index 7.
  EXPECT_EQ(setup.RightCount(), 5);
  EXPECT_EQ(setup.Column(7).m_strFormula, "");
  EXPECT_EQ(setup.ListEntries(true).size(), static_cast<std::size_t>(setup.RightCount()));
  EXPECT_NE(setup.Report("App").find("weighting"), std::string::npos);
  // Removing the last 'w' column drops the weighting column too.
  setup.rightShown = true;
  ASSERT_TRUE(setup.RemoveCurrent());
  EXPECT_FALSE(setup.HasWeightingColumn());
  // Two columns go at once, the one with 'w' and the weighting column that served it, so 5 becomes
  // 3.
  EXPECT_EQ(setup.RightCount(), 3);
}

TEST_F(ColumnSetupTest, AddingOnTheLeftBlankEntryAppendsToTheLeftSheetAndShiftsRightReferences) {
  ColumnSetup setup = Setup("COL1+COL4+COL6", 3);
  // The index just past the last left column stands for the blank entry, so the new field is
  // appended there as column 4. Columns from 4 on shift by one: COL4 becomes COL5, COL6 becomes
  // COL7, and COL1 stays. The formula moves from index 4 to 5.
  setup.SetCurrent(setup.LeftCount());
  ASSERT_TRUE(setup.AddField(task_field::kDescription));
  EXPECT_EQ(setup.LeftCount(), 4);
  EXPECT_EQ(setup.Current(), 3);
  EXPECT_EQ(setup.Column(5).m_strFormula, "COL1+COL5+COL7");
  EXPECT_EQ(setup.ListEntries(false)[3], "  4\t" + Plan().GetTaskFields().GetField(task_field::kDescription).LongName);
}

TEST_F(ColumnSetupTest, FullSheetAddsNothingAndTheOnlyLeftColumnStays) {
  ColumnSetup setup = Setup("");
  while (setup.ColumnCount() < ColumnSetup::kCapacity) ASSERT_TRUE(setup.AddField(task_field::kId));
  EXPECT_FALSE(setup.AddField(task_field::kId));
  // A new setup is needed because the first one is now full. Two removals take the left sheet from
  // 3 columns to 1. That last one can't be removed, nor moved down, since the move would hand it
  // to the right sheet and leave the left one empty.
  ColumnSetup single = Setup("");
  single.SetCurrent(0);
  ASSERT_TRUE(single.RemoveCurrent());
  ASSERT_TRUE(single.RemoveCurrent());
  EXPECT_EQ(single.LeftCount(), 1);
  EXPECT_FALSE(single.RemoveCurrent());
  EXPECT_FALSE(single.MoveDown());
}

TEST_F(ColumnSetupTest, AFieldThePlanDoesNotKnowListsAsError) {
  ColumnSetup setup = Setup("");
  setup.Column(0).m_field.FromText("NO SUCH FIELD");
  EXPECT_NE(setup.ListEntries(false)[0].find("error"), std::string::npos);
}

TEST_F(ColumnSetupTest, TakingTheSetupIsOneUndoStepBackToTheSameBytes) {
  // Taken before the setup is applied. Comparing the whole stream shows that undo brings back the
  // calculated column 5 as well as the removed column.
  const std::string before = ViewStream();
  ColumnSetup setup = Setup("COL1", 1);
  ASSERT_TRUE(setup.RemoveCurrent());
  View().TakeColumnSetup(setup);
  EXPECT_EQ(View().Settings().m_leftColumnCount, 2);
  EXPECT_EQ(UndoText(), "Undo Gantt Chart Columns\tCtrl+Z");
  Plan().OnUndo();
  EXPECT_EQ(ViewStream(), before);
}

}  // namespace

}  // namespace quel

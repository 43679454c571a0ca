// The risk factor editor's row rules on the grid control's engine: the
// committed form of values, the entry row, correlations, deletion and OK.
#include <gtest/gtest.h>

#include "modules/risk_factors/editor/value_texts.h"
#include "tests/modules/risk_factors/editor_fixture.h"

namespace quel::riskfactors {
namespace {

TEST(EditorValueTexts, ACommittedValueCellTakesItsShownForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"95", "95.00%"}, {"95.5", "95.50%"}, {"95%", "95.00%"},      {"9.5%", "9.50%"},
      {"", "100.00%"},  {".5%", ".5%"},     {"95.500%", "95.500%"}, {"100.00%", "100.00%"}};
  for (const auto& [typed, shown] : cases) EXPECT_EQ(CommittedValueText(typed), shown) << typed;
  EXPECT_EQ(PercentCellText(90), "90.00%");
  EXPECT_EQ(WholeNumberText("12"), 12);
  EXPECT_FALSE(WholeNumberText("abc"));
  EXPECT_FALSE(WholeNumberText("1.5"));
  EXPECT_EQ(WithoutLastCharacter("Gr\xC3\xBC"), "Gr");
}

TEST_F(EditorTest, AnEmptyPlanOpensOneNumberedEntryRowUnderTheHeadings) {
  Open();
  ASSERT_TRUE(opened_);
  EXPECT_EQ(grid_.Rows(), 2);
  EXPECT_TRUE(grid_.RowHide(0));
  EXPECT_EQ(grid_.Text(1, -1), "1.");
  EXPECT_EQ(grid_.Text(-1, 0), "\r\nDescription");
  EXPECT_EQ(grid_.Text(-1, 8), "Likelihood\r\nCorrelated to");
  EXPECT_EQ(grid_.CurrentRow(), 1);
}

TEST_F(EditorTest, ADescriptionAndEnterMakeAFactorOfNeutralValuesAndANewEntryRow) {
  Open();
  AddFactors({"Ground"});
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1.", "Ground", "100.00%", "100.00%", "100.00%", "100.00%", "100.00%",
                                              "100.00%", "100.00%", "0"}));
  EXPECT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(grid_.Text(2, -1), "2.");
  EXPECT_EQ(grid_.CurrentRow(), 2);
}

TEST_F(EditorTest, TheStoredListFillsTheGridWithItsValuesShownAsPercentages) {
  StoreFactors(2);
  Open();
  EXPECT_EQ(grid_.Rows(), 4);
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2.", "F2", "100.00%", "100.00%", "100.00%", "100.00%", "100.00%",
                                              "100.00%", "100.00%", "0"}));
}

class CorrelationTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Open();
    AddFactors({"F1", "F2", "F3", "F4", "F5"});
    grid_.SetText(3, 7, "40.00%");
  }
  void Correlate(std::int16_t row, const std::string& text) {
    At(row, 8);
    grid_.SetText(row, 8, text);
    editor_->CommitCurrentRow();
  }
};

TEST_F(CorrelationTest, AFactorTiedToAnotherTakesItsLikelihoodAndGreysBothCells) {
  Correlate(5, "3");
  EXPECT_EQ(grid_.Text(5, 7), "40.00%");
  EXPECT_FALSE(grid_.CellEnabled(5, 7));
  EXPECT_FALSE(grid_.CellEnabled(3, 8));
  EXPECT_TRUE(grid_.CellEnabled(3, 7));
  EXPECT_TRUE(ui_->shown.empty());
  // A later change of the followed likelihood reaches its follower.
  At(3, 7);
  grid_.SetText(3, 7, "25");
  editor_->CommitCurrentRow();
  EXPECT_EQ(grid_.Text(5, 7), "25.00%");
}

TEST_F(CorrelationTest, ItselfAnUnknownFactorOrTextIsRefusedAndReadsZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "A Risk Factor cannot be correlated to itself."},
      {"6", "Invalid entry. Please enter the number of the risk factor you wish to correlate this risk factor to, for "
            "example 12.  Enter 0 to remove correlation."},
      {"abc", "Invalid entry. Please enter the number of the risk factor you wish to correlate this risk factor to, "
              "for example 12.  Enter 0 to remove correlation."}};
  for (const auto& [typed, message] : cases) {
    ui_->shown.clear();
    Correlate(5, typed);
    ASSERT_EQ(ui_->Texts(), std::vector<std::string>{message}) << typed;
    EXPECT_EQ(grid_.Text(5, 8), "0") << typed;
    EXPECT_TRUE(grid_.CellEnabled(5, 7)) << typed;
  }
}

TEST_F(CorrelationTest, DeletingARowFreesItsFollowersAndRenumbersTheRest) {
  Correlate(4, "3");
  Correlate(5, "2");
  grid_.DeselectAll();
  grid_.SetRowSelected(2, true);
  At(2, 0);
  editor_->DeleteRisk();
  EXPECT_EQ(ui_->Texts(), std::vector<std::string>{"Do you want to delete the selected Risk?"});
  EXPECT_EQ(grid_.Text(4, 0), "F5");
  EXPECT_EQ(grid_.Text(4, 8), "0");
  EXPECT_TRUE(grid_.CellEnabled(4, 7));
  EXPECT_EQ(grid_.Text(3, 0), "F4");
  EXPECT_EQ(grid_.Text(3, 8), "2");
  EXPECT_EQ(grid_.Text(4, -1), "4.");
  EXPECT_EQ(editor_->DeletedRows(), std::vector<std::int16_t>{2});
}

TEST_F(CorrelationTest, TheEntryRowAloneCannotBeDeletedAndANoKeepsEveryRow) {
  grid_.DeselectAll();
  grid_.SetRowSelected(6, true);
  editor_->DeleteRisk();
  EXPECT_EQ(ui_->Texts(), (std::vector<std::string>{"Do you want to delete the selected Risk?",
                                                    "Cannot Delete Selected Risk as Row Empty"}));
  ui_->answers = {MessageAnswer::No};
  grid_.SetRowSelected(1, true);
  editor_->DeleteRisk();
  EXPECT_EQ(grid_.Rows(), 7);
  EXPECT_TRUE(editor_->DeletedRows().empty());
}

TEST_F(CorrelationTest, ShiftAndAPressRecordTheRowsThatDeleteRiskRemoves) {
  grid_.DeselectAll();
  grid_.SetRowSelected(2, true);
  grid_.SetRowSelected(4, true);
  editor_->MouseDown(1, 1);
  editor_->DeleteRisk();
  EXPECT_EQ(editor_->DeletedRows(), (std::vector<std::int16_t>{4, 2}));
  EXPECT_EQ(grid_.Text(2, 0), "F3");
  EXPECT_EQ(grid_.Text(3, 0), "F5");
}

TEST_F(EditorTest, OkWithABlankDescriptionOpensThatRowEvenOutOfView) {
  Open();
  AddFactors({"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"});
  grid_.SetText(7, 0, "");
  editor_->Ok();
  EXPECT_FALSE(editor_->Closing());
  EXPECT_EQ(ui_->Texts(), std::vector<std::string>{
                              "A Risk Factor's description cannot be blank.  Please enter a valid description."});
  EXPECT_EQ(grid_.CurrentRow(), 7);
  EXPECT_EQ(grid_.CurrentCol(), 0);
  EXPECT_TRUE(grid_.IsEditMode());
  EXPECT_TRUE(Plan().GetCustomData("RiskFactors").empty());
}

TEST_F(EditorTest, ARefusedListTouchesNoAssignmentAndTheDeletionsReachThemOnceAfterwards) {
  StoreFactors(3);
  SetTaskText(1, "(1,3(P));(2)");
  SetTaskText(2, "(3)");
  Open();
  grid_.DeselectAll();
  grid_.SetRowSelected(1, true);
  At(1, 0);
  editor_->DeleteRisk();
  // The new first factor's most likely below its minimum: refused.
  grid_.SetText(1, 1, "120.00%");
  At(2, 0);
  editor_->Ok();
  EXPECT_FALSE(editor_->Closing());
  EXPECT_EQ(ui_->Texts().back(),
            "The Dur Likely Risk Percentage cannot be less than the Dur Min Risk Percentage in Row: 1");
  EXPECT_EQ(TaskText(1), "(1,3(P));(2)");
  EXPECT_EQ(ReadRiskFactorList(Plan().GetCustomData("RiskFactors")).factors.size(), 3u);
  grid_.SetText(1, 1, "100.00%");
  editor_->Ok();
  EXPECT_TRUE(editor_->Closing());
  EXPECT_EQ(TaskText(1), "(2(P));(1)");
  EXPECT_EQ(TaskText(2), "(2)");
  const auto stored = ReadRiskFactorList(Plan().GetCustomData("RiskFactors")).factors;
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].strDescription, "F2");
  editor_->Ok();
  EXPECT_EQ(TaskText(2), "(2)");
}

TEST_F(EditorTest, CancelStoresNothing) {
  Open();
  AddFactors({"Ground"});
  editor_->Cancel();
  EXPECT_TRUE(editor_->Closing());
  EXPECT_TRUE(Plan().GetCustomData("RiskFactors").empty());
}

}  // namespace
}  // namespace quel::riskfactors

namespace quel::riskfactors {
namespace {

TEST_F(EditorTest, TheEditCommandOpensTheEditorWhoseOkStoresTheListInThePlan) {
  std::vector<std::string> forms;
  ui_->onWindow = [&](ModuleWindow& window) {
    forms.emplace_back(window.FormName());
    auto& editor = static_cast<RiskFactorEditorForm&>(window);
    editor.Attach(grid_);
    if (!editor.Activate()) return true;
    grid_.CurrentPos(1, 0);
    grid_.SetText(1, 0, "Ground");
    editor.Ok();
    return editor.Closing();
  };
  module_->RunCommand("edit");
  EXPECT_EQ(forms, std::vector<std::string>{"frmEditRiskFactors"});
  const auto stored = ReadRiskFactorList(Plan().GetCustomData("RiskFactors")).factors;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].strDescription, "Ground");
}

}  // namespace
}  // namespace quel::riskfactors

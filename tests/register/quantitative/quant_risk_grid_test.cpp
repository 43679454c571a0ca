// The Quantitative page's risk grids: which risks are listed, editing them,
// deleting them, sorting, and the page's plan tabs, status line and moves.
#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/plan_settings.h"
#include "model/dates/duration_text.h"
#include "register/risk_audit_item.h"
#include "register/string_ids.h"
#include "register/window/register_menu.h"
#include "tests/register/quantitative/quant_page_fixture.h"

namespace quel {
namespace {

// Every risk but R1 and R5 has a reason to stay out: a closed status, deletion or not being
// quantifiable. A proposed risk counts as open enough to be listed.
TEST_F(QuantPageTest, OnlyQuantifiableOpenRisksAboveTheScoreAreListed) {
  AddOpenRisk("R1");
  AddOpenRisk("R2").Status = kRiskManagedClosed;
  CQualitativeRisk& deleted = AddOpenRisk("R3");
  deleted.Status = kRiskDeleted;
  AddOpenRisk("R4").Quantifiable = false;
  AddOpenRisk("R5").Status = kRiskProposed;
  CQualitativeRisk& closedWithImpacts = AddOpenRisk("R6");
  // R6 gets its impact while it is still open and is closed afterwards, to show that having
  // impacts does not keep a closed risk in the list.
  ShowQuantitative(&closedWithImpacts);
  Page().OnImpactSelectorTick("A1", true);
  closedWithImpacts.Status = kRiskRejectedClosed;
  dlg_->m_nStatusFilter = 63;
  ShowQuantitative();
  EXPECT_EQ(ListedRiskIds(), (std::vector<std::string>{"R1", "R5"}));
  // The risks grid has its blank row on top of the listed risks, which makes up the difference of
  // one.
  EXPECT_EQ(TaskRisks().Cells().RowCount(), Risks().Cells().RowCount() - 1);

  // A risk whose pre-mitigation score is under the threshold stays out.
  Options().IncludeRisksWithScore = true;
  Options().IncludeRisksWithScoreNum = 20;
  dlg_->ShowTab(kRegisterQualitativePage);
  // The indexes follow the order of adding: 0 is R1 and 4 is R5. Against a threshold of 20, a
  // score of 15 drops out and one of exactly 20 stays.
  dlg_->m_listRisks[0]->PreMitigation.Score = 15;
  dlg_->m_listRisks[4]->PreMitigation.Score = 20;
  ShowQuantitative();
  EXPECT_EQ(ListedRiskIds(), (std::vector<std::string>{"R5"}));
}

// With nothing to select, the whole impact side is switched off: the page, its grid and the
// selector, and the grid's heading is empty. The blank row remains so that a first risk can be
// entered.
TEST_F(QuantPageTest, WithoutListedRisksTheGridHoldsItsHeadingsAndTheBlankRow) {
  AddOpenRisk("R1").Status = kRiskImpactedClosed;
  ShowQuantitative();
  EXPECT_EQ(Risks().Cells().RowCount(), kQuantHeadingRows + 1);
  EXPECT_EQ(Risks().GetRowRisk(Risks().BlankRow()), nullptr);
  EXPECT_FALSE(Page().IsRiskImpactsEnabled());
  EXPECT_FALSE(RiskImpacts().IsEnabled());
  EXPECT_FALSE(view_.selectorEnabled);
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(0, 0), "");
}

// R1 is ticked while impacts are linked and R2 after linking is off. R1 therefore has an impact on
// both plans and R2 on the pre-mitigated one alone, which lets the row counts tell which plan and
// which risk the impacts grid is showing.
TEST_F(QuantPageTest, PlanTabsSetTheColumnsAndKeepTheSelectedRisk) {
  CQualitativeRisk& first = AddOpenRisk("R1", "Flood");
  CQualitativeRisk& second = AddOpenRisk("R2", "Strike");
  ShowQuantitative(&first);
  Page().OnImpactSelectorTick("A1", true);
  Options().LinkImpacts = false;
  Page().SelectRisk(&second);
  Page().OnImpactSelectorTick("B2", true);
  EXPECT_EQ(Risks().Cells().ColumnCount(), 6);
  EXPECT_EQ(view_.planNames, (std::vector<std::string>{"Pre-mitigated", "Post-mitigated"}));

  Page().OnPlanTabChanged(kPostMitigatedPlan);
  // The post-mitigated plan adds two columns for the mitigation; going back must take them away
  // again.
  EXPECT_EQ(Risks().Cells().ColumnCount(), 8);
  EXPECT_EQ(Risks().Cells().GetItemText(1, 6), "Mitigation Cost");
  EXPECT_EQ(Risks().Cells().GetItemText(1, 7), "Mitigation Response Title");
  // The tab change rebuilds the grid, yet the risk in focus must survive it in both directions.
  EXPECT_EQ(Page().GetActiveRisk(), &second);
  // The post assessment of R2 was made before the link was switched off.
  EXPECT_EQ(RiskImpacts().ImpactRowCount(), 0);
  EXPECT_EQ(window_.status, "Post-mitigated selected risk: R2 - Strike");
  Page().SelectRisk(&first);
  EXPECT_EQ(RiskImpacts().ImpactRowCount(), 1);
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(0, 0), "Impacts for Risk R1");
  // The selector's ticks follow the risk just selected, so B2 must not linger from the other one.
  EXPECT_EQ(view_.ticks, std::vector<std::string>{"A1"});

  Page().OnPlanTabChanged(kPreMitigatedPlan);
  EXPECT_EQ(Risks().Cells().ColumnCount(), 6);
  EXPECT_EQ(Page().GetActiveRisk(), &first);
}

// One commit in the blank row does several things: it creates the risk, gives it the next free ID,
// selects it and adds a new blank row below.
TEST_F(QuantPageTest, ATitleInTheBlankRowCreatesAQuantifiedRisk) {
  AddOpenRisk("001");
  ShowQuantitative();
  const int blank = Risks().BlankRow();
  ASSERT_TRUE(Risks().Cells().CommitText(blank, 2, "Supplier fails"));
  // The new risk takes over the row that was blank, so the same row number now finds it.
  CQualitativeRisk* made = Risks().GetRowRisk(blank);
  ASSERT_NE(made, nullptr);
  // The next ID keeps the width of the existing one: after 001 comes 002, not 2.
  EXPECT_EQ(made->ID, "002");
  EXPECT_EQ(made->Title, "Supplier fails");
  // A risk entered on this page starts out quantified, so its values can be edited at once.
  EXPECT_TRUE(made->Quantified);
  EXPECT_EQ(Risks().BlankRow(), blank + 1);
  EXPECT_EQ(Risks().GetRowRisk(Risks().BlankRow()), nullptr);
  EXPECT_EQ(Page().GetActiveRisk(), made);
  EXPECT_TRUE(dlg_->IsModified());
}

struct RiskCellEditCase {
  const char* name;
  int column;
  std::string text;
  bool accepted;
  std::string expectedType;
  std::string expectedTitle;
};

class QuantRiskCellEditTest : public QuantPageTest, public ::testing::WithParamInterface<RiskCellEditCase> {};

// Row 2 is the first risk; column 1 is its type and column 2 its title. Both properties are
// checked in each case, so an edit that spills over into the other one fails.
TEST_P(QuantRiskCellEditTest, TheCellSetsTheRisk) {
  const RiskCellEditCase& c = GetParam();
  CQualitativeRisk& risk = AddOpenRisk("R1", "Old");
  ShowQuantitative(&risk);
  EXPECT_EQ(Risks().Cells().CommitText(2, c.column, c.text), c.accepted);
  EXPECT_EQ(risk.GetTypeText(), c.expectedType);
  EXPECT_EQ(risk.Title, c.expectedTitle);
}

// The type goes by whether the text begins with an o of either case; anything else gives a threat.
// The title case expects a threat as well, which is what a new risk is.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantRiskCellEditTest,
    ::testing::Values(RiskCellEditCase{"LowerOIsAnOpportunity", 1, "opp", true, "Opportunity", "Old"},
                      RiskCellEditCase{"UpperOIsAnOpportunity", 1, "Opportunity", true, "Opportunity", "Old"},
                      RiskCellEditCase{"OtherLettersAreThreats", 1, "x", true, "Threat", "Old"},
                      RiskCellEditCase{"Title", 2, "New", true, "Threat", "New"}),
    [](const ::testing::TestParamInfo<RiskCellEditCase>& param) { return std::string(param.param.name); });

// The plan is the tab on which the cell is edited. For an Accept risk the cell is locked, so the
// last two fields do not come into play.
struct ProbabilityCellCase {
  const char* name;
  int plan;
  int response;
  std::string text;
  double expectedPercent;
  bool otherPlanFollows;
};

class QuantProbabilityCellTest : public QuantPageTest, public ::testing::WithParamInterface<ProbabilityCellCase> {};

TEST_P(QuantProbabilityCellTest, TheCellSetsThePlansProbability) {
  const ProbabilityCellCase& c = GetParam();
  CQualitativeRisk& risk = AddOpenRisk("R1");
  // The probability of a risk that is not quantified is read-only, which would hide what the
  // response does to the cell.
  risk.Quantified = true;
  risk.Response = c.response;
  // Both plans start at 10, which no case expects, so a change that reaches the wrong plan is
  // noticed.
  risk.PreMitigation.ProbabilityPercent = 10.0;
  risk.PostMitigation.ProbabilityPercent = 10.0;
  ShowQuantitative(&risk);
  Page().OnPlanTabChanged(c.plan);
  const int row = Risks().FindRiskRow(&risk);
  // Accept locks the cell even on the pre-mitigated plan and for a quantified risk.
  const bool editable = c.response != kResponseAccept;
  ASSERT_EQ(Risks().Cells().IsCellEditable(row, 4), editable);
  if (!editable) {
    // An Accept risk takes its probability from the qualitative side.
    EXPECT_FALSE(Risks().Cells().CommitText(row, 4, c.text));
    return;
  }
  ASSERT_TRUE(Risks().Cells().CommitText(row, 4, c.text));
  EXPECT_DOUBLE_EQ(risk.Assessment(c.plan).ProbabilityPercent, c.expectedPercent);
  // The level must move together with the percent, or the two would describe different bands.
  EXPECT_EQ(risk.Assessment(c.plan).ProbabilityLevel, dlg_->m_PID.FindProbabilityLevel(c.expectedPercent));
  // With plans numbered 0 and 1, this expression gives the other plan.
  EXPECT_EQ(risk.Assessment(1 - c.plan).ProbabilityPercent == c.expectedPercent, c.otherPlanFollows);
  EXPECT_EQ(Risks().Cells().GetItemText(row, 4), risk.GetProbabilityText(c.plan));
}

// Readable values are held at 100, so 250 becomes 100. A text that is no number is accepted and
// stored as 0, unlike a locked cell, which refuses the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantProbabilityCellTest,
    ::testing::Values(ProbabilityCellCase{"PercentOnPre", 0, kResponseReduce, "25%", 25.0, false},
                      ProbabilityCellCase{"NumberOnPost", 1, kResponseReduce, "40", 40.0, false},
                      ProbabilityCellCase{"HeldWithinAHundred", 0, kResponseReduce, "250", 100.0, false},
                      ProbabilityCellCase{"UnreadableIsZero", 0, kResponseReduce, "often", 0.0, false},
                      ProbabilityCellCase{"AcceptIsLocked", 0, kResponseAccept, "25%", 25.0, true}),
    [](const ::testing::TestParamInfo<ProbabilityCellCase>& param) { return std::string(param.param.name); });

// Locked does not mean blank here: the cell goes on showing the probability, in contrast to impact
// values that a shape leaves out.
TEST_F(QuantPageTest, AnUnquantifiedRisksProbabilityCellIsReadOnly) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  ShowQuantitative(&risk);
  EXPECT_FALSE(Risks().Cells().IsCellEditable(2, 4));
  EXPECT_EQ(Risks().Cells().GetItemText(2, 4), risk.GetProbabilityText(kPreMitigatedPlan));
}

// Columns 6 and 7 exist only on the post-mitigated plan, so the tab is changed before they are
// used.
TEST_F(QuantPageTest, TheMitigationCellsOfThePostPlanSetTheResponse) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  ShowQuantitative(&risk);
  Page().OnPlanTabChanged(kPostMitigatedPlan);
  ASSERT_TRUE(Risks().Cells().CommitText(2, 6, "1500"));
  EXPECT_DOUBLE_EQ(risk.ResponseTotalCost, 1500.0);
  EXPECT_EQ(Risks().Cells().GetItemText(2, 6), Doc().FormatCost(1500.0));
  ASSERT_TRUE(Risks().Cells().CommitText(2, 7, "Pump out"));
  EXPECT_EQ(risk.ResponseTitle, "Pump out");
  // The actions' costs make the total: the cell is then locked.
  risk.ResponseHasActions = true;
  // The flag was set on the risk directly, so the grid is rebuilt to bring the lock up to date.
  // The title in column 7 stays open to editing.
  Page().RebuildRiskGrid();
  EXPECT_FALSE(Risks().Cells().IsCellEditable(2, 6));
  EXPECT_TRUE(Risks().Cells().IsCellEditable(2, 7));
}

struct ImpactedTasksCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

// The cell takes the full list of impacted tasks, so the text adds what is new and removes what it
// leaves out.
class QuantImpactedTasksTest : public QuantPageTest, public ::testing::WithParamInterface<ImpactedTasksCase> {};

TEST_P(QuantImpactedTasksTest, TheListGivesTheImpactedTasks) {
  const ImpactedTasksCase& c = GetParam();
  CQualitativeRisk& risk = AddOpenRisk("R1");
  ShowQuantitative(&risk);
  // C3 is there beforehand, so each case shows whether an existing impact is kept or removed.
  Page().OnImpactSelectorTick("C3", true);
  ASSERT_TRUE(Risks().Cells().CommitText(2, 5, c.text));
  EXPECT_EQ(ImpactTasks(risk, kPreMitigatedPlan), c.expected);
  // The cell shows a text built from the impacts, not the one that was typed, so ignored and
  // repeated entries disappear from it.
  EXPECT_EQ(Risks().Cells().GetItemText(2, 5), risk.PreMitigation.GetTaskIdsText());
}

// For "b2,c3," the existing C3 keeps its place, B2 is added behind it and the empty piece after
// the last comma is ignored. In "a1, b2" the second piece keeps its blank, matches no task and is
// dropped, while A1 is still taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantImpactedTasksTest,
    ::testing::Values(ImpactedTasksCase{"UpperCasedWithoutDuplicates", "a1,A1,b2", {"A1", "B2"}},
                      ImpactedTasksCase{"HammockAndMonitorAreIgnored", "h1,a1,m1", {"A1"}},
                      ImpactedTasksCase{"ABlankStaysPartOfTheId", "a1, b2", {"A1"}},
                      ImpactedTasksCase{"KeptTaskStaysFirst", "b2,c3,", {"C3", "B2"}},
                      ImpactedTasksCase{"EmptyRemovesAll", "", {}}),
    [](const ::testing::TestParamInfo<ImpactedTasksCase>& param) { return std::string(param.param.name); });

TEST_F(QuantPageTest, AnIdAnotherRowHasIsRefusedAndNothingIsRenamed) {
  CQualitativeRisk& first = AddOpenRisk("R1");
  CQualitativeRisk& second = AddOpenRisk("R2");
  ShowQuantitative(&second);
  // R2 stands in row 3. The refused ID must leave both risks and the cell as they were, with one
  // message to say why.
  EXPECT_FALSE(Risks().Cells().CommitText(3, 0, "R1"));
  EXPECT_EQ(second.ID, "R2");
  EXPECT_EQ(first.ID, "R1");
  EXPECT_EQ(Risks().Cells().GetItemText(3, 0), "R2");
  EXPECT_EQ(PromptTexts(), std::vector<std::string>{LoadResString(kStrRiskIdExists)});

  const int blank = Risks().BlankRow();
  // A taken ID in the blank row is refused as well, and no half-made risk may stay in the
  // register.
  EXPECT_FALSE(Risks().Cells().CommitText(blank, 0, "R2"));
  EXPECT_EQ(dlg_->m_listRisks.size(), 2u);

  ASSERT_TRUE(Risks().Cells().CommitText(3, 0, "R9"));
  EXPECT_EQ(second.ID, "R9");
  // A rename also has to reach the first history item, so that the history stays with the new ID.
  EXPECT_EQ(second.GetFirstHistoryItem()->ID, "R9");
}

// Deleting comes in as a commit of a special text in one cell and applies to all selected rows.
// The commit returns false after No and Yes alike, so the outcome has to be read from the risks.
TEST_F(QuantPageTest, DeletingTwoSelectedRowsAsksOnceAndNoChangesNothing) {
  AddOpenRisk("R1");
  AddOpenRisk("R2");
  AddOpenRisk("R3");
  ShowQuantitative();
  Risks().SetSelectedRows({2, 3});
  // Answers the next question. Being asked once for each row would give two texts below instead of
  // one.
  prompt_->Script(PromptResult::No);
  EXPECT_FALSE(Risks().Cells().CommitText(2, 2, kDeleteRowText));
  EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Are you sure you want to delete the selected risks?"});
  EXPECT_EQ(ListedRiskIds(), (std::vector<std::string>{"R1", "R2", "R3"}));
  // The cell must go back to its title and not keep the text that stood for the deletion.
  EXPECT_EQ(Risks().Cells().GetItemText(2, 2), "Risk");
  for (const auto& risk : dlg_->m_listRisks) EXPECT_EQ(risk->Status, kRiskOpen);

  prompt_->Script(PromptResult::Yes);
  // The selection is set again before the second attempt, so this one does not depend on what the
  // first left selected.
  Risks().SetSelectedRows({2, 3});
  EXPECT_FALSE(Risks().Cells().CommitText(2, 2, kDeleteRowText));
  // Two messages in all, one for each attempt.
  EXPECT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_EQ(ListedRiskIds(), std::vector<std::string>{"R3"});
  // Deleted risks remain in the register's list with their status changed, so the indexes still
  // hold; they only leave the grid.
  EXPECT_EQ(dlg_->m_listRisks[0]->Status, kRiskDeleted);
  EXPECT_EQ(dlg_->m_listRisks[1]->Status, kRiskDeleted);
}

struct RiskSortCase {
  const char* name;
  int column;
  std::vector<std::string> ids;
  std::vector<double> probabilities;
  std::vector<std::string> expected;
};

class QuantRiskSortTest : public QuantPageTest, public ::testing::WithParamInterface<RiskSortCase> {};

// The rows must be ordered by the values behind the cells, not by their texts. The blank row takes
// no part in the sorting and stays last.
TEST_P(QuantRiskSortTest, RowsFollowTheStoredValues) {
  const RiskSortCase& c = GetParam();
  for (std::size_t i = 0; i < c.ids.size(); ++i) {
    CQualitativeRisk& risk = AddOpenRisk(c.ids[i]);
    risk.Quantified = true;
    risk.PreMitigation.ProbabilityPercent = c.probabilities[i];
  }
  ShowQuantitative();
  ASSERT_TRUE(Risks().SortByColumn(c.column, true));
  EXPECT_EQ(ListedRiskIds(), c.expected);
  EXPECT_EQ(Risks().GetRowRisk(Risks().BlankRow()), nullptr);
}

// As texts, 100 would come before 12.5 and 50; by value it comes last. IDs made up of digits alone
// compare as numbers, giving 2, 10, 100. One ID with a letter, 1a, turns the whole column to text
// order, where 100 comes before 1a and 1a before 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantRiskSortTest,
    ::testing::Values(RiskSortCase{"ProbabilityByValue", 4, {"A", "B", "C"}, {100, 12.5, 50}, {"B", "C", "A"}},
                      RiskSortCase{"DigitIdsByNumber", 0, {"100", "2", "10"}, {1, 1, 1}, {"2", "10", "100"}},
                      RiskSortCase{"MixedIdsByText", 0, {"100", "2", "1a"}, {1, 1, 1}, {"100", "1a", "2"}}),
    [](const ::testing::TestParamInfo<RiskSortCase>& param) { return std::string(param.param.name); });

TEST_F(QuantPageTest, ImpactRowsSortByTheStoredDurations) {
  CQualitativeRisk& risk = AddOpenRisk("R1");
  risk.Quantified = true;
  ShowQuantitative(&risk);
  Page().OnImpactSelectorTick("A1", true);
  Page().OnImpactSelectorTick("B2", true);
  // Shown in weeks with one decimal, four days are "0.8" and two "0.4":
  // their leading whole numbers are the same.
  Doc().Settings().display.m_eDurFormat = kDurationWeeks;
  Doc().Settings().display.m_nDurDecimals = 1;
  const int day = Doc().SubUnitsPerDay();
  // Single Value is a shape that shows the likely cell, the column sorted by below. The impacts
  // are changed directly, so the grid needs the refresh that follows.
  risk.PreMitigation.TaskImpacts[0].DurationShape = kShapeSingleValue;
  risk.PreMitigation.TaskImpacts[0].DurLikely = 4 * day;
  risk.PreMitigation.TaskImpacts[1].DurationShape = kShapeSingleValue;
  risk.PreMitigation.TaskImpacts[1].DurLikely = 2 * day;
  Page().RefreshRiskImpacts();
  ASSERT_EQ(RiskImpacts().Cells().GetItemText(2, 4), "0.8");
  ASSERT_EQ(RiskImpacts().Cells().GetItemText(3, 4), "0.4");
  ASSERT_TRUE(RiskImpacts().SortByColumn(4, true));
  // Ascending, the two days of B2 come before the four days of A1, the reverse of the order in
  // which they were ticked; a sort that did nothing would fail.
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 0), "B2");
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(3, 0), "A1");
  ASSERT_TRUE(RiskImpacts().SortByColumn(4, false));
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 0), "A1");
}

// R1 is in row 2, R2 in row 3 and the blank row is 4. The moves stop at the first risk and at the
// blank row, and do not wrap around.
TEST_F(QuantPageTest, PreviousAndNextMoveBetweenRiskRowsOnly) {
  AddOpenRisk("R1");
  CQualitativeRisk& second = AddOpenRisk("R2");
  ShowQuantitative(&second);
  ASSERT_EQ(Risks().FocusRow(), 3);
  Page().SelectPreviousRisk();
  EXPECT_EQ(Risks().FocusRow(), 2);
  EXPECT_EQ(Page().GetActiveRisk()->ID, "R1");
  Page().SelectPreviousRisk();
  EXPECT_EQ(Risks().FocusRow(), 2) << "no risk row above the first";
  // Two steps from row 2 pass R2 and reach the blank row.
  Page().SelectNextRisk();
  Page().SelectNextRisk();
  EXPECT_EQ(Risks().FocusRow(), Risks().BlankRow());
  Page().SelectNextRisk();
  EXPECT_EQ(Risks().FocusRow(), Risks().BlankRow());
  // The blank row has no risk of its own, so the last risk passed stays the active one.
  EXPECT_EQ(Page().GetActiveRisk()->ID, "R2");
}

// OnCommand returns true when the command was handled, even where nothing changes as a result, as
// with deleting a plan.
TEST_F(QuantPageTest, TheToolbarCommandsReachThePageOnTheQuantitativeTab) {
  AddOpenRisk("R1");
  AddOpenRisk("R2");
  ShowQuantitative(dlg_->m_listRisks[0].get());
  EXPECT_TRUE(dlg_->OnCommand(register_cmd::kSelectNextRisk));
  EXPECT_EQ(Page().GetActiveRisk()->ID, "R2");
  EXPECT_TRUE(dlg_->OnCommand(register_cmd::kSelectPreviousRisk));
  EXPECT_EQ(Page().GetActiveRisk()->ID, "R1");
  EXPECT_TRUE(dlg_->OnCommand(register_cmd::kAddNewRisk));
  // The command creates no risk itself. It asks the view to open the ID cell of the blank row, and
  // the risk comes with what is entered there.
  EXPECT_EQ(view_.edited, (GridCellPos{Risks().BlankRow(), 0}));
  // Two plans are all the page works with: deleting one is refused unasked.
  EXPECT_TRUE(dlg_->OnCommand(register_cmd::kDeleteRiskPlan));
  EXPECT_EQ(Page().m_nRiskPlans, 2);
  EXPECT_EQ(Page().m_nActivePlan, 0);
  EXPECT_TRUE(prompt_->Messages().empty());
}

// In the task view the roles are turned round: a task is chosen and the risks are ticked. The
// ticks must change the same impacts as those set from the risk's side.
TEST_F(QuantPageTest, TheTaskViewTicksTheRisksOfTheChosenTask) {
  CQualitativeRisk& first = AddOpenRisk("R1");
  CQualitativeRisk& second = AddOpenRisk("R2");
  ShowQuantitative(&first);
  Page().OnImpactSelectorTick("A1", true);
  Page().ShowView(kQuantTaskView);
  EXPECT_EQ(view_.shownMode, kQuantTaskView);
  Page().OnTaskSelectorCurrent("A1");
  EXPECT_EQ(window_.status, "Pre-mitigated selected task: A1 - Task A1");
  EXPECT_EQ(TaskImpacts().Cells().GetItemText(0, 0), "Impacts for Task A1");
  EXPECT_TRUE(TaskRisks().IsRiskTicked(&first));
  EXPECT_FALSE(TaskRisks().IsRiskTicked(&second));
  EXPECT_EQ(TaskImpacts().ImpactRowCount(), 1);

  const int row = TaskRisks().FindRiskRow(&second);
  // Space in column 0 ticks the risk, which gives it an impact on the chosen task. The second
  // press removes that impact again.
  ASSERT_TRUE(TaskRisks().Cells().StartEdit(row, 0, {GridEditStart::Kind::space}) == GridEditAction::none);
  EXPECT_EQ(ImpactTasks(second, kPreMitigatedPlan), std::vector<std::string>{"A1"});
  EXPECT_TRUE(TaskRisks().IsRiskTicked(&second));
  EXPECT_EQ(TaskImpacts().ImpactRowCount(), 2);
  // The row number is used again, so a tick must not move the risk to another row.
  ASSERT_TRUE(TaskRisks().Cells().StartEdit(row, 0, {GridEditStart::Kind::space}) == GridEditAction::none);
  EXPECT_TRUE(ImpactTasks(second, kPreMitigatedPlan).empty());
  EXPECT_EQ(TaskImpacts().ImpactRowCount(), 1);
}

// The register is saved first, so that both risks exist for the window opened next; the window's
// state is saved by a separate call.
TEST_F(QuantPageTest, TheWindowStateBringsBackThePlanTheViewAndTheRisk) {
  AddOpenRisk("R1");
  CQualitativeRisk& second = AddOpenRisk("R2");
  ShowQuantitative(&second);
  Page().OnPlanTabChanged(kPostMitigatedPlan);
  Page().ShowView(kQuantTaskView);
  ASSERT_TRUE(dlg_->SaveRegister());
  dlg_->SaveWindowState();

  auto reopened = OpenRegister();
  CRiskRegisterQnt& page = *reopened->m_pQuant;
  // The tab is not shown by the test, so the plan, the view and the risk must all be restored by
  // opening alone.
  EXPECT_EQ(reopened->GetSelectedTab(), kRegisterQuantitativePage);
  EXPECT_EQ(page.m_nActivePlan, kPostMitigatedPlan);
  EXPECT_EQ(page.m_nViewMode, kQuantTaskView);
  ASSERT_NE(page.GetActiveRisk(), nullptr);
  EXPECT_EQ(page.GetActiveRisk()->ID, "R2");
  // Eight columns show that the grid was laid out for the restored plan, not just that its number
  // was read back.
  EXPECT_EQ(page.RisksGrid().Cells().ColumnCount(), 8);
}

// The fraction is the position divided by the extent, 300 of 600 being 0.5, and is held between 0
// and 1. An extent of 0 gives 1 without a division by zero.
TEST(QuantSplitFractionTest, ADragBeyondTheFarEdgeIsHeldAtOne) {
  EXPECT_DOUBLE_EQ(QuantSplitFraction(300, 600), 0.5);
  EXPECT_DOUBLE_EQ(QuantSplitFraction(900, 600), 1.0);
  EXPECT_DOUBLE_EQ(QuantSplitFraction(-5, 600), 0.0);
  EXPECT_DOUBLE_EQ(QuantSplitFraction(10, 0), 1.0);
}

}  // namespace
}  // namespace quel

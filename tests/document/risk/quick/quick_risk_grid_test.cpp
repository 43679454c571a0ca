// The rule grid of the templated quick risk page, and the checks and the
// apply pass over its rows, on a small real plan.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/quick_risk_grid.h"
#include "document/risk/quick/quick_risk_template_apply.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_map_text.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {
namespace {

// Types rules into the quick risk grid, turns them into duration risks on a real plan, and reads
// the risks back. The plan holds summary S1 with tasks A, B and C and milestone M below it, and
// gtest builds plan and grid anew for each test. Rules usually go in through AddRule,
// CheckQuickRiskRows picks the usable rows, and ApplyQuickRiskRows writes the risks that RiskOf
// then looks up. The later tests follow correlation pairs through apply, undo and redo, where a
// pair has to appear or vanish on both of its risks.
class QuickRiskGridPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    CTaskFields& fields = plan->GetTaskFields();
    phase = fields.FindOrAddUserField("phase", kFieldTypeText);
    cost = fields.FindOrAddUserField("Cost Code", kFieldTypeNumber);
    summary = AppendTestTask(*plan, "S1", 0, kTaskSummary, "Site");
    for (const char* id : {"A", "B", "C"}) {
      const int t = AppendTestTask(*plan, id, 10);
      ASSERT_TRUE(plan->AddParentChildLinks(summary, t));
      tasks.push_back(t);
    }
    milestone = AppendTestTask(*plan, "M", 0, kTaskFinishMilestone);
    ASSERT_TRUE(plan->AddParentChildLinks(summary, milestone));
    // A matches phase "abc" and B matches Cost Code 10, so a rule on either field finds one task.
    // C matches neither and is reached through the summary or a filter.
    SetField(tasks[0], phase, "abc");
    SetField(tasks[1], cost, "10");
    // Setting up with no stored rows leaves the heading as row 0 and one blank rule row, row 1.
    // Fields and tasks are added first so that the choice lists can offer them.
    grid.SetUp({});
  }
  void SetField(int task, int field, const std::string& value) {
    plan->GetTask(task)->SetUserFieldValue(CTaskFieldAssigned(plan->GetTaskFields().GetField(field), value));
  }
  std::string Text(int row, int column) { return grid.Cells().GetItemText(row, column); }
  bool Editable(int row, int column) { return grid.Cells().IsCellEditable(row, column); }
  // A rule in the last row, as typed.
  int AddRule(const std::string& field, const std::string& value) {
    // The blank row is always the last one. Its index is taken before the commit because a known
    // field name appends a fresh blank row: the first rule lands in row 1, the second in row 2.
    const int row = grid.Cells().RowCount() - 1;
    EXPECT_TRUE(grid.Cells().CommitText(row, kQuickRiskFieldColumn, field));
    // Unlocking the cell by hand lets a value go in even if the field text left it read-only.
    grid.Cells().SetReadOnly(row, kQuickRiskValueColumn, false);
    EXPECT_TRUE(grid.Cells().CommitText(row, kQuickRiskValueColumn, value));
    return row;
  }
  // Looks the risk up afresh through the task, so the answer follows undo and redo. It is null for
  // a task without a duration risk.
  const CRisk* RiskOf(int task) { return plan->GetRisk(plan->GetTask(task)->DurationRisk); }
  // Duration risks on A and B and on a new task D outside the summary; D's index.
  int AddPairedTaskRisks() {
    // C gets no risk here, so a row over the summary has to edit two risks and create a third in
    // the same pass.
    plan->AddQuickTaskRisk(tasks[0]);
    plan->AddQuickTaskRisk(tasks[1]);
    // D gets no parent link, which keeps it out of a Summary Task rule on S1.
    const int outside = AppendTestTask(*plan, "D", 10);
    plan->AddQuickTaskRisk(outside);
    return outside;
  }
  int UndoCount() { return plan->GetUndoHistory().GetUndoCount(); }

  // Members are built in this order and destroyed in reverse. The plan comes from the context, and
  // the grid takes the plan by reference and a callback that writes to requests, so the grid has
  // to stay below all three.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  std::vector<QuickRiskGridRequest> requests;
  CGridQuickRisk grid{*plan, [this](QuickRiskGridRequest r) { requests.push_back(r); }};
  int phase = -1, cost = -1, summary = -1, milestone = -1;
  std::vector<int> tasks;
};

TEST_F(QuickRiskGridPlan, SetUpOffersTheFieldsAndOneReadOnlyEmptyRow) {
  ASSERT_EQ(grid.Cells().RowCount(), 2);
  EXPECT_EQ(Text(0, kQuickRiskFieldColumn), "Field");
  EXPECT_EQ(grid.Cells().GetColumnWidth(kQuickRiskDescriptionColumn), 140);
  const std::vector<std::string>& fields = grid.FieldChoices();
  // Two special entries, the separator and the two user fields make at least five. The assert also
  // ends the test before a shorter list is indexed.
  ASSERT_GE(fields.size(), 5u);
  EXPECT_EQ(fields[0], "Summary Task");
  EXPECT_EQ(fields[1], "Advanced Filter");
  EXPECT_EQ(fields[2], kQuickRiskFieldSeparator);
  EXPECT_EQ(fields[3], "Cost Code");  // user fields sorted without regard to case
  EXPECT_EQ(fields.back(), "phase");
  EXPECT_EQ(grid.DistributionChoices(), (std::vector<std::string>{"Triangle", "Uniform", "BetaPert", "Enhanced"}));
  // The ID and the summary's text are joined by " - ". Rules have to give exactly this string as
  // their value to name the summary.
  EXPECT_EQ(grid.SummaryChoices(), (std::vector<std::string>{"S1 - Site"}));
  EXPECT_TRUE(Editable(1, kQuickRiskFieldColumn));
  // Starts at 1 to pass over the field column, the one cell open before a field is chosen.
  for (int c = 1; c < kQuickRiskColumnCount; ++c) EXPECT_FALSE(Editable(1, c)) << c;
}

TEST_F(QuickRiskGridPlan, PickingSummaryTaskFillsTheDefaultsAndAddsARow) {
  grid.FocusCell(1, kQuickRiskFieldColumn);
  grid.PickChoice(1, kQuickRiskFieldColumn, "Summary Task");
  EXPECT_EQ(Text(1, kQuickRiskEqualsColumn), "=");
  // The field is known but no summary is chosen yet, so no task matches.
  EXPECT_EQ(Text(1, kQuickRiskTasksColumn), "0");
  EXPECT_EQ(Text(1, kQuickRiskDistributionColumn), "Triangle");
  EXPECT_EQ(Text(1, kQuickRiskMinColumn), "75%");
  EXPECT_EQ(Text(1, kQuickRiskLikelyColumn), "100%");
  EXPECT_EQ(Text(1, kQuickRiskMaxColumn), "125%");
  EXPECT_EQ(Text(1, kQuickRiskCorrelationColumn), "none");
  EXPECT_TRUE(Editable(1, kQuickRiskValueColumn));
  EXPECT_FALSE(Editable(1, kQuickRiskEqualsColumn));
  // The heading, the rule just begun and the new blank row below it.
  EXPECT_EQ(grid.Cells().RowCount(), 3);
  // Searches the whole list because the position of this request among the others does not matter
  // here.
  EXPECT_TRUE(std::find(requests.begin(), requests.end(), QuickRiskGridRequest::Changed) != requests.end());
  grid.PickChoice(1, kQuickRiskValueColumn, "S1 - Site");
  EXPECT_EQ(Text(1, kQuickRiskTasksColumn), "3");  // the milestone is left out
}

TEST_F(QuickRiskGridPlan, AnUnknownFieldStaysReadOnlyAndTheSeparatorIsRefused) {
  EXPECT_TRUE(grid.Cells().CommitText(1, kQuickRiskFieldColumn, "Nothing"));
  // -1 marks a field that is not known, as against 0 for a known field that matches no task.
  EXPECT_EQ(Text(1, kQuickRiskTasksColumn), "-1");
  EXPECT_FALSE(Editable(1, kQuickRiskValueColumn));
  // An unknown field does not count as a begun rule, so no further blank row is added.
  EXPECT_EQ(grid.Cells().RowCount(), 2);
  EXPECT_FALSE(grid.Cells().CommitText(1, kQuickRiskFieldColumn, std::string(kQuickRiskFieldSeparator)));
  // A refused commit leaves the earlier text in the cell.
  EXPECT_EQ(Text(1, kQuickRiskFieldColumn), "Nothing");
}

TEST_F(QuickRiskGridPlan, DeleteEmptiesAValueAndKeepsItsCount) {
  const int row = AddRule("phase", "abc");
  EXPECT_EQ(Text(row, kQuickRiskTasksColumn), "1");
  grid.Cells().SetFocusCell({row, kQuickRiskValueColumn});
  EXPECT_TRUE(grid.Cells().PressDelete());
  EXPECT_EQ(Text(row, kQuickRiskValueColumn), "");
  // This is still the count taken for "abc"; emptying the cell does not start a new one.
  EXPECT_EQ(Text(row, kQuickRiskTasksColumn), "1");
}

// One edit of a number cell: the column, the text typed and the text the cell shows afterwards.
struct TypedCase {
  int column;
  std::string typed;
  std::string shown;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class QuickRiskGridTyping : public QuickRiskGridPlan, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(QuickRiskGridTyping, NumbersAreNormalised) {
  const int row = AddRule("phase", "abc");
  // The commit succeeds for bad numbers too. The fault shows as the word "error" in the cell, not
  // as a refused edit.
  EXPECT_TRUE(grid.Cells().CommitText(row, GetParam().column, GetParam().typed));
  EXPECT_EQ(Text(row, GetParam().column), GetParam().shown);
}

// Percentages are cut and not rounded, so 80.7 gives 80%, while letters and negatives give
// "error". A correlation is held to 100% at the top, so 150 gives 100%, and 0 or less becomes
// "none". The percent sign may be typed or left out.
INSTANTIATE_TEST_SUITE_P(Cells, QuickRiskGridTyping,
                         ::testing::Values(TypedCase{kQuickRiskMinColumn, "80.7", "80%"},
                                           TypedCase{kQuickRiskMaxColumn, "abc", "error"},
                                           TypedCase{kQuickRiskLikelyColumn, "-5", "error"},
                                           TypedCase{kQuickRiskLikelyColumn, "90%", "90%"},
                                           TypedCase{kQuickRiskCorrelationColumn, "150", "100%"},
                                           TypedCase{kQuickRiskCorrelationColumn, "0", "none"},
                                           TypedCase{kQuickRiskCorrelationColumn, "-20", "none"},
                                           TypedCase{kQuickRiskCorrelationColumn, "35%", "35%"}));

TEST_F(QuickRiskGridPlan, UniformHidesLikely) {
  const int row = AddRule("phase", "abc");
  EXPECT_TRUE(grid.Cells().CommitText(row, kQuickRiskDistributionColumn, "Uniform"));
  EXPECT_FALSE(Editable(row, kQuickRiskLikelyColumn));
  EXPECT_TRUE(Editable(row, kQuickRiskMinColumn));
  // The likely cell keeps its place and is marked by a text colour of its own. Going back to
  // Triangle has to clear that colour as well as the lock.
  EXPECT_TRUE(grid.Cells().Cell(row, kQuickRiskLikelyColumn)->textColour.has_value());
  EXPECT_TRUE(grid.Cells().CommitText(row, kQuickRiskDistributionColumn, "Triangle"));
  EXPECT_TRUE(Editable(row, kQuickRiskLikelyColumn));
  EXPECT_FALSE(grid.Cells().Cell(row, kQuickRiskLikelyColumn)->textColour.has_value());
  // The grid accepts an unknown distribution as text but then locks the percentages, beginning
  // with the minimum.
  EXPECT_TRUE(grid.Cells().CommitText(row, kQuickRiskDistributionColumn, "Odd"));
  EXPECT_FALSE(Editable(row, kQuickRiskMinColumn));
}

TEST_F(QuickRiskGridPlan, FieldValuesMatchExactlyOrAsNumbers) {
  // A number field compares by value, so the stored "10" matches "10.0". The text field below
  // compares letter by letter, case included.
  EXPECT_EQ(grid.CountRowTasks(1, "Cost Code", "10.0"), 1);
  EXPECT_EQ(grid.CountRowTasks(1, "phase", "ABC"), 0);
  EXPECT_EQ(grid.CountRowTasks(1, "phase", "abc"), 1);
  plan->GetTask(tasks[0])->ActualFinish = 5;  // completed tasks still count
  EXPECT_EQ(grid.CountRowTasks(1, "phase", "abc"), 1);
  SetField(milestone, phase, "abc");
  // The milestone now carries the value too, yet the count stays at 1 because milestones are left
  // out of field rules as well.
  EXPECT_EQ(grid.CountRowTasks(1, "phase", "abc"), 1);
}

TEST_F(QuickRiskGridPlan, FilterRowsOfferEditAndDeleteOnlyForAFilter) {
  // The filter has no criteria and so lets every task through. The count of 3 is A, B and C,
  // without the summary and the milestone.
  QuickRiskFilterEntry entry{CFilter(&plan->GetTaskFields()), false};
  entry.filter.SetDescription("Everything");
  grid.PutFilter("Everything", entry);
  EXPECT_EQ(grid.CountRowTasks(1, "Advanced Filter", "Everything"), 3);
  // With no filter named there is nothing to edit or delete, so the list starts with the entry for
  // a new one.
  EXPECT_EQ(grid.FilterChoices("").front(), "<NEW FILTER>");
  const auto choices = grid.FilterChoices("Everything");
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0], "<EDIT FILTER>");
  EXPECT_EQ(choices[1], "<DELETE FILTER>");
  const int row = AddRule("Advanced Filter", "Everything");
  // A command entry is not a value: picking it sends a request, and the grid keeps the name of the
  // filter meant so that the receiver can ask for it.
  grid.PickChoice(row, kQuickRiskValueColumn, "<DELETE FILTER>");
  EXPECT_EQ(requests.back(), QuickRiskGridRequest::DeleteFilter);
  EXPECT_EQ(grid.FilterNameInHand(), "Everything");
}

TEST_F(QuickRiskGridPlan, TheUpperOfTwoRowsWinsAndATaskCountsOnce) {
  const int upper = AddRule("Summary Task", "S1 - Site");
  // Sets the upper row apart from the default maximum of 125%. For A with duration 10 this row
  // gives 15, the lower one would give 12.5.
  grid.Cells().CommitText(upper, kQuickRiskMaxColumn, "150");
  AddRule("phase", "abc");
  const QuickRiskRowCheck check = CheckQuickRiskRows(grid);
  EXPECT_EQ(check.message, "");
  // The upper row claims A, B and C. The lower row also matches A but finds it taken, so the
  // result is 3 and not 4.
  EXPECT_EQ(ApplyQuickRiskRows(grid, check.rows), 3);
  ASSERT_NE(RiskOf(tasks[0]), nullptr);
  EXPECT_DOUBLE_EQ(RiskOf(tasks[0])->Param(kRiskParamMax), 15.0);
  // Both rows go into a single undo step.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(QuickRiskGridPlan, AZeroRowClaimsItsTasksWithoutARisk) {
  const int zero = AddRule("phase", "abc");
  // Minimum, likely and maximum are neighbouring columns, so the loop sets all three to 0.
  for (int c = kQuickRiskMinColumn; c <= kQuickRiskMaxColumn; ++c) grid.Cells().CommitText(zero, c, "0");
  AddRule("Summary Task", "S1 - Site");
  // A counts for the zero row although it gets no risk, and B and C count for the summary row,
  // which makes 3.
  EXPECT_EQ(ApplyQuickRiskRows(grid, CheckQuickRiskRows(grid).rows), 3);
  EXPECT_EQ(RiskOf(tasks[0]), nullptr);
  EXPECT_NE(RiskOf(tasks[1]), nullptr);
}

TEST_F(QuickRiskGridPlan, ACorrelatedRowPairsItsTasksAndANoneRowRemovesThePairs) {
  const int row = AddRule("Summary Task", "S1 - Site");
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "50%");
  // The row index is passed directly, without the check pass, to look at the apply pass alone.
  ASSERT_EQ(ApplyQuickRiskRows(grid, {row}), 3);
  for (const int t : tasks) {
    ASSERT_NE(RiskOf(t), nullptr);
    // Each of the three risks is paired with the other two, and 50% is stored as 0.5.
    EXPECT_EQ(RiskOf(t)->m_mapCorrelations.size(), 2u);
    for (const auto& [key, r] : RiskOf(t)->m_mapCorrelations) EXPECT_DOUBLE_EQ(r, 0.5);
  }
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "none");
  // The same tasks are applied again. Their risks stay, as the dereference below relies on, and
  // lose their pairs.
  ApplyQuickRiskRows(grid, {row});
  for (const int t : tasks) EXPECT_TRUE(RiskOf(t)->m_mapCorrelations.empty());
}

// Pairs with risks outside a row stay; pairs among its tasks take the row's
// coefficient, and a "none" row drops the pairs of its tasks on both sides.
TEST_F(QuickRiskGridPlan, ACorrelatedRowKeepsPairsWithOtherRisksAndOverridesItsOwn) {
  const int outside = AddPairedTaskRisks();
  // Both references are used again after the apply has added a risk for C, so the test depends on
  // existing risks keeping their address.
  CRisk& a = *plan->GetRisk(plan->GetTask(tasks[0])->DurationRisk);
  CRisk& d = *plan->GetRisk(plan->GetTask(outside)->DurationRisk);
  // The pair of A and B lies inside the row and is to be overridden. The pair of A and D reaches
  // outside it and is to stay at 0.2.
  SetCorrelation(a, *plan->GetRisk(plan->GetTask(tasks[1])->DurationRisk), -0.9);
  SetCorrelation(a, d, 0.2);
  const int row = AddRule("Summary Task", "S1 - Site");
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "50%");
  ASSERT_EQ(ApplyQuickRiskRows(grid, {row}), 3);
  EXPECT_EQ(GetCorrelationMapText(*RiskOf(tasks[0])),
            GetCorrelationMapText(a));  // the risk was edited in place
  // Copied into an ordered map so that all pairs can be compared in one step, whatever order the
  // risk holds them in.
  std::map<std::string, double> shown;
  for (const auto& [key, r] : RiskOf(tasks[0])->m_mapCorrelations) shown[key] = r;
  EXPECT_EQ(shown, (std::map<std::string, double>{{RiskOf(tasks[1])->m_strKey, 0.5},
                                                   {RiskOf(tasks[2])->m_strKey, 0.5},
                                                   {d.m_strKey, 0.2}}));
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "none");
  ApplyQuickRiskRows(grid, {row});
  // D is not in the row, but its half of the pair with A has to go too, or D would name a partner
  // that no longer names it.
  EXPECT_TRUE(d.m_mapCorrelations.empty()) << GetCorrelationMapText(d);
  for (const int t : tasks) EXPECT_TRUE(RiskOf(t)->m_mapCorrelations.empty()) << t;
}

// Undo takes the risks the row made, and with them every pair: no risk
// left names a risk that is gone.
TEST_F(QuickRiskGridPlan, UndoOfACorrelatedRowLeavesNoPairNamingARiskThatIsGone) {
  // C has its risk before the row is applied, so undo keeps it and removes the risks the row made
  // for A and B.
  plan->AddQuickTaskRisk(tasks[2]);
  const int outside = AppendTestTask(*plan, "D", 10);
  plan->AddQuickTaskRisk(outside);
  const int row = AddRule("Summary Task", "S1 - Site");
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "40%");
  ASSERT_EQ(ApplyQuickRiskRows(grid, {row}), 3);
  // This pair is made after the apply, between a risk that undo keeps and one it removes. D has to
  // lose it although the row did not create it.
  SetCorrelation(*plan->GetRisk(plan->GetTask(outside)->DurationRisk),
                 *plan->GetRisk(plan->GetTask(tasks[0])->DurationRisk), 0.3);
  plan->OnUndo();
  EXPECT_EQ(RiskOf(tasks[0]), nullptr);
  EXPECT_EQ(RiskOf(tasks[1]), nullptr);
  // Goes through all risks left in the list and looks up each partner key; a negative index would
  // mean that the partner is gone.
  for (int r = 0; r < plan->GetRiskList().GetCount(); ++r)
    for (const auto& [key, coefficient] : plan->GetRisk(r)->m_mapCorrelations)
      EXPECT_GE(plan->GetRiskList().FindRisk(key), 0) << r << " names " << key;
}

// The pairs of a task's duration risk by the IDs of the partners' tasks:
// redone risks are made anew under new keys.
std::map<std::string, double> PairsByGridTaskId(CBrenmoDoc& plan, int task) {
  std::map<std::string, double> pairs;
  const CRisk* risk = plan.GetRisk(plan.GetTask(task)->DurationRisk);
  // A task without a risk gives the same empty map as a risk without pairs.
  if (risk == nullptr) return pairs;
  for (const auto& [key, coefficient] : risk->m_mapCorrelations) {
    // The mark stays if no task owns the key, so a pair with a vanished partner fails the
    // comparison and is not silently dropped.
    std::string owner = "?" + key;
    for (int t = 0; t < plan.GetTaskCount(); ++t)
      if (const CRisk* other = plan.GetRisk(plan.GetTask(t)->DurationRisk); other != nullptr && other->m_strKey == key)
        owner = plan.GetTask(t)->ID;
    pairs[owner] = coefficient;
  }
  return pairs;
}

TEST_F(QuickRiskGridPlan, RedoOfACorrelatedRowPairsItsTasksAgain) {
  const int row = AddRule("Summary Task", "S1 - Site");
  grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, "40%");
  ASSERT_EQ(ApplyQuickRiskRows(grid, {row}), 3);
  EXPECT_EQ(PairsByGridTaskId(*plan, tasks[0]), (std::map<std::string, double>{{"B", 0.4}, {"C", 0.4}}));
  // The second round matters because its undo works on the risks made by the first redo, not on
  // those made by the apply.
  for (int round = 0; round < 2; ++round) {
    plan->OnUndo();
    for (const int t : tasks) EXPECT_EQ(RiskOf(t), nullptr);
    plan->OnRedo();
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[0]), (std::map<std::string, double>{{"B", 0.4}, {"C", 0.4}})) << round;
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[1]), (std::map<std::string, double>{{"A", 0.4}, {"C", 0.4}})) << round;
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[2]), (std::map<std::string, double>{{"A", 0.4}, {"B", 0.4}})) << round;
  }
}

// Undo puts back what a row took: the pairs its tasks had, on both sides.
TEST_F(QuickRiskGridPlan, UndoPutsBackThePairsARowTookAndRedoTakesThemAgain) {
  // C starts without a risk, so undo has to remove one risk as well as restore the pairs of the
  // others.
  const int outside = AddPairedTaskRisks();
  CRisk& a = *plan->GetRisk(plan->GetTask(tasks[0])->DurationRisk);
  SetCorrelation(a, *plan->GetRisk(plan->GetTask(outside)->DurationRisk), 0.3);
  SetCorrelation(a, *plan->GetRisk(plan->GetTask(tasks[1])->DurationRisk), -0.6);
  const std::map<std::string, double> pairsOfA{{"B", -0.6}, {"D", 0.3}};
  const int row = AddRule("Summary Task", "S1 - Site");
  for (const char* correlation : {"none", "50%"}) {
    SCOPED_TRACE(correlation);
    grid.Cells().CommitText(row, kQuickRiskCorrelationColumn, correlation);
    ASSERT_EQ(ApplyQuickRiskRows(grid, {row}), 3);
    const std::map<std::string, double> applied = PairsByGridTaskId(*plan, tasks[0]);
    const std::map<std::string, double> appliedD = PairsByGridTaskId(*plan, outside);
    // Makes sure the apply changed something. Otherwise the undo check below would pass without
    // proving anything. With "none" A has no pairs left; with 50% it has B and C at 0.5 and still
    // D at 0.3.
    EXPECT_NE(applied, pairsOfA);
    plan->OnUndo();
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[0]), pairsOfA);
    // The restored pair has to be back on the partner's side too, here on B and next on D.
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[1]), (std::map<std::string, double>{{"A", -0.6}}));
    EXPECT_EQ(PairsByGridTaskId(*plan, outside), (std::map<std::string, double>{{"A", 0.3}}));
    plan->OnRedo();
    EXPECT_EQ(PairsByGridTaskId(*plan, tasks[0]), applied);
    EXPECT_EQ(PairsByGridTaskId(*plan, outside), appliedD);
    // Takes the redo back so that the second correlation starts from the same pairs as the first.
    plan->OnUndo();
  }
}

TEST_F(QuickRiskGridPlan, OnlyTheEmptyRowAppliesToNothingButIsStored) {
  // The blank row is no fault and no rule: the check passes over it, and an apply without work
  // leaves no undo step.
  EXPECT_EQ(ApplyQuickRiskRows(grid, CheckQuickRiskRows(grid).rows), 0);
  EXPECT_EQ(UndoCount(), 0);
  // Cleared first, so that the modified flag found below can be put down to storing the template.
  plan->SetModifiedFlag(false);
  StoreQuickRiskTemplate(*plan, nullptr, "[DETAILS]", false);
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("QUICKRISK"), "[DETAILS]");
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(StoredQuickRiskTemplate(*plan, nullptr), "[DETAILS]");
}

TEST_F(QuickRiskGridPlan, RowChecksNameEachFault) {
  const int row = AddRule("phase", "abc");
  grid.Cells().CommitText(row, kQuickRiskDistributionColumn, "Uniform");
  // SetItemText puts the empty text in directly. Uniform does not use the likely value, so the row
  // is still good.
  grid.Cells().SetItemText(row, kQuickRiskLikelyColumn, "");
  EXPECT_EQ(CheckQuickRiskRows(grid).message, "");
  // The cell is still empty, but Triangle needs it, so the same row now has a fault.
  grid.Cells().CommitText(row, kQuickRiskDistributionColumn, "Triangle");
  const QuickRiskRowCheck check = CheckQuickRiskRows(grid);
  // The row number is the grid row, and the heading being row 0 makes the first rule row 1.
  EXPECT_EQ(check.message,
            "The following rows have errors:\r\n\r\nRow 1: Likely value can not be empty.\r\n"
            "\r\nAny rows with errors will be ignored.\r\n");
  // A faulty row is missing from the list handed to the apply pass, which is how it gets ignored.
  EXPECT_TRUE(check.rows.empty());
  AddRule("Summary Task", "Nowhere");
  // Row 1 still has its fault and is reported as well, so the test looks for the second line
  // inside the longer message.
  EXPECT_NE(CheckQuickRiskRows(grid).message.find("Row 2: The task \"Nowhere\" does not exist."), std::string::npos);
}

TEST_F(QuickRiskGridPlan, LoadedRowsGetTheirStatesAndCountsBack) {
  // The stored count of 7 is stale on purpose: loading has to count again and show 1.
  std::array<std::string, kQuickRiskColumnCount> row{"phase", "=", "abc", "7", "Uniform", "75%", "100%", "125%",
                                                     "none", "note"};
  grid.LoadRows({row});
  // The heading, the loaded row and the blank row that follows the rules.
  ASSERT_EQ(grid.Cells().RowCount(), 3);
  EXPECT_EQ(Text(1, kQuickRiskTasksColumn), "1");
  EXPECT_TRUE(Editable(1, kQuickRiskValueColumn));
  EXPECT_FALSE(Editable(1, kQuickRiskLikelyColumn));
  // Rows leaves out both the heading and the blank row at the end.
  EXPECT_EQ(grid.Rows().size(), 1u);
  EXPECT_EQ(grid.Rows()[0][kQuickRiskDescriptionColumn], "note");
}

}  // namespace
}  // namespace quel

// The Risk Summary dialog's engine half with the real plan and risk list:
// the rows of every risk, sorting, the group shown by kind and tab, editing
// the copies only, deleting with its "same as" and correlation clean-up,
// and the write-back at OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/summary/risk_summary_model.h"
#include "platform/profile/profile.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/document/task_edit/cell_edit_fakes.h"

namespace quel {
namespace {

// Columns of RowText: 0 is the kind, 1 the task, 2 the distribution, 3 the on mark and 4 the
// correlations.
constexpr int kSummaryOnColumn = 3;
constexpr int kSummaryCorrelationColumn = 4;

// Tasks A, B, C with duration risks (A correlated with B at 50%), and D
// with an existence risk that is "same as" A's risk.
class RiskSummaryModelTest : public ::testing::Test {
 protected:
  // The model is made last, in the body, so that it starts from a plan whose risks and
  // correlations are complete. It is also the last member, so it goes before the plan and the
  // deferred calls it was given.
  RiskSummaryModelTest() : plan(context.MakeNewPlan()), calls(log) {
    for (const char* id : {"A", "B", "C", "D"}) AppendTestTask(*plan, id, 10, kTaskNormal, std::string("Task ") + id);
    AddDurationRisk(*plan, 0, kRiskTypeTriangle, 8, 10, 14);
    AddDurationRisk(*plan, 1, kRiskTypeTriangle, 8, 10, 14);
    AddDurationRisk(*plan, 2, kRiskTypeTriangle, 8, 10, 14);
    SetCorrelation(*plan->GetRisk(0), *plan->GetRisk(1), 0.5);
    CRisk* exists = plan->AddExistenceRisk(3);
    // The field holds the index of the risk that this one is "same as", here A's risk at 0; -1
    // stands for none.
    exists->m_nCorrelParent = 0;
    plan->ClearUndoList();
    model = std::make_unique<RiskSummaryModel>(*plan, calls, &context.GetProfile());
  }
  // Matches the start of the task text, such as "A - ", and gives -1 when no row has it. Sorting
  // and deleting move rows, so the tests ask again after such a step and do not keep an old
  // number.
  int RowOfTask(const std::string& id) const {
    for (int row = 0; row < model->GetRowCount(); ++row)
      if (model->RowText(row, 1).find(id + " - ") == 0) return row;
    return -1;
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CallLog log;
  FakeDeferredCalls calls;
  std::unique_ptr<RiskSummaryModel> model;
};

TEST_F(RiskSummaryModelTest, EveryRiskHasARowWithItsFiveTexts) {
  model->Initialise(RiskSummaryTab::Details);
  ASSERT_EQ(model->GetRowCount(), 4);
  const int a = RowOfTask("A");
  ASSERT_GE(a, 0);
  EXPECT_EQ(model->RowText(a, 0), "duration");
  EXPECT_EQ(model->RowText(a, kSummaryOnColumn), "Y");
  EXPECT_NE(model->RowText(a, 2).find("Triangle"), std::string::npos);
  // The order is coefficient, partner's kind, partner's task. C has no partner, so its text is
  // empty.
  EXPECT_EQ(model->RowText(a, kSummaryCorrelationColumn), "(50%) duration: B - Task B");
  EXPECT_EQ(model->RowText(RowOfTask("C"), kSummaryCorrelationColumn), "");
}

TEST_F(RiskSummaryModelTest, TheGroupFollowsTheKindOnDetailsAndTheTabOtherwise) {
  model->Initialise(RiskSummaryTab::Details);
  model->SelectRow(RowOfTask("A"));
  EXPECT_EQ(model->GetShownGroup(), kDistributionGroup);
  model->SelectRow(RowOfTask("D"));
  EXPECT_EQ(model->GetShownGroup(), kExistenceGroup);
  // D, an existence risk, is still selected here: on Notes and Correlation the tab decides the
  // group, whatever the kind.
  model->SetTab(RiskSummaryTab::Notes);
  EXPECT_EQ(model->GetShownGroup(), kNotesGroup);
  model->SetTab(RiskSummaryTab::Correlation);
  EXPECT_EQ(model->GetShownGroup(), kCorrelationGroup);
}

TEST_F(RiskSummaryModelTest, OpeningOnCorrelationShowsTheFirstRisksPartners) {
  model->Initialise(RiskSummaryTab::Correlation);
  model->SortBy(1);
  model->SelectRow(0);
  EXPECT_EQ(model->GetShownGroup(), kCorrelationGroup);
  ASSERT_NE(model->GetCurrentRisk(), nullptr);
  EXPECT_EQ(model->CorrelationsGrid().GetRisk(), model->GetCurrentRisk());
  // A and B each have the other as their one partner, so the grid has a header and one row. C or D
  // would give 1.
  EXPECT_EQ(model->CorrelationsGrid().Cells().RowCount(), 2);
}

TEST_F(RiskSummaryModelTest, SortingByOnPutsRisksThatAreOffFirstAndStaysAscending) {
  model->Initialise(RiskSummaryTab::Details);
  model->SelectRow(RowOfTask("C"));
  model->SetOn(false);
  // A risk that is off shows an empty text, which an ascending sort places before "Y".
  EXPECT_EQ(model->RowText(RowOfTask("C"), kSummaryOnColumn), "");
  EXPECT_FALSE(model->Controls().selectEnabled);
  model->SortBy(kSummaryOnColumn);
  EXPECT_EQ(RowOfTask("C"), 0);
  // Sorting by the same column again does not turn the order round, so C stays on top.
  model->SortBy(kSummaryOnColumn);
  EXPECT_EQ(RowOfTask("C"), 0);
  // The selection goes with the risk to its new row.
  EXPECT_EQ(model->GetSelectedRow(), 0);
  // The plan's own risk is untouched until OK.
  EXPECT_EQ(plan->GetRisk(2)->m_bRiskOn, 1);
}

TEST_F(RiskSummaryModelTest, DeleteClearsSameAsAndCorrelationsAndOkRemovesTheRiskOnly) {
  model->Initialise(RiskSummaryTab::Details);
  model->SelectRow(RowOfTask("A"));
  model->DeleteSelected();
  EXPECT_EQ(model->GetRowCount(), 3);
  EXPECT_EQ(RowOfTask("A"), -1);
  EXPECT_EQ(model->RowText(RowOfTask("B"), kSummaryCorrelationColumn), "");
  // Copies keep their original index after a deletion: D's copy is still number 3 although 3 rows
  // are left. The numbers close up at Apply.
  EXPECT_EQ(model->GetCopy(3)->m_nCorrelParent, -1);
  EXPECT_EQ(plan->GetRiskList().GetCount(), 4);  // nothing before OK
  model->Apply();
  ASSERT_EQ(plan->GetRiskList().GetCount(), 3);
  // Apply drops risk 0 and moves the others down by one: B's risk becomes 0, C's 1 and D's 2. The
  // indexes held by the tasks must follow, and task A stays in the plan with -1, meaning no
  // duration risk.
  EXPECT_EQ(plan->GetTask(0)->DurationRisk, -1);
  EXPECT_EQ(plan->GetTask(1)->DurationRisk, 0);
  EXPECT_TRUE(plan->GetRisk(0)->m_mapCorrelations.empty());
  EXPECT_EQ(plan->GetRisk(2)->m_nKind, kRiskKindExistence);
  EXPECT_EQ(plan->GetRisk(2)->m_nCorrelParent, -1);
  // Checks that the parameters moved along with the risk that is now at index 1.
  EXPECT_DOUBLE_EQ(plan->GetRisk(1)->Param(kRiskParamMax), 14.0);
}

TEST_F(RiskSummaryModelTest, CorrelatingAnExistenceRiskIsRefused) {
  model->Initialise(RiskSummaryTab::Details);
  model->SelectRow(RowOfTask("D"));
  // Correlate reports which step comes next and shows the refusal itself; it opens no dialog. For
  // a duration risk it answers Open and leaves the rest to the caller.
  EXPECT_EQ(model->Correlate(), RiskCorrelateStep::Refused);
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, "It is not possible to correlate this type of risk.");
  model->SelectRow(RowOfTask("A"));
  EXPECT_EQ(model->Correlate(), RiskCorrelateStep::Open);
}

TEST_F(RiskSummaryModelTest, ASortColumnAndWidthsAreKeptInTheProfile) {
  model->Initialise(RiskSummaryTab::Details);
  // With nothing saved yet, the third of the five columns gets 100, an equal fifth of 500.
  EXPECT_EQ(model->LoadColumnWidths(500)[2], 100);
  model->SortBy(2);
  model->SaveColumnWidths({10, 20, 30, 40, 50});
  model->Apply();
  // The default of -1 differs from the values expected, so a key that was not written would fail
  // here. Width keys count from 0, which makes columnWidth4 the fifth width, 50.
  EXPECT_EQ(context.GetProfile().GetProfileInt("RiskAllDistribsDlg", "RiskColNum", -1), 2);
  EXPECT_EQ(context.GetProfile().GetProfileInt("RiskAllDistribsDlg", "columnWidth4", -1), 50);
}

TEST(RiskSummaryEmptyPlanTest, APlanWithoutRisksShowsNoGroupAndNoOn) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  CallLog log;
  FakeDeferredCalls calls(log);
  // The profile may be null; the model then runs without saved settings.
  RiskSummaryModel model(*plan, calls, nullptr);
  model.Initialise(RiskSummaryTab::Details);
  EXPECT_EQ(model.GetRowCount(), 0);
  EXPECT_EQ(model.GetShownGroup(), kNoRiskGroup);
  EXPECT_FALSE(model.Controls().onEnabled);
  EXPECT_FALSE(model.Controls().existenceShown);
  // With no risk selected there is nothing to refuse, so the answer is Nothing and not Refused.
  EXPECT_EQ(model.Correlate(), RiskCorrelateStep::Nothing);
}

TEST(RiskSummaryDanglingKeyTest, APartnerKeyNoRiskHasIsLeftOutAndDroppedAtOk) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  AppendTestTask(*plan, "A", 10);
  // Writes the key straight into the map, since SetCorrelation takes two real risks and could not
  // make a one-sided entry like this.
  AddDurationRisk(*plan, 0, kRiskTypeTriangle, 8, 10, 14).m_mapCorrelations.Set("no-such-key", 0.4);
  CallLog log;
  FakeDeferredCalls calls(log);
  RiskSummaryModel model(*plan, calls, nullptr);
  model.Initialise(RiskSummaryTab::Correlation);
  // A key that matches no risk must be passed over both in the row's text and in the grid, which
  // then has its header alone. Apply also clears it from the plan.
  EXPECT_EQ(model.RowText(0, kSummaryCorrelationColumn), "");
  EXPECT_EQ(model.CorrelationsGrid().Cells().RowCount(), 1);
  model.Apply();
  EXPECT_TRUE(plan->GetRisk(0)->m_mapCorrelations.empty());
}

}  // namespace
}  // namespace quel

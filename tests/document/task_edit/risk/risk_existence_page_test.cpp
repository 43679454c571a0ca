// The Existence Risk page with the real plan, risk list and undo history:
// "On", the probability typed key by key, the links options and a damaged
// risk without its entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/task_edit/risk/risk_existence_page.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// This page has no grid and no deferred calls, so results can be checked right after each call.
// The probability is kept in the first entry of the risk's own list, and the links option in a
// separate field of the risk.
class ExistencePageTest : public ::testing::Test {
 protected:
  ExistencePageTest() : plan(context.MakeNewPlan()) {
    task = plan->AppendNewTask(false);
    plan->GetTask(task)->ID = "E";
    plan->GetTask(task)->RemainingDuration = 4;
    plan->GetRecords().InvalidateTaskIdIndex();
    // Cleared after the task is set up, so step counts and the modified flag start clean for the
    // page.
    plan->ClearUndoList();
    plan->SetModifiedFlag(false);
    page.SetTask(plan.get(), task);
    page.UpdatePage();
  }
  std::vector<std::string> Steps() const { return plan->GetUndoHistory().GetUndoDescriptions(); }
  // Switches the risk on and then forgets the "Add Risk" step, so a test counts from 0. A failed
  // ASSERT returns from this helper, not from the test.
  void TurnExistenceOn() {
    ASSERT_TRUE(page.ToggleOn());
    ASSERT_NE(page.GetRisk(), nullptr);
    plan->ClearUndoList();
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  int task = -1;
  CTaskBoxRiskTaskExists page;
};

TEST_F(ExistencePageTest, WithoutARiskEverythingIsEmptyAndTypingChangesNothing) {
  EXPECT_EQ(page.GetPageId(), 10);
  EXPECT_FALSE(page.Controls().onChecked);
  EXPECT_FALSE(page.Controls().probabilityEnabled);
  EXPECT_EQ(page.Controls().probability, "");
  EXPECT_FALSE(page.Controls().keepLinks || page.Controls().removeLinks || page.Controls().optionsEnabled);
  EXPECT_FALSE(page.Controls().notesEnabled);
  // Goes through a whole edit, from focus to leaving the box. Without a risk there is nothing to
  // write to, so no step may appear and the task's risk index has to stay -1.
  page.ProbabilityFocused();
  page.ProbabilityChanged("50");
  page.ProbabilityLeft();
  EXPECT_FALSE(page.SetRemoveLinks(true));
  EXPECT_TRUE(Steps().empty());
  EXPECT_EQ(plan->GetTask(task)->ExistenceRisk, -1);
}

TEST_F(ExistencePageTest, OnGivesTheTaskARiskAt100KeepingItsLinks) {
  ASSERT_TRUE(page.ToggleOn());
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Steps()[0].rfind("Add Risk ", 0), 0u) << Steps()[0];
  EXPECT_TRUE(page.Controls().onChecked);
  EXPECT_EQ(page.Controls().probability, "100");
  EXPECT_TRUE(page.Controls().probabilityEnabled);
  EXPECT_TRUE(page.Controls().keepLinks);
  EXPECT_FALSE(page.Controls().removeLinks);
  // The second toggle switches the same risk off. It comes first in the list, as the newest step,
  // with "Add Risk" behind it, and the probability and options are locked although the risk still
  // exists.
  page.ToggleOn();
  EXPECT_EQ(Steps().size(), 2u);
  EXPECT_EQ(Steps()[0].rfind("Modify Risk On ", 0), 0u) << Steps()[0];
  EXPECT_FALSE(page.Controls().probabilityEnabled);
  EXPECT_FALSE(page.Controls().optionsEnabled);
}

TEST_F(ExistencePageTest, EachKeystrokeIsAStepAndLeavingRecordsTheLastOnceMore) {
  TurnExistenceOn();
  page.ProbabilityFocused();
  // The page is given the whole text of the box and not the new key, so 7 followed by 75 means the
  // value 75.
  page.ProbabilityChanged("7");
  page.ProbabilityChanged("75");
  ASSERT_EQ(Steps().size(), 2u);
  for (const std::string& step : Steps()) EXPECT_EQ(step.rfind("Modify Risk ", 0), 0u) << step;
  EXPECT_EQ(page.GetRisk()->m_lstTaskExist.front().m_dProbability, 75);
  page.ProbabilityLeft();
  EXPECT_EQ(Steps().size(), 3u);
  // Three steps exist: 7, 75 and the repeated 75 from leaving the box. The first undo takes back
  // the repeat, the second goes from 75 to 7.
  plan->OnUndo();
  plan->OnUndo();
  EXPECT_EQ(plan->GetRisk(plan->GetTask(task)->ExistenceRisk)->m_lstTaskExist.front().m_dProbability, 7);
}

TEST_F(ExistencePageTest, ATypedValueAbove100IsStoredAsTyped) {
  TurnExistenceOn();
  page.ProbabilityChanged("120");
  // The value is neither cut to 100 nor refused, and it survives a refresh of the page. The spin
  // maximum of 100 does not limit typed text.
  EXPECT_EQ(page.GetRisk()->m_lstTaskExist.front().m_dProbability, 120);
  page.UpdatePage();
  EXPECT_EQ(page.Controls().probability, "120");
  EXPECT_EQ(CTaskBoxRiskTaskExists::kSpinMaximum, 100);
}

TEST_F(ExistencePageTest, TheTickedOptionRecordsNothingAndTheOtherOneStep) {
  TurnExistenceOn();
  // Keeping the links is already the setting of a new risk. The call returns true, so success does
  // not imply that a step was recorded.
  ASSERT_TRUE(page.SetRemoveLinks(false));
  EXPECT_TRUE(Steps().empty());
  ASSERT_TRUE(page.SetRemoveLinks(true));
  EXPECT_EQ(Steps().size(), 1u);
  EXPECT_EQ(page.GetRisk()->m_nProbabilityType, kRiskRemoveLinksToOtherTasks);
  EXPECT_TRUE(page.Controls().removeLinks);
  EXPECT_FALSE(page.Controls().keepLinks);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(ExistencePageTest, DuringARiskAnalysisTheOptionsAndOnAreRefused) {
  TurnExistenceOn();
  plan->SetRiskRunning(true);
  // Disables the box for display; the two calls below have to refuse by themselves and leave both
  // the option and the "On" state alone.
  page.UpdatePage();
  EXPECT_FALSE(page.Controls().probabilityEnabled);
  EXPECT_FALSE(page.SetRemoveLinks(true));
  EXPECT_FALSE(page.ToggleOn());
  EXPECT_EQ(page.GetRisk()->m_nProbabilityType, kRiskKeepLinksToOtherTasks);
  EXPECT_EQ(page.GetRisk()->m_bRiskOn, 1);
  EXPECT_TRUE(Steps().empty());
  ASSERT_FALSE(context.Prompt().Shown().empty());
  EXPECT_EQ(context.Prompt().Shown().back().text, "Sorry, this function is not available during a risk analysis");
  // Ends the simulated analysis before the fixture is torn down.
  plan->SetRiskRunning(false);
}

TEST_F(ExistencePageTest, ADamagedRiskWithoutItsEntryShowsAnEmptyDisabledProbability) {
  TurnExistenceOn();
  // Empties the list behind the page's back. The risk is still there, so a check for a null risk
  // is not enough before the first entry is read.
  page.GetRisk()->m_lstTaskExist.clear();
  page.UpdatePage();
  EXPECT_EQ(page.Controls().probability, "");
  EXPECT_FALSE(page.Controls().probabilityEnabled);
  // Typing must not create the missing entry or record a step for a value that was not stored.
  page.ProbabilityChanged("40");
  EXPECT_TRUE(page.GetRisk()->m_lstTaskExist.empty());
  EXPECT_TRUE(Steps().empty());
}

}  // namespace
}  // namespace quel

/*
 * Commits texts into the grid of mitigation actions of one risk and checks what becomes of the
 * actions, the risk's totals and position, and the risk grid beside it. Each test starts from an
 * opened register with a task T1 and a selected risk R1 that has no actions yet. A text runs
 * through Type into the cell model and from there into the action; cost, finish and probability go
 * on to R1. Tests find an action's row from the action itself, because sorting and deleting change
 * which row it has.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative_risk.h"
#include "register/risk_action.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

namespace ac = action_column;

class ActionGridTest : public RegisterWindowTest {
 protected:
  ActionGridTest() {
    SkipLoadOptions();
    CTask started;
    started.ID = "T1";
    // The task has begun, so an action linked to it comes out as in progress in the link cases.
    started.ActualStart = RegisterDataDate(Doc()) + 1;
    Doc().AppendTask(started, false);
    dlg_ = OpenRegister();
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    page_->LoadRisks();
    page_->Grid().Cells().CommitText(page_->Grid().NewRiskRow(), 0, "R1");
    Risk().Owner = "Olga";
    Risk().Response = kResponseReduce;
    Risk().ResponseHasActions = true;
    Risk().ResponseTotalCost = 250;
    // Owner, response and cost were written past the grid, so the risk is selected last and the
    // action grid is filled from the finished values.
    page_->SelectRisk(&Risk());
  }
  CQualitativeRisk& Risk() { return *dlg_->FindRisk("R1"); }
  CGridActions& Grid() { return page_->Mitigation().Actions(); }
  GridCellModel& Cells() { return Grid().Cells(); }
  bool Type(int row, int id, const std::string& text) { return Cells().CommitText(row, Grid().ColumnIndex(id), text); }
  // Holds only while the grid offers an entry row: for a closed risk the last row is an action.
  int EntryRow() { return Cells().RowCount() - 1; }
  // Finds the new action by its description, so a description may be used once in a test. Actions
  // are held by pointer, and the reference stays good while more are added.
  CRiskMitigationAction& AddAction(const std::string& description) {
    EXPECT_TRUE(Type(EntryRow(), ac::kDescription, description));
    for (const auto& action : Risk().Actions)
      if (action->Description == description) return *action;
    ADD_FAILURE() << description;
    return *Risk().Actions.front();
  }
  int RowOf(const CRiskMitigationAction& action) {
    for (int row = kActionGridFirstRow; row < Cells().RowCount(); ++row)
      if (Grid().GetRowAction(row) == &action) return row;
    return -1;
  }
  bool Locked(int row, int id) { return !Cells().IsCellEditable(row, Grid().ColumnIndex(id)); }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQual> page_;
};

TEST_F(ActionGridTest, TypingInTheEntryRowCreatesAnAction) {
  ASSERT_EQ(Cells().RowCount(), 3);
  EXPECT_EQ(Cells().GetItemText(0, 0), "Mitigation actions for selected risk: R1 - ");
  const int postLevel = Risk().PostMitigation.ProbabilityLevel;
  CRiskMitigationAction& first = AddAction("Build a wall");
  EXPECT_EQ(first.Responsibility, "Olga");
  EXPECT_EQ(first.Probability, postLevel);
  // The first action takes over the risk's total of 250 and the second starts at 0, so the sum
  // stays 250 instead of becoming 500.
  EXPECT_DOUBLE_EQ(first.MitigationCost, 250);
  EXPECT_EQ(Cells().RowCount(), 4);
  EXPECT_EQ(Grid().GetRowAction(EntryRow()), nullptr);
  CRiskMitigationAction& second = AddAction("Buy sandbags");
  EXPECT_DOUBLE_EQ(second.MitigationCost, 0);
  // Nothing typed into the entry row makes nothing.
  EXPECT_FALSE(Type(EntryRow(), ac::kDescription, ""));
  EXPECT_EQ(Risk().Actions.size(), 2u);
}

TEST_F(ActionGridTest, DetailedActionsSwitchLocksAndUnlocks) {
  AddAction("Build a wall");
  // Turning detailed actions off keeps the action: the grid shrinks to its two heading rows and
  // one locked row, and turning them on again brings back the action and the entry row.
  page_->Mitigation().OnUseActionsClicked(false);
  EXPECT_EQ(Cells().RowCount(), 3);
  EXPECT_TRUE(Locked(2, ac::kDescription));
  EXPECT_TRUE(Locked(2, ac::kProbability));
  page_->Mitigation().OnUseActionsClicked(true);
  EXPECT_EQ(Cells().RowCount(), 4);
  EXPECT_FALSE(Locked(2, ac::kDescription));
  EXPECT_TRUE(dlg_->IsModified());
  // A closed risk: actions locked, no entry row, box and title disabled.
  Risk().Status = kRiskRejectedClosed;
  // The status was set past the grid, so the risk must be shown again before the locks follow it.
  page_->Mitigation().ShowRisk(&Risk());
  EXPECT_EQ(Cells().RowCount(), 3);
  EXPECT_TRUE(Locked(2, ac::kDescription));
  EXPECT_FALSE(page_->Mitigation().Editable());
  EXPECT_TRUE(page_->Mitigation().ResponseEnabled());
  // Without a risk every edit is refused.
  page_->Mitigation().ShowRisk(nullptr);
  EXPECT_FALSE(Cells().CommitText(1, 0, "x"));
}

TEST_F(ActionGridTest, TaskLinksAndStatuses) {
  CRiskMitigationAction& action = AddAction("Build a wall");
  const int row = RowOf(action);
  ASSERT_TRUE(Type(row, ac::kStatus, "Planned"));
  EXPECT_EQ(action.Status, kActionPlanned);
  struct Case {
    std::string typed;
    std::string taskId;
    bool linked;
    int status;
  };
  // The cases run in order on one action, so the status carries over: linking T1 turns planned
  // into in progress, and the later unlinked rows leave it there. The ID is matched and stored in
  // capitals, an unknown ID is kept without a link, and the dashes count as no task.
  const Case cases[] = {
      {"t1", "T1", true, kActionInProgress},
      {LoadResString(kStrNoTaskChoice), "", false, kActionInProgress},
      {"nope", "NOPE", false, kActionInProgress},
      {"----------------------", "", false, kActionInProgress},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Type(RowOf(action), ac::kTask, c.typed)) << c.typed;
    EXPECT_EQ(action.TaskID, c.taskId) << c.typed;
    EXPECT_EQ(action.HasLinkedTask(), c.linked) << c.typed;
    EXPECT_EQ(action.Status, c.status) << c.typed;
    for (const int id : {ac::kStart, ac::kFinish, ac::kRemainingCost, ac::kStatus})
      EXPECT_EQ(Locked(RowOf(action), id), c.linked) << c.typed << " " << id;
  }
  // Unlinking a planned action makes it proposed.
  action.Status = kActionPlanned;
  // The status in progress survived this same choice above, so the fallback depends on the status
  // held before.
  ASSERT_TRUE(Type(RowOf(action), ac::kTask, LoadResString(kStrNoTaskChoice)));
  EXPECT_EQ(action.Status, kActionProposed);
  // The choices are filled when an edit begins. Without a linked task, planned is not among them,
  // which leaves five.
  Grid().OnBeginEdit(RowOf(action), Grid().ColumnIndex(ac::kStatus));
  const std::vector<std::string>& statuses = Cells().Cell(RowOf(action), Grid().ColumnIndex(ac::kStatus))->choices;
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), CRiskMitigationAction::StatusText(kActionPlanned)), 0);
  EXPECT_EQ(statuses.size(), 5u);
}

TEST_F(ActionGridTest, TheGoverningActionIsHighlightedAndGovernsTheRisk) {
  CRiskMitigationAction& wall = AddAction("Build a wall");
  CRiskMitigationAction& bags = AddAction("Buy sandbags");
  const int perDay = Doc().GetSubUnitsPerDay();
  const int dataDate = RegisterDataDate(Doc());
  // The latest finish governs: 20 days beat 5, so wall is highlighted, until bags moves to day 40
  // and takes over.
  ASSERT_TRUE(Type(RowOf(wall), ac::kFinish, Doc().FormatDate(dataDate + 20 * perDay, true)));
  ASSERT_TRUE(Type(RowOf(bags), ac::kFinish, Doc().FormatDate(dataDate + 5 * perDay, true)));
  const ColourRef target = dlg_->m_Options.rgbTarget;
  // A cell without a colour of its own reads as white, so a removed highlight can be compared as
  // well.
  const auto background = [&](const CRiskMitigationAction& action) {
    return Cells().Cell(RowOf(action), Grid().ColumnIndex(ac::kDescription))->background.value_or(0xFFFFFF);
  };
  EXPECT_EQ(Risk().GetGoverningAction(), &wall);
  EXPECT_EQ(background(wall), target);
  ASSERT_TRUE(Type(RowOf(bags), ac::kFinish, Doc().FormatDate(dataDate + 40 * perDay, true)));
  EXPECT_EQ(background(bags), target);
  EXPECT_NE(background(wall), target);
  // The governing action's level becomes the post-mitigation position.
  const std::string low = dlg_->m_PID.probabilityLevels.shortNames[1];
  // The level is read from the short name at the start; the spaces and the bracketed text are
  // ignored. Since bags governs, its level 1 passes to the risk and at once to the risk grid.
  ASSERT_TRUE(Type(RowOf(bags), ac::kProbability, low + "     (whatever)"));
  EXPECT_EQ(bags.Probability, 1);
  EXPECT_EQ(Risk().PostMitigation.ProbabilityLevel, 1);
  const CGridRisks& risks = page_->Grid();
  EXPECT_EQ(risks.Cells().GetItemText(2, risks.ColumnIndex(risk_column::kPostProbability)), low);
  // Costs that cannot be read are 0; the total follows the actions.
  ASSERT_TRUE(Type(RowOf(wall), ac::kRemainingCost, "abc"));
  EXPECT_DOUBLE_EQ(wall.MitigationCost, 0);
  ASSERT_TRUE(Type(RowOf(bags), ac::kRemainingCost, "300"));
  EXPECT_DOUBLE_EQ(Risk().ResponseTotalCost, Risk().SumActionCosts());
  // A date that cannot be read keeps the old one.
  const int finish = bags.FinishDate.GetPlanTime();
  Type(RowOf(bags), ac::kFinish, "not a date");
  EXPECT_EQ(bags.FinishDate.GetPlanTime(), finish);
}

TEST_F(ActionGridTest, ResponsibilitiesAreOfferedOnceInEveryRow) {
  CRiskMitigationAction& wall = AddAction("Build a wall");
  CRiskMitigationAction& bags = AddAction("Buy sandbags");
  // Both actions began with the owner Olga. Once neither has her, she drops out of the list, and
  // Ivan appears once though two actions name him.
  ASSERT_TRUE(Type(RowOf(wall), ac::kResponsibility, "Ivan"));
  ASSERT_TRUE(Type(RowOf(bags), ac::kResponsibility, "Ivan"));
  for (const int row : {RowOf(wall), EntryRow()}) {
    Grid().OnBeginEdit(row, Grid().ColumnIndex(ac::kResponsibility));
    const std::vector<std::string> expected = {LoadResString(kStrUnassigned), "Ivan"};
    EXPECT_EQ(Cells().Cell(row, Grid().ColumnIndex(ac::kResponsibility))->choices, expected) << row;
  }
}

TEST_F(ActionGridTest, DeleteAsksOnlyForAnActionRow) {
  CRiskMitigationAction& wall = AddAction("Build a wall");
  AddAction("Buy sandbags");
  Cells().SetFocusCell({EntryRow(), 0});
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_TRUE(prompt_->Messages().empty());

  Cells().SetFocusCell({RowOf(wall), 0});
  prompt_->Script(PromptResult::No);
  // PressDelete returns false after No and after Yes alike, so the outcome is read from the action
  // list.
  EXPECT_FALSE(Cells().PressDelete());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, LoadResString(kStrDeleteActionQuestion));
  EXPECT_EQ(Risk().Actions.size(), 2u);

  ASSERT_TRUE(Type(RowOf(wall), ac::kRemainingCost, "400"));
  Cells().SetFocusCell({RowOf(wall), 0});
  prompt_->Script(PromptResult::Yes);
  EXPECT_FALSE(Cells().PressDelete());
  ASSERT_EQ(Risk().Actions.size(), 1u);
  EXPECT_EQ(Risk().Actions.front()->Description, "Buy sandbags");
  EXPECT_EQ(Cells().RowCount(), 4);
  EXPECT_DOUBLE_EQ(Risk().ResponseTotalCost, Risk().SumActionCosts());
}

TEST_F(ActionGridTest, EveryImpactColumnTakesEditsAndSortsByValue) {
  CRiskPID& scheme = dlg_->m_PID;
  while (scheme.impactTypes.size() < 12) scheme.AddImpactType("Kind " + std::to_string(scheme.impactTypes.size()), RiskScoreType::User);
  page_->RebuildColumns();
  page_->SelectRisk(&Risk());
  CRiskMitigationAction& wall = AddAction("Build a wall");
  // Offsets count from zero, so this is impactTypes[10]; the columns had to be rebuilt for the
  // added types first.
  const int tenth = ac::kImpactFirst + 10;
  Grid().OnBeginEdit(RowOf(wall), Grid().ColumnIndex(tenth));
  EXPECT_FALSE(Cells().Cell(RowOf(wall), Grid().ColumnIndex(tenth))->choices.empty());
  ASSERT_TRUE(Type(RowOf(wall), tenth, scheme.impactLevels.shortNames[2]));
  EXPECT_EQ(wall.GetImpactValue(scheme.impactTypes[10].name), 2);

  // Sorting by probability, finish and score follows the values.
  CRiskMitigationAction& bags = AddAction("Buy sandbags");
  CRiskMitigationAction& pumps = AddAction("Rent pumps");
  const int dataDate = RegisterDataDate(Doc());
  const int perDay = Doc().GetSubUnitsPerDay();
  struct Setting {
    CRiskMitigationAction* action;
    int probability;
    int days;
  };
  for (const Setting& s : {Setting{&wall, 3, 100}, Setting{&bags, 1, 9}, Setting{&pumps, 2, 30}}) {
    // These values bypass the grid, hence the recalculated scores and refreshed rows before
    // sorting. By finish the order is 9, 30, 100 days; by falling probability it is 3, 2, 1.
    s.action->Probability = s.probability;
    s.action->FinishDate.SetPlanTime(dataDate + s.days * perDay, true, Doc().GetDates());
  }
  Risk().RecalculateScores();
  Grid().RefreshRows();
  const auto order = [&] {
    std::vector<std::string> names;
    for (int row = kActionGridFirstRow; row < EntryRow(); ++row) names.push_back(Grid().GetRowAction(row)->Description);
    return names;
  };
  ASSERT_TRUE(Grid().SortByColumn(Grid().ColumnIndex(ac::kFinish), true));
  EXPECT_EQ(order(), (std::vector<std::string>{"Buy sandbags", "Rent pumps", "Build a wall"}));
  ASSERT_TRUE(Grid().SortByColumn(Grid().ColumnIndex(ac::kProbability), false));
  EXPECT_EQ(order(), (std::vector<std::string>{"Build a wall", "Rent pumps", "Buy sandbags"}));
  ASSERT_TRUE(Grid().SortByColumn(Grid().ColumnIndex(ac::kScore), true));
  // Two actions may share a score, so neighbours are only required not to fall. The entry row
  // stays last after sorting.
  EXPECT_LE(Grid().GetRowAction(2)->Score, Grid().GetRowAction(3)->Score);
  EXPECT_LE(Grid().GetRowAction(3)->Score, Grid().GetRowAction(4)->Score);
  EXPECT_EQ(Grid().GetRowAction(EntryRow()), nullptr);
}

}  // namespace
}  // namespace quel

/*
 * Drives the data form of the qualitative page and checks that the form, the risk and the risk
 * grid stay in step. The fixture builds the page on an open register, types R1 to R3 into the grid
 * and selects R1, so the form starts on the risk in grid row 2. Tests change Form().Values as
 * typing would and then call the form's handlers, or change the risk and call ShowRisk to bring
 * the form up to date.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class DataFormTest : public RegisterWindowTest {
 protected:
  DataFormTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    page_->LoadRisks();
    // NewRiskRow is asked again for each id, because a commit there turns that row into a risk and
    // the new-risk row moves down.
    for (const char* id : {"R1", "R2", "R3"}) page_->Grid().Cells().CommitText(page_->Grid().NewRiskRow(), 0, id);
    page_->SelectRisk(dlg_->FindRisk("R1"));
  }
  CRiskRegisterDataForm& Form() { return page_->DataForm(); }
  CQualitativeRisk& Risk(const char* id) { return *dlg_->FindRisk(id); }
  // Row 0 of an impact grid is the probability, and the impact types follow in PID order, so the
  // type at index 2 is in row 3. The result is -1 for a type the PID does not have, which callers
  // must check before using it as a row.
  int ImpactRow(RiskScoreType type) {
    const auto& types = dlg_->m_PID.impactTypes;
    for (std::size_t i = 0; i < types.size(); ++i)
      if (types[i].type == type) return static_cast<int>(i) + 1;
    return -1;
  }
  bool Locked(CGridImpact& grid, int row) { return !grid.Cells().IsCellEditable(row, 1); }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  // Declared after dlg_, on which it is built, so that it is destroyed first.
  std::unique_ptr<CRiskRegisterQual> page_;
};

TEST_F(DataFormTest, TheIdBoxKeepsIdsUnique) {
  ASSERT_EQ(Form().Risk(), &Risk("R1"));
  // Leaving the box unchanged must not count the risk's own id as a duplicate.
  Form().OnIdLeft();
  EXPECT_EQ(Risk("R1").ID, "R1");
  // R2 is taken, so the box goes back to R1 and the risk keeps its id. R9 is free, so it renames
  // the risk and its grid row. Neither case shows a message.
  Form().Values.id = "R2";
  Form().OnIdLeft();
  EXPECT_EQ(Form().Values.id, "R1");
  EXPECT_EQ(Risk("R1").ID, "R1");
  Form().Values.id = "R9";
  Form().OnIdLeft();
  EXPECT_EQ(dlg_->FindRisk("R9"), Form().Risk());
  EXPECT_EQ(page_->Grid().Cells().GetItemText(2, page_->Grid().ColumnIndex(risk_column::kId)), "R9");
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(DataFormTest, StoringWritesTheRiskAndItsRow) {
  Form().Values.owner = "";
  Form().Values.title = "Flood";
  Form().Values.endDate = "not a date";
  const int end = Risk("R1").EndDate.GetPlanTime();
  // An empty owner is stored as the "unassigned" text, and a date that cannot be parsed leaves the
  // stored one alone, while the valid title is still written.
  Form().StoreForm();
  EXPECT_EQ(Risk("R1").Owner, LoadResString(kStrUnassigned));
  EXPECT_EQ(Risk("R1").Title, "Flood");
  EXPECT_EQ(Risk("R1").EndDate.GetPlanTime(), end);
  EXPECT_EQ(page_->Grid().Cells().GetItemText(2, page_->Grid().ColumnIndex(risk_column::kTitle)), "Flood");
  // Escape brings back what is stored.
  Form().Values.title = "typed";
  Form().Revert();
  EXPECT_EQ(Form().Values.title, "Flood");
}

TEST_F(DataFormTest, OwnersAreListedOnceEachIgnoringCase) {
  Risk("R1").Owner = "Anne";
  Risk("R2").Owner = "Ann";
  Risk("R3").Owner = "ANNE";
  Form().RefreshOwnerList();
  // "ANNE" is dropped in favour of "Anne", the spelling met first, and the list is sorted, so
  // "Ann" comes first although R2 follows R1.
  const std::vector<std::string> expected = {"Ann", "Anne"};
  EXPECT_EQ(Form().Owners(), expected);
}

TEST_F(DataFormTest, ChoosingDeletedDeletesThroughTheGridAndMovesOn) {
  // The answer has to be queued first, because the question is asked inside OnStatusChosen.
  prompt_->Script(PromptResult::Yes);
  Form().OnStatusChosen(kRiskDeleted);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  // The deleted risk stays in the register with its new status, and both form and page move on to
  // the next risk.
  EXPECT_EQ(Risk("R1").Status, kRiskDeleted);
  EXPECT_EQ(Form().Risk(), &Risk("R2"));
  EXPECT_EQ(page_->GetCurrentRisk(), &Risk("R2"));
}

TEST_F(DataFormTest, EnabledStateFollowsTheStatus) {
  struct Case {
    int status;
    bool editing;
    bool statusList;
  };
  // A closed risk can't be edited but its status can still be changed; a deleted one allows
  // neither.
  const Case cases[] = {{kRiskOpen, true, true}, {kRiskManagedClosed, false, true}, {kRiskDeleted, false, false}};
  for (const Case& c : cases) {
    Risk("R1").Status = c.status;
    Form().ShowRisk(&Risk("R1"));
    EXPECT_EQ(Form().EditingEnabled(), c.editing) << c.status;
    EXPECT_EQ(Form().StatusEnabled(), c.statusList) << c.status;
    EXPECT_EQ(Form().Values.status, c.status);
  }
  page_->AddNewRisk();
  EXPECT_EQ(Form().Risk(), nullptr);
  EXPECT_FALSE(Form().EditingEnabled());
  EXPECT_FALSE(Form().StatusEnabled());
  EXPECT_TRUE(Form().Values.id.empty());
  EXPECT_TRUE(Locked(Form().PreGrid(), 0));
}

TEST_F(DataFormTest, ImpactGridLocks) {
  CQualitativeRisk& risk = Risk("R1");
  const int cost = ImpactRow(RiskScoreType::Cost);
  const int schedule = ImpactRow(RiskScoreType::Schedule);
  ASSERT_GT(cost, 0);
  ASSERT_GT(schedule, 0);
  // Accept without actions: the post grid follows the pre one.
  risk.Response = kResponseAccept;
  Form().ShowRisk(&risk);
  EXPECT_FALSE(Locked(Form().PreGrid(), 0));
  EXPECT_TRUE(Locked(Form().PostGrid(), 0));
  EXPECT_TRUE(Locked(Form().PostGrid(), cost));
  // The response no longer ties the post grid to the pre grid, so the locks found next come from
  // Quantified, which locks cost and schedule in both grids.
  risk.Response = kResponseReduce;
  risk.Quantified = true;
  Form().ShowRisk(&risk);
  for (CGridImpact* grid : {&Form().PreGrid(), &Form().PostGrid()}) {
    EXPECT_TRUE(Locked(*grid, cost));
    EXPECT_TRUE(Locked(*grid, schedule));
  }
}

TEST_F(DataFormTest, ALevelPickedInThePreGridRescores) {
  CQualitativeRisk& risk = Risk("R1");
  CGridImpact& pre = Form().PreGrid();
  pre.OnFocusCellChanged(0, 1);
  const GridCell* cell = pre.Cells().Cell(0, 1);
  ASSERT_EQ(cell->type, GridCellType::combo);
  ASSERT_GE(cell->choices.size(), 2u);
  const int before = risk.PreMitigation.Score;
  ASSERT_TRUE(pre.Cells().CommitText(0, 1, cell->choices.front()));
  // Levels count from 1, so the first choice is level 1.
  EXPECT_EQ(risk.PreMitigation.ProbabilityLevel, 1);
  EXPECT_NE(risk.PreMitigation.Score, before);
  EXPECT_EQ(Form().Values.preScore, std::to_string(risk.PreMitigation.Score));
  EXPECT_EQ(Form().Values.preScoreColour, dlg_->m_PID.GetToleranceColour(risk.PreMitigation.Score));
  EXPECT_EQ(page_->Grid().Cells().GetItemText(2, page_->Grid().ColumnIndex(risk_column::kPreScore)),
            std::to_string(risk.PreMitigation.Score));
}

}  // namespace
}  // namespace quel

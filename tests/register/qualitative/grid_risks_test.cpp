/*
 * Commits texts into the risk grid of the qualitative page and checks the risks, cells and
 * messages that result. Each test opens an empty register and its page; an ordinary text typed
 * into the last row makes a risk, and one typed into a risk's own row changes that risk. Columns
 * are addressed by id and translated to their place, because hiding and rebuilding move them.
 * Where a test writes to a risk directly, it reloads, refreshes or rebuilds the page afterwards,
 * so that cells, locks and sort keys follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "register/qualitative/grid_risks.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class QualGridTest : public RegisterWindowTest {
 protected:
  QualGridTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    page_->LoadRisks();
  }

  CGridRisks& Grid() { return page_->Grid(); }
  GridCellModel& Cells() { return Grid().Cells(); }
  int Col(int id) { return Grid().ColumnIndex(id); }
  // Types the text into the cell of the column id, as an ended edit does.
  bool Type(int row, int id, const std::string& text) { return Cells().CommitText(row, Col(id), text); }
  // The register holds its risks by pointer, so the reference stays good while more are added.
  CQualitativeRisk& Add(const std::string& id) {
    EXPECT_TRUE(Type(Grid().NewRiskRow(), risk_column::kId, id));
    return *dlg_->FindRisk(id);
  }
  // RiskOrder runs in the order of the rows and leaves out the new-risk row, which has no risk.
  std::vector<std::string> IdsInRows() {
    std::vector<std::string> ids;
    for (const CQualitativeRisk* risk : Grid().RiskOrder()) ids.push_back(risk->ID);
    return ids;
  }
  void Reload() { page_->LoadRisks(); }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQual> page_;
};

TEST_F(QualGridTest, EmptyRegisterShowsTwoTitleRowsAndTheNewRiskRow) {
  EXPECT_EQ(Cells().RowCount(), 3);
  EXPECT_EQ(Cells().FixedRowCount(), 2);
  const std::string preGroup = Cells().GetItemText(kRiskGridGroupRow, Col(risk_column::kPreProbability));
  EXPECT_EQ(preGroup.rfind("Pre-Mitigation (Data Date = ", 0), 0u) << preGroup;
  EXPECT_NE(preGroup.find(Doc().FormatDate(RegisterDataDate(Doc()), false)), std::string::npos);
  EXPECT_EQ(Cells().GetItemText(kRiskGridTitleRow, Col(risk_column::kId)), "ID");
  // A title cell carries its column id as item data, which leads back from a place in the grid to
  // the id.
  EXPECT_EQ(Cells().GetItemData(kRiskGridTitleRow, Col(risk_column::kOwner)), risk_column::kOwner);
  EXPECT_EQ(Grid().GetRowRisk(2), nullptr);
}

TEST_F(QualGridTest, TypingInTheNewRowCreatesARiskAndANewRow) {
  CQualitativeRisk& first = Add("R1");
  EXPECT_EQ(Cells().RowCount(), 4);
  EXPECT_EQ(Grid().GetRowRisk(2), &first);
  EXPECT_EQ(Grid().GetRowRisk(3), nullptr);
  // A title typed into the new row makes a risk with the next ID.
  ASSERT_TRUE(Type(3, risk_column::kTitle, "Late supplier"));
  ASSERT_EQ(dlg_->m_listRisks.size(), 2u);
  const CQualitativeRisk& second = *dlg_->m_listRisks.back();
  EXPECT_EQ(second.Title, "Late supplier");
  EXPECT_FALSE(second.ID.empty());
  EXPECT_NE(second.ID, "R1");
  EXPECT_EQ(Cells().GetItemText(3, Col(risk_column::kId)), second.ID);
  EXPECT_EQ(Cells().RowCount(), 5);
  EXPECT_EQ(dlg_->GridRisks().size(), 2u);
}

TEST_F(QualGridTest, DeleteTextOrNothingOnTheNewRowIsRefusedSilently) {
  for (const std::string& text : {std::string(kDeleteRowText), std::string()}) {
    EXPECT_FALSE(Type(Grid().NewRiskRow(), risk_column::kTitle, text));
    EXPECT_TRUE(dlg_->m_listRisks.empty());
  }
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(QualGridTest, EditsOfAnExistingRisk) {
  Add("R1");
  Add("R2");
  // A duplicate ID is refused with its message and the old text stays.
  EXPECT_FALSE(Type(3, risk_column::kId, "R1"));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, LoadResString(kStrRiskIdExists));
  EXPECT_EQ(Cells().GetItemText(3, Col(risk_column::kId)), "R2");
  EXPECT_EQ(dlg_->FindRisk("R2")->ID, "R2");

  struct Case {
    int id;
    std::string typed;
    std::string shown;
  };
  // An empty owner turns into the unassigned text. The start of a type name is enough, in small
  // letters too, and the cell shows one letter. The type left at the end is T, so the full word
  // Opportunity below is a real change.
  const Case cases[] = {
      {risk_column::kOwner, "", LoadResString(kStrUnassigned)},
      {risk_column::kType, "opp", "O"},
      {risk_column::kType, "t", "T"},
      {risk_column::kTitle, "Rain", "Rain"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Type(2, c.id, c.typed)) << c.id;
    EXPECT_EQ(Cells().GetItemText(2, Col(c.id)), c.shown) << c.id;
  }
  CQualitativeRisk& risk = *dlg_->FindRisk("R1");
  EXPECT_EQ(risk.Owner, LoadResString(kStrUnassigned));
  EXPECT_EQ(risk.Title, "Rain");
  ASSERT_TRUE(Type(2, risk_column::kType, "Opportunity"));
  EXPECT_EQ(risk.Type, kRiskOpportunity);
  EXPECT_TRUE(dlg_->IsModified());
}

TEST_F(QualGridTest, PickingAProbabilityLevelRecoloursTheCellAndTheScore) {
  CQualitativeRisk& risk = Add("R1");
  const CRiskPID& scheme = dlg_->m_PID;
  const int scoreBefore = risk.PreMitigation.Score;
  Grid().OnFocusCellChanged(2, Col(risk_column::kPreProbability));
  const GridCell* cell = Cells().Cell(2, Col(risk_column::kPreProbability));
  ASSERT_EQ(cell->type, GridCellType::combo);
  ASSERT_FALSE(cell->choices.empty());
  // Focus has turned the cell into a combo with the lowest level first. The text is copied because
  // the commit may rewrite the cell that holds it.
  const std::string lowest = cell->choices.front();
  ASSERT_TRUE(Type(2, risk_column::kPreProbability, lowest));
  EXPECT_EQ(risk.PreMitigation.ProbabilityLevel, 1);
  EXPECT_EQ(Cells().Cell(2, Col(risk_column::kPreProbability))->background, scheme.probabilityLevels.colours[1]);
  EXPECT_NE(risk.PreMitigation.Score, scoreBefore);
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kPreScore)), std::to_string(risk.PreMitigation.Score));
  EXPECT_EQ(Cells().Cell(2, Col(risk_column::kPreScore))->background, scheme.GetToleranceColour(risk.PreMitigation.Score));
  // A text that names no level gives level 0.
  ASSERT_TRUE(Type(2, risk_column::kPreProbability, "nonsense"));
  // The text is accepted all the same; 0 stands for no level and is not the lowest, which is 1.
  EXPECT_EQ(risk.PreMitigation.ProbabilityLevel, 0);
}

TEST_F(QualGridTest, FocusShowsTheRiskInTheStatusLineAndOffersOwners) {
  Add("R1");
  Add("R2");
  ASSERT_TRUE(Type(2, risk_column::kOwner, "Anne"));
  ASSERT_TRUE(Type(3, risk_column::kOwner, "Ann"));
  ASSERT_TRUE(Type(2, risk_column::kTitle, "Flood"));
  Grid().OnFocusCellChanged(2, Col(risk_column::kOwner));
  EXPECT_EQ(window_.status, "Selected risk: R1 - Flood");
  // Owners follow the order of the rows, not the alphabet, and Ann is listed although it is the
  // beginning of Anne.
  const std::vector<std::string> expected = {LoadResString(kStrUnassigned), "Anne", "Ann"};
  EXPECT_EQ(Cells().Cell(2, Col(risk_column::kOwner))->choices, expected);
  Grid().OnFocusCellChanged(Grid().NewRiskRow(), 0);
  EXPECT_EQ(window_.status, "No Risk Selected");
  EXPECT_EQ(page_->GetCurrentRisk(), nullptr);
}

TEST_F(QualGridTest, DeletedStatusDeletesTheRiskAfterTheQuestion) {
  Add("R1");
  Add("R2");
  prompt_->Script(PromptResult::Yes);
  // The status texts are one string parted by #, and the part after the last # is the deleted
  // status: "a#b#c" would give "c". False from the commit does not mean that nothing happened, as
  // the risk is deleted after Yes.
  EXPECT_FALSE(Type(2, risk_column::kStatus, LoadResString(kStrRiskStatusTexts).substr(LoadResString(kStrRiskStatusTexts).rfind('#') + 1)));
  // Deleting only sets the status; the risk stays in the register and leaves the rows through the
  // filter.
  EXPECT_EQ(dlg_->FindRisk("R1")->Status, kRiskDeleted);
  EXPECT_EQ(IdsInRows(), std::vector<std::string>{"R2"});
  EXPECT_EQ(Cells().RowCount(), 4);
}

TEST_F(QualGridTest, DeletingASelectionAsksOnceAndNoDeletesNothing) {
  for (const char* id : {"R1", "R2", "R3", "R4", "R5", "R6"}) Add(id);
  // Rows 2 to 6 are R1 to R5, and one question covers all five. R6 in row 7 is outside the
  // selection and must survive.
  Grid().SetSelectedRows({2, 3, 4, 5, 6});
  prompt_->Script(PromptResult::No);
  Cells().SetFocusCell({2, Col(risk_column::kTitle)});
  EXPECT_FALSE(Cells().PressDelete());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, LoadResString(kStrDeleteSelectedRisks));
  EXPECT_EQ(IdsInRows().size(), 6u);

  Grid().SetSelectedRows({2, 3, 4, 5, 6});
  prompt_->Script(PromptResult::Yes);
  EXPECT_FALSE(Cells().PressDelete());
  EXPECT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_EQ(IdsInRows(), std::vector<std::string>{"R6"});
  // Five risks are marked deleted, none is removed from the list.
  EXPECT_EQ(dlg_->m_listRisks.size(), 6u);
}

TEST_F(QualGridTest, HiddenColumnKeysFollowTheTitle) {
  Add("R1");
  CRiskPID& scheme = dlg_->m_PID;
  ASSERT_FALSE(scheme.impactTypes.empty());
  const std::string name = scheme.impactTypes[0].name;
  // The key is made from the column id and the title of the impact type, so the column after
  // mitigation is not touched, and a renamed type finds no stored state and shows again.
  dlg_->m_Columns.ColumnStates[CRiskColumns::ColumnKey(risk_column::kPreImpactFirst, name)] = "hide";
  page_->RebuildColumns();
  EXPECT_EQ(Col(risk_column::kPreImpactFirst), -1);
  EXPECT_NE(Col(risk_column::kPostImpactFirst), -1);
  // A second rebuild must not write the missing column back as visible.
  page_->RebuildColumns();
  EXPECT_EQ(Col(risk_column::kPreImpactFirst), -1);
  scheme.impactTypes[0].name = name + " renamed";
  page_->RebuildColumns();
  EXPECT_NE(Col(risk_column::kPreImpactFirst), -1);
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kId)), "R1");
}

TEST_F(QualGridTest, LocksOfClosedQuantifiedAndAcceptedRisks) {
  CQualitativeRisk& risk = Add("R1");
  const CRiskPID& scheme = dlg_->m_PID;
  const auto locked = [&](int id) { return !Cells().IsCellEditable(2, Col(id)); };
  int cost = -1;
  int schedule = -1;
  for (std::size_t i = 0; i < scheme.impactTypes.size(); ++i) {
    if (scheme.impactTypes[i].type == RiskScoreType::Cost) cost = static_cast<int>(i);
    if (scheme.impactTypes[i].type == RiskScoreType::Schedule) schedule = static_cast<int>(i);
  }
  ASSERT_GE(cost, 0);
  ASSERT_GE(schedule, 0);
  // Accept without actions: the post-mitigation position follows the pre one.
  risk.Response = kResponseAccept;
  risk.ResponseHasActions = false;
  Reload();
  EXPECT_TRUE(locked(risk_column::kPostProbability));
  EXPECT_TRUE(locked(risk_column::kPostImpactFirst));
  EXPECT_FALSE(locked(risk_column::kPreProbability));

  risk.Response = kResponseReduce;
  risk.Quantified = true;
  risk.PreMitigation.ProbabilityPercent = 35;
  Reload();
  // A quantified risk shows its percentage after the level name, as in "(35%)", and locks its
  // probability and its cost and schedule impacts.
  const std::string shown = Cells().GetItemText(2, Col(risk_column::kPreProbability));
  EXPECT_EQ(shown, risk.GetProbabilityLevelName(0) + " (35%)");
  EXPECT_TRUE(locked(risk_column::kPreImpactFirst + cost));
  EXPECT_TRUE(locked(risk_column::kPreImpactFirst + schedule));
  EXPECT_TRUE(locked(risk_column::kPreProbability));

  risk.Quantified = false;
  risk.Status = kRiskManagedClosed;
  Reload();
  for (const int id : {risk_column::kId, risk_column::kTitle, risk_column::kOwner, risk_column::kStatus,
                       risk_column::kPreProbability, risk_column::kStartDate})
    EXPECT_TRUE(locked(id)) << id;
  // A closed risk shows 0 for both scores. Its type cell keeps the threat colour, while the title
  // is no longer white.
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kPreScore)), "0");
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kPostScore)), "0");
  EXPECT_EQ(Cells().Cell(2, Col(risk_column::kType))->background, dlg_->m_Options.rgbThreat);
  EXPECT_NE(Cells().Cell(2, Col(risk_column::kTitle))->background, kWhiteCell);
}

TEST_F(QualGridTest, SortingByColumns) {
  for (const char* id : {"10", "2", "33"}) Add(id);
  const int idColumn = Col(risk_column::kId);
  // The first click sorts up and the second down. IDs that are all numbers are compared as
  // numbers, so 2 comes before 10.
  ASSERT_TRUE(Grid().ClickHeader(idColumn));
  EXPECT_EQ(IdsInRows(), (std::vector<std::string>{"2", "10", "33"}));
  ASSERT_TRUE(Grid().ClickHeader(idColumn));
  EXPECT_EQ(IdsInRows(), (std::vector<std::string>{"33", "10", "2"}));
  // One ID that is not a number switches the whole column to text order, where "10" comes before
  // "2".
  Add("A1");
  ASSERT_TRUE(Grid().SortByColumn(idColumn, true));
  EXPECT_EQ(IdsInRows(), (std::vector<std::string>{"10", "2", "33", "A1"}));
  EXPECT_EQ(Grid().GetRowRisk(Grid().NewRiskRow()), nullptr);

  // Keyed columns sort by the value, not the text.
  struct Keyed {
    int id;
    std::vector<int> values;
  };
  dlg_->FindRisk("10")->Manageability = 3;
  dlg_->FindRisk("2")->Manageability = 1;
  dlg_->FindRisk("33")->Manageability = 2;
  dlg_->FindRisk("A1")->Manageability = 4;
  // The keys were written past the grid, so the rows are refreshed before sorting: 1, 2, 3, 4
  // belong to 2, 33, 10 and A1.
  page_->RefreshAllRows();
  ASSERT_TRUE(Grid().SortByColumn(Col(risk_column::kManageability), true));
  EXPECT_EQ(IdsInRows(), (std::vector<std::string>{"2", "33", "10", "A1"}));
  // Dates sort in time, whatever their text.
  const int start = RegisterDataDate(Doc());
  const int perDay = Doc().GetSubUnitsPerDay();
  // Handed out in the row order 2, 33, 10, A1: risk 2 gets day 40, 33 day 3, 10 day 400 and A1 day
  // 12. In time that is 3, 12, 40, 400, hence 33, A1, 2, 10.
  const int days[] = {40, 3, 400, 12};
  int n = 0;
  for (CQualitativeRisk* risk : Grid().RiskOrder()) risk->StartDate.SetPlanTime(start + days[n++] * perDay, false, Doc().GetDates());
  page_->RefreshAllRows();
  ASSERT_TRUE(Grid().SortByColumn(Col(risk_column::kStartDate), true));
  EXPECT_EQ(IdsInRows(), (std::vector<std::string>{"33", "A1", "2", "10"}));
}

TEST_F(QualGridTest, EditsReachEveryReservedImpactTypeAndUserField) {
  CRiskPID& scheme = dlg_->m_PID;
  while (scheme.impactTypes.size() < 30) scheme.AddImpactType("Type " + std::to_string(scheme.impactTypes.size()), RiskScoreType::User);
  while (dlg_->m_listUserFields.size() < 150) dlg_->m_listUserFields.emplace_back("Field " + std::to_string(dlg_->m_listUserFields.size()));
  // The fields were appended straight to the list, so the map has to be rebuilt before the grid
  // uses them.
  dlg_->RebuildUserFieldMap();
  CQualitativeRisk& risk = Add("R1");
  // A reduced risk keeps its own post-mitigation position.
  risk.Response = kResponseReduce;
  page_->RebuildColumns();
  const std::string level = scheme.impactLevels.shortNames[2];
  // Offset 29 is the last of the 30 types; its columns before and after mitigation must both reach
  // the risk under the type's name.
  ASSERT_TRUE(Type(2, risk_column::kPreImpactFirst + 29, level));
  ASSERT_TRUE(Type(2, risk_column::kPostImpactFirst + 29, level));
  EXPECT_EQ(risk.PreMitigation.GetImpactLevel(scheme.impactTypes[29].name), 2);
  EXPECT_EQ(risk.PostMitigation.GetImpactLevel(scheme.impactTypes[29].name), 2);
  ASSERT_TRUE(Type(2, risk_column::kUserFirst + 140, "kept"));
  const CUserField& field = dlg_->m_listUserFields[140];
  // Values are kept under the field's ID rather than its position, and at() below needs the entry
  // to exist.
  ASSERT_TRUE(risk.UserFieldValues.count(field.ID));
  EXPECT_EQ(risk.UserFieldValues.at(field.ID).GetValueText(), "kept");
  Reload();
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kUserFirst + 140)), "kept");
  Grid().OnFocusCellChanged(2, Col(risk_column::kPostImpactFirst + 29));
  EXPECT_FALSE(Cells().Cell(2, Col(risk_column::kPostImpactFirst + 29))->choices.empty());
}

TEST_F(QualGridTest, DateEditsKeepTheDateOnEmptyOrUnreadableText) {
  CQualitativeRisk& risk = Add("R1");
  const int before = risk.StartDate.GetPlanTime();
  for (const std::string& text : {std::string(), std::string("not a date")}) {
    // Whether the commit is accepted is left open; the stored date is what must not change.
    Type(2, risk_column::kStartDate, text);
    EXPECT_EQ(risk.StartDate.GetPlanTime(), before) << text;
  }
  const std::string later = Doc().FormatDate(before + 10 * Doc().GetSubUnitsPerDay(), false);
  ASSERT_TRUE(Type(2, risk_column::kStartDate, later));
  EXPECT_EQ(Cells().GetItemText(2, Col(risk_column::kStartDate)), later);
  EXPECT_GT(risk.StartDate.GetPlanTime(), before);
}

TEST_F(QualGridTest, StatusFilterDecidesTheRows) {
  Add("R1");
  Add("R2");
  dlg_->FindRisk("R2")->Status = kRiskDeleted;
  struct Case {
    int filter;
    std::vector<std::string> ids;
  };
  // The filter has one bit per status, at the status's own number: 0 shows nothing, the deleted
  // bit alone shows only R2, and the default leaves deleted risks out.
  const Case cases[] = {{0, {}}, {1 << kRiskDeleted, {"R2"}}, {kRegisterDefaultStatusFilter, {"R1"}}};
  for (const Case& c : cases) {
    dlg_->m_nStatusFilter = c.filter;
    Reload();
    EXPECT_EQ(IdsInRows(), c.ids) << c.filter;
    // The new-risk row is there even when the filter lets no risk through.
    EXPECT_EQ(Grid().GetRowRisk(Grid().NewRiskRow()), nullptr);
  }
}

}  // namespace
}  // namespace quel

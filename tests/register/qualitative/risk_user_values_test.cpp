/*
 * Checks the grid of user-field values and the notes panel, both of which follow the risk in
 * focus. The fixture replaces the register's user fields with four of different types before it
 * builds the page, then adds and selects R1. Row 0 of the values grid is a heading and row n shows
 * field n - 1, so Count is row 1 and Remark row 4.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative_risk.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class UserValuesTest : public RegisterWindowTest {
 protected:
  UserValuesTest() {
    SkipLoadOptions();
    dlg_ = OpenRegister();
    dlg_->m_listUserFields.clear();
    Field("Count", kUserFieldIntegerType);
    Field("Grade", kUserFieldCodeType, {"Alpha", "Beta"});
    Field("Budget", kUserFieldCostType);
    Field("Remark", kUserFieldTextType);
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    page_->LoadRisks();
    page_->Grid().Cells().CommitText(page_->Grid().NewRiskRow(), 0, "R1");
    page_->SelectRisk(dlg_->FindRisk("R1"));
  }
  void Field(const char* name, int type, std::vector<std::string> codes = {}) {
    CUserField field(name);
    field.Type = type;
    field.ListValues = std::move(codes);
    dlg_->m_listUserFields.push_back(field);
    dlg_->RebuildUserFieldMap();
  }
  GridCellModel& Values() { return page_->UserValues().Cells(); }
  CQualitativeRisk& Risk() { return *dlg_->FindRisk("R1"); }
  std::string Stored(int row) {
    const auto found = Risk().UserFieldValues.find(dlg_->m_listUserFields[static_cast<std::size_t>(row - 1)].ID);
    return found == Risk().UserFieldValues.end() ? "<none>" : found->second.GetValueText();
  }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQual> page_;
};

TEST_F(UserValuesTest, ValuesAreNormalisedByTheFieldType) {
  EXPECT_EQ(Values().GetItemText(0, 1), "Fields for selected risk: R1 - ");
  EXPECT_EQ(Values().GetItemText(1, 1), "");
  struct Case {
    int row;
    std::string typed;
    bool accepted;
    std::string stored;
  };
  // The cases run in order on one risk, so a refused value leaves what the case before stored:
  // "Gamma" and "" both leave "beta". An integer keeps its leading digits ("12ab" gives 12) or
  // becomes 0, and a code matches in any case but is stored as typed.
  const Case cases[] = {
      {1, "12ab", true, "12"}, {1, "ab", true, "0"},     {2, "beta", true, "beta"},
      {2, "Gamma", false, "beta"}, {2, "", false, "beta"}, {4, "free text", true, "free text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Values().CommitText(c.row, 1, c.typed), c.accepted) << c.typed;
    EXPECT_EQ(Stored(c.row), c.stored) << c.typed;
  }
  EXPECT_EQ(Values().GetItemText(2, 1), "beta");
  ASSERT_TRUE(Values().CommitText(3, 1, "1500"));
  EXPECT_EQ(Values().GetItemText(3, 1), Doc().FormatCost(1500));
  // The risk grid's row follows.
  const CGridRisks& grid = page_->Grid();
  // The first user column is Count, whose last accepted value was "ab", stored as "0".
  EXPECT_EQ(grid.Cells().GetItemText(2, grid.ColumnIndex(risk_column::kUserFirst)), "0");
}

TEST_F(UserValuesTest, CodeFieldsOfferTheirCodesAndValuesFollowTheGuid) {
  Values().StartEdit(2, 1, {});
  Values().CommitText(2, 1, "Alpha");
  const std::vector<std::string> codes = {"Alpha", "Beta"};
  EXPECT_EQ(Values().Cell(2, 1)->choices, codes);
  // Values are stored under the field's ID, so a new name changes the label in column 0 and the
  // value stays.
  dlg_->m_listUserFields[1].Name = "Renamed";
  page_->RebuildColumns();
  EXPECT_EQ(Values().GetItemText(2, 0), "Renamed");
  EXPECT_EQ(Values().GetItemText(2, 1), "Alpha");
}

TEST_F(UserValuesTest, WithoutARiskOrDefinitions) {
  page_->AddNewRisk();
  // With no risk to hold the value, the commit is refused and the heading is blank.
  EXPECT_FALSE(Values().CommitText(1, 1, "5"));
  EXPECT_EQ(Values().GetItemText(0, 1), "");
  EXPECT_FALSE(Values().IsCellEditable(1, 1));
  dlg_->m_listUserFields.clear();
  page_->RebuildColumns();
  // Only the heading row is left when there are no fields.
  EXPECT_EQ(Values().RowCount(), 1);
}

TEST_F(UserValuesTest, NotesOfTheRiskInFocus) {
  CRiskRegisterQualFallback& notes = page_->Notes();
  ASSERT_TRUE(notes.Shown());
  EXPECT_EQ(notes.Heading(), "Notes for selected risk: R1 - ");
  dlg_->SetModified(false);
  notes.OnNotesLeft("Call the supplier");
  EXPECT_EQ(Risk().Notes, "Call the supplier");
  EXPECT_TRUE(dlg_->IsModified());
  Risk().Status = kRiskDeleted;
  // The status was set directly on the risk, so the panel has to be shown the risk again before it
  // locks.
  notes.ShowRisk(&Risk());
  EXPECT_FALSE(notes.Editable());
  notes.OnNotesLeft("changed");
  EXPECT_EQ(Risk().Notes, "Call the supplier");
  page_->AddNewRisk();
  EXPECT_FALSE(notes.Shown());
  EXPECT_EQ(notes.Heading(), "Notes");
  // No risk is shown now, so the text is dropped and must not reach R1, the last one shown.
  notes.OnNotesLeft("lost");
  EXPECT_EQ(Risk().Notes, "Call the supplier");
}

}  // namespace
}  // namespace quel

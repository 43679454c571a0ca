/*
 * Checks the qualitative page as a whole: column widths, the order of the risks, the splitter,
 * stepping through risks and column sets. Open can be called again on the same document, so a test
 * can store with OnReturnToPlan, reopen and see what came back. In the grid the headings are in
 * row 1, the risks start in row 2, and the new-risk row follows the last of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/qualitative_risk.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class QualPageTest : public RegisterWindowTest {
 protected:
  QualPageTest() { SkipLoadOptions(); }
  // Opens the register with its qualitative page, as the window does.
  void Open() {
    // The page refers to the dialog, so the old page goes before the old dialog, and both are gone
    // before new ones are made.
    page_.reset();
    dlg_.reset();
    dlg_ = std::make_unique<CRiskRegisterDlg>(&Doc(), false);
    dlg_->SetWindow(&window_);
    // The page is made before OnInitDialog, so that it is already there when the dialog starts up;
    // no LoadRisks call follows here.
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    dlg_->OnInitDialog();
  }
  void AddRisks(std::initializer_list<const char*> ids) {
    for (const char* id : ids) page_->Grid().Cells().CommitText(page_->Grid().NewRiskRow(), 0, id);
  }
  int FocusRow() { return page_->Grid().Cells().FocusCell().row; }
  void SetWidths(const std::string& version, const std::string& risks) {
    Doc().SetPlanDataValue(kRegisterExtraData, "DETAILS", "version", version);
    Doc().SetPlanDataValue(kRegisterExtraData, "COLUMNWIDTHS", "risks", risks);
  }

  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQual> page_;
};

TEST_F(QualPageTest, StoredWidthsApplyOnlyToTheirVersion) {
  struct Case {
    std::string version;
    std::string text;
    std::vector<int> expected;  // of the first four columns
  };
  // Each width follows a tab, so the empty piece before the first tab belongs to no column and 51
  // goes to column 0.
  const Case cases[] = {
      {"1.0", "\t51\t41\t181\t71", {51, 41, 181, 71}},
      // Built-in widths never cut the heading ("Probability").
      {"0.9", "\t51\t41\t181\t71", {50, 40, 180, 104}},
      // Fewer pieces than columns leave the rest; a piece that is no number is 0.
      {"1.0", "\t60\tx", {60, 0, 180, 104}},
  };
  for (const Case& c : cases) {
    SetWidths(c.version, c.text);
    Open();
    const GridCellModel& cells = page_->Grid().Cells();
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(cells.GetColumnWidth(column), c.expected[static_cast<std::size_t>(column)]) << c.text << " " << column;
    // Applying stored widths must not count as a change to the plan.
    EXPECT_FALSE(dlg_->IsModified());
  }
}

TEST_F(QualPageTest, WidthsComeBackAfterSaveAndReopen) {
  Open();
  AddRisks({"R1"});
  GridCellModel& cells = page_->Grid().Cells();
  std::vector<int> widths;
  for (int column = 0; column < cells.ColumnCount(); ++column) {
    // Each column gets its own width (30, 31, 32 and so on), so widths restored to the wrong
    // column would show up.
    cells.SetColumnWidth(column, 30 + column);
    widths.push_back(30 + column);
  }
  EXPECT_TRUE(dlg_->IsModified());
  ASSERT_TRUE(dlg_->OnReturnToPlan());
  Open();
  const GridCellModel& again = page_->Grid().Cells();
  ASSERT_EQ(again.ColumnCount(), static_cast<int>(widths.size()));
  for (int column = 0; column < again.ColumnCount(); ++column)
    EXPECT_EQ(again.GetColumnWidth(column), widths[static_cast<std::size_t>(column)]) << column;
  // The risk order comes from the grid's rows.
  ASSERT_EQ(dlg_->GridRisks().size(), 1u);
  EXPECT_EQ(dlg_->GridRisks()[0]->ID, "R1");
}

TEST_F(QualPageTest, RisksTheGridHasNotShownAreStoredToo) {
  Open();
  AddRisks({"R2", "R1"});
  ASSERT_TRUE(page_->Grid().SortByColumn(0, true));
  // R3 goes straight into the register and has no grid row. GridRisks lists the grid's rows first,
  // sorted here to R1, R2, and then adds the risks the grid lacks, so that storing by grid order
  // loses none.
  dlg_->AddRisk("R3");
  std::vector<std::string> ids;
  for (const CQualitativeRisk* risk : dlg_->GridRisks()) ids.push_back(risk->ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"R1", "R2", "R3"}));
  ASSERT_TRUE(dlg_->OnReturnToPlan());
  Open();
  EXPECT_NE(dlg_->FindRisk("R3"), nullptr);
  ASSERT_EQ(dlg_->GridRisks().size(), 3u);
  EXPECT_EQ(dlg_->GridRisks()[0]->ID, "R1");
}

TEST_F(QualPageTest, SplitterDrag) {
  // The profile holds the split as a percentage, so 50 becomes 0.5. It must be written before
  // Open, as the page takes its split from there.
  TheProfile().WriteProfileInt("RR2QualitativeTab", "HSplit", 50);
  Open();
  EXPECT_DOUBLE_EQ(page_->GetSplit(), 0.5);
  page_->OnSize(600, 400);
  const int gridBottom = page_->GridRect().top + page_->GridRect().height;
  const int tabTop = page_->TabRect().top;
  // At least one pixel must lie strictly between the two edges, or the press at gridBottom + 1
  // would miss the bar.
  ASSERT_LT(gridBottom + 1, tabTop);
  // Presses on the grid or the tab strip, or on their edges, start nothing.
  for (const int y : {gridBottom - 10, gridBottom, tabTop, tabTop + 10}) {
    EXPECT_FALSE(page_->OnButtonDown(y)) << y;
    EXPECT_FALSE(page_->IsDragging());
  }
  ASSERT_TRUE(page_->OnButtonDown(gridBottom + 1));
  page_->OnMouseMove(300);
  // The outline starts on the bar and follows the mouse.
  EXPECT_EQ(page_->DragRect().top, gridBottom + 300 - (gridBottom + 1));
  // Releasing at the very bottom of the 400 pixel page asks for more than the limit, so the split
  // stops at kQualMaxSplit.
  page_->OnButtonUp(400);
  EXPECT_FALSE(page_->IsDragging());
  EXPECT_DOUBLE_EQ(page_->GetSplit(), kQualMaxSplit);
  EXPECT_EQ(page_->GridRect().height, static_cast<int>(400 * kQualMaxSplit) - 2);
  EXPECT_DOUBLE_EQ(CRiskRegisterQual::SplitAfterDrag(102, 2, 100, 100), 0.5);
}

TEST_F(QualPageTest, StepsThroughTheRisks) {
  Open();
  AddRisks({"R1", "R2"});
  page_->SelectRisk(dlg_->FindRisk("R1"));
  ASSERT_EQ(FocusRow(), 2);
  // R1 is the first risk, so stepping back stays on row 2 and does not run into the headings.
  page_->SelectPreviousRisk();
  EXPECT_EQ(FocusRow(), 2);
  page_->SelectNextRisk();
  EXPECT_EQ(FocusRow(), 3);
  EXPECT_EQ(page_->GetCurrentRisk(), dlg_->FindRisk("R2"));
  EXPECT_EQ(window_.status, "Selected risk: R2 - ");
  // One step past R2 is the new-risk row, 4, where no risk is current. A further step stays there.
  page_->SelectNextRisk();
  EXPECT_EQ(FocusRow(), 4);
  EXPECT_EQ(page_->GetCurrentRisk(), nullptr);
  page_->SelectNextRisk();
  EXPECT_EQ(FocusRow(), 4);
  page_->SelectPreviousRisk();
  EXPECT_EQ(FocusRow(), 3);
  // The toolbar's add goes to the new-risk row.
  EXPECT_TRUE(dlg_->OnCommand(33597));
  EXPECT_EQ(FocusRow(), page_->Grid().NewRiskRow());
  EXPECT_TRUE(dlg_->OnCommand(33601));
  EXPECT_EQ(page_->GetCurrentRisk(), dlg_->FindRisk("R2"));
}

TEST_F(QualPageTest, ColumnSetsRebuildTheGrid) {
  Open();
  AddRisks({"R1"});
  const int all = page_->Grid().Cells().ColumnCount();
  dlg_->m_Columns.ColumnStates[CRiskColumns::ColumnKey(2, page_->Grid().Cells().GetItemText(1, 2))] = "hide";
  // Clears the flag left by the setup, so that the later check shows OnColumnSet itself marks the
  // register as modified.
  dlg_->SetModified(false);
  dlg_->OnColumnSet(kRiskColumnsAll);
  EXPECT_TRUE(dlg_->m_Columns.ColumnStates.empty());
  EXPECT_TRUE(dlg_->IsModified());
  // Choosing all columns has removed the hide entry, so the rebuilt grid has its full number of
  // columns and still shows the risk.
  EXPECT_EQ(page_->Grid().Cells().ColumnCount(), all);
  EXPECT_EQ(page_->Grid().Cells().GetItemText(2, 0), "R1");
}

}  // namespace
}  // namespace quel

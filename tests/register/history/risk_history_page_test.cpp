// The Risk History page: one row per snapshot of the risk in focus in the
// risk grid's columns and "Audit Date", changes from the row above in red.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "register/history/risk_history_page.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/risk_audit_item.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

// Fills the Risk History page from snapshots of one risk and checks its rows, titles and red
// cells. The fixture builds the register, its qualitative page and then the history page, which
// takes its columns from the risk grid of that page. A test takes a snapshot, changes the live
// risk, takes the next one and calls ShowRisk, which sets up the rows anew. A cell is red when it
// differs from the row above, so the order of the history decides what is marked.
class RiskHistoryTest : public RegisterWindowTest {
 protected:
  RiskHistoryTest() {
    SkipLoadOptions();
    dlg_ = std::make_unique<CRiskRegisterDlg>(&Doc(), false);
    dlg_->SetWindow(&window_);
    page_ = std::make_unique<CRiskRegisterQual>(*dlg_);
    dlg_->OnInitDialog();
    history_ = std::make_unique<CRiskRegisterQualAuditTrailDlg>(*dlg_, page_.get());
    // The register's list holds its risks by pointer, so this address stays good for the whole
    // test.
    risk_ = &dlg_->AddRisk("R1");
    risk_->Title = "Flood";
  }
  // A snapshot of the risk as it is now, dated in January 2026 (day 0: no
  // date); the history stays in date order, undated last.
  CRiskAuditItem& Snapshot(int day) {
    CRiskAuditItem& taken = risk_->TakeSnapshot();
    taken.AuditDate = day == 0 ? CAnyDate(&Doc().GetDates()) : CAnyDate(2026, 1, day, false, Doc().GetDates());
    // The history holds pointers too, so sorting moves those and the reference returned below
    // still names the new snapshot.
    std::stable_sort(risk_->History.begin(), risk_->History.end(), [](const auto& a, const auto& b) {
      const bool aDated = !a->AuditDate.IsBlank();
      const bool bDated = !b->AuditDate.IsBlank();
      // When only one has a date, that one comes first. Two undated snapshots compare as equal
      // both ways, which the sort needs, and they keep the order in which they were taken.
      if (aDated != bDated) return aDated;
      return aDated && a->AuditDate.GetPlanTime() < b->AuditDate.GetPlanTime();
    });
    return taken;
  }
  GridCellModel& Cells() { return history_->Grid().Cells(); }
  int DateColumn() { return Cells().ColumnCount() - 1; }
  bool IsRed(int row, int column) {
    const GridCell* cell = Cells().Cell(row, column);
    // A cell that does not exist counts as not red.
    return cell != nullptr && cell->background == kHistoryChangedColour;
  }
  int RedCells(int row) {
    int red = 0;
    // The date column is counted too, so a red date would show up in the totals.
    for (int column = 0; column < Cells().ColumnCount(); ++column) red += IsRed(row, column) ? 1 : 0;
    return red;
  }

  // Members are destroyed in reverse order, so the history page goes before the page it was given,
  // and both go before the register they refer to.
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterQual> page_;
  std::unique_ptr<CRiskRegisterQualAuditTrailDlg> history_;
  CQualitativeRisk* risk_ = nullptr;
};

TEST_F(RiskHistoryTest, TheColumnsAreTheRiskGridsAndTheAuditDate) {
  history_->ShowRisk(risk_);
  const GridCellModel& risks = page_->Grid().Cells();
  ASSERT_EQ(Cells().ColumnCount(), risks.ColumnCount() + 1);
  for (int column = 0; column < risks.ColumnCount(); ++column)
    EXPECT_EQ(Cells().GetItemText(kRiskGridTitleRow, column), risks.GetItemText(kRiskGridTitleRow, column));
  EXPECT_EQ(Cells().GetItemText(kRiskGridTitleRow, DateColumn()), "Audit Date");
  EXPECT_EQ(Cells().GetColumnWidth(DateColumn()), kAuditDateWidth);
}

TEST_F(RiskHistoryTest, NoRiskOrNoSnapshotLeavesTheTitlesOnly) {
  // Gives the page a row first, so that showing no risk has something to remove.
  Snapshot(5);
  history_->ShowRisk(risk_);
  ASSERT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow + 1);
  history_->ShowRisk(nullptr);
  EXPECT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow);
  EXPECT_EQ(Cells().GetItemText(kRiskGridGroupRow, 0), "");
  // The risk is still there, so the heading names it even without rows; with no risk the heading
  // is empty too.
  risk_->History.clear();
  history_->ShowRisk(risk_);
  EXPECT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow);
  EXPECT_EQ(Cells().GetItemText(kRiskGridGroupRow, 0), "History for selected risk: R1 - Flood");
}

TEST_F(RiskHistoryTest, OneSnapshotIsOneRowWithNothingRed) {
  Snapshot(5);
  history_->ShowRisk(risk_);
  ASSERT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow + 1);
  const int title = history_->Grid().ColumnIndex(risk_column::kTitle);
  EXPECT_EQ(Cells().GetItemText(kRiskGridFirstRiskRow, title), "Flood");
  EXPECT_EQ(Cells().GetItemText(kRiskGridFirstRiskRow, DateColumn()), Doc().FormatDate(risk_->History[0]->AuditDate.GetPlanTime(), false));
  // The first row has no row above it to be compared with.
  EXPECT_EQ(RedCells(kRiskGridFirstRiskRow), 0);
}

TEST_F(RiskHistoryTest, OnlyTheChangedCellIsRedAndTheDateIsNeverCompared) {
  Snapshot(5);
  risk_->Title = "Flooding";
  Snapshot(12);
  risk_->Title = "Flooding";
  // Has the same title as the snapshot of day 12 but not that of day 5. No red in its row shows
  // that it is compared with its neighbour and not with the first row.
  Snapshot(19);
  history_->ShowRisk(risk_);
  ASSERT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow + 3);
  const int second = kRiskGridFirstRiskRow + 1;
  const int title = history_->Grid().ColumnIndex(risk_column::kTitle);
  // The dates do differ, so the single red cell proves that the date is left out of the
  // comparison.
  EXPECT_NE(Cells().GetItemText(second, DateColumn()), Cells().GetItemText(second - 1, DateColumn()));
  EXPECT_TRUE(IsRed(second, title));
  EXPECT_EQ(RedCells(second), 1);
  EXPECT_EQ(RedCells(second + 1), 0);
}

TEST_F(RiskHistoryTest, ASnapshotWithoutADateShowsAnEmptyAuditDate) {
  Snapshot(5);
  // Day 0 gives a blank date, which the sort puts last, so it is the second row.
  Snapshot(0);
  history_->ShowRisk(risk_);
  ASSERT_EQ(Cells().RowCount(), kRiskGridFirstRiskRow + 2);
  EXPECT_NE(Cells().GetItemText(kRiskGridFirstRiskRow, DateColumn()), "");
  EXPECT_EQ(Cells().GetItemText(kRiskGridFirstRiskRow + 1, DateColumn()), "");
}

TEST_F(RiskHistoryTest, ATitleClickMarksTheSortAndKeepsTheRows) {
  Snapshot(5);
  risk_->Title = "Abrasion";
  Snapshot(12);
  history_->ShowRisk(risk_);
  const int title = history_->Grid().ColumnIndex(risk_column::kTitle);
  // The first click sorts upwards and the second turns the mark round. Abrasion comes before
  // Flood, so a real upward sort would swap the rows and part them from their red marks.
  for (bool ascending : {true, false}) {
    ASSERT_TRUE(history_->Grid().ClickHeader(title));
    EXPECT_EQ(history_->Grid().SortColumn(), title);
    EXPECT_EQ(history_->Grid().SortAscending(), ascending);
    EXPECT_EQ(Cells().GetItemText(kRiskGridFirstRiskRow, title), "Flood");
    EXPECT_EQ(Cells().GetItemText(kRiskGridFirstRiskRow + 1, title), "Abrasion");
    EXPECT_TRUE(IsRed(kRiskGridFirstRiskRow + 1, title));
  }
}

TEST_F(RiskHistoryTest, ThePageChangesNothing) {
  Snapshot(5);
  const int idWidth = page_->RecordedColumnWidth(risk_column::kId);
  // Lowered after the setup, so a raised flag at the end could only come from showing the history
  // or typing in it.
  dlg_->SetModified(false);
  history_->ShowRisk(risk_);
  const int title = history_->Grid().ColumnIndex(risk_column::kTitle);
  // The typed text is refused, and neither the snapshot nor the live risk takes it.
  EXPECT_FALSE(Cells().CommitText(kRiskGridFirstRiskRow, title, "Typed"));
  EXPECT_EQ(risk_->History[0]->Title, "Flood");
  EXPECT_EQ(risk_->Title, "Flood");
  // The date column's width is the page's own, not the ID column's.
  EXPECT_EQ(page_->RecordedColumnWidth(risk_column::kId), idWidth);
  EXPECT_FALSE(dlg_->IsModified());
}

}  // namespace
}  // namespace quel

// The Risk History sub-page offscreen: it follows the risk grid's focus and
// a click on a column title leaves its rows in place.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

#include "platform/ui/widgets/grid_widget.h"
#include "register/history/ui/risk_history_widget.h"
#include "register/risk_audit_item.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"

namespace quel {
namespace {

// Drives the qualitative window's risk selection and reads the history page through its grid
// model, as the user would see it. Selecting a risk in the main grid fills the history rows;
// moving the focus to the entry row empties them. The fixture gives access to the page and to the
// displayed text of a cell.
class RiskHistoryWidgetTest : public QualWindowFixture {
 protected:
  RiskHistoryWidget& History() { return *Qual().HistoryPage(); }
  QString Shown(int row, int column) {
    QAbstractItemModel* model = History().Grid().model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  }
};

TEST_F(RiskHistoryWidgetTest, ThePageShowsTheFocusedRisksSnapshots) {
  AddRisksInFocus({"R1", "R2"});
  CQualitativeRisk* risk = dlg_->FindRisk("R1");
  risk->History.clear();
  // TakeSnapshot is called after each title change, so the two snapshots differ in title. Flood is
  // dated 5 January and Abrasion 12 January, and the risk keeps the last title, which the heading
  // shows.
  for (const char* title : {"Flood", "Abrasion"}) {
    risk->Title = title;
    CRiskAuditItem& taken = risk->TakeSnapshot();
    taken.AuditDate = CAnyDate(2026, 1, title[0] == 'F' ? 5 : 12, false, plan_.Doc().GetDates());
  }
  ASSERT_EQ(risk->History.size(), 2u);
  Qual().SubPages()->setCurrentIndex(kQualHistoryPage);
  // Going to R2 first makes the return to R1 a real change of focus, after its history was filled
  // directly.
  Qual().Engine().SelectRisk(dlg_->FindRisk("R2"));
  Qual().Engine().SelectRisk(risk);
  ASSERT_EQ(History().Grid().model()->rowCount(), kRiskGridFirstRiskRow + 2);
  EXPECT_EQ(Shown(kRiskGridGroupRow, 0), "History for selected risk: R1 - Abrasion");
  const int title = History().Engine().Grid().ColumnIndex(risk_column::kTitle);
  const QString first = Shown(kRiskGridFirstRiskRow, title);

  // The grid is shown before the title cell's rectangle is asked for, since the click needs a
  // laid-out position.
  History().Grid().show();
  const QRect header = History().Grid().visualRect(History().Grid().model()->index(kRiskGridTitleRow, title));
  QTest::mouseClick(History().Grid().viewport(), Qt::LeftButton, {}, header.center());
  // The sort column is recorded although the first row stays the same.
  EXPECT_EQ(History().Engine().Grid().SortColumn(), title);
  EXPECT_EQ(Shown(kRiskGridFirstRiskRow, title), first);

  // The entry row below the risks has no risk.
  CGridRisks& grid = Qual().Engine().Grid();
  grid.OnFocusCellChanged(grid.NewRiskRow(), 0);
  EXPECT_EQ(History().Grid().model()->rowCount(), kRiskGridFirstRiskRow);
  EXPECT_EQ(Shown(kRiskGridGroupRow, 0), "");
}

}  // namespace
}  // namespace quel

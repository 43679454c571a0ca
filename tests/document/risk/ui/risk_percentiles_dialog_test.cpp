// The Risk Percentiles dialog offscreen: a Type chosen and a percentile
// typed into the grid, a refused value, the move buttons, the sheet choice
// and "Calculate Now".
#include "document/risk/ui/risk_percentiles_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

using Grid = CRiskOptionsPercentilesGrid;

class RiskPercentilesDialogTest : public ::testing::Test {
 protected:
  RiskPercentilesDialogTest() : plan(test.MakeNewPlan()) { TestApp(); }

  // The editor on screen (an editor closed before may wait for deletion).
  template <typename Editor>
  static Editor* OpenEditor(GridWidget& grid) {
    for (Editor* editor : grid.findChildren<Editor*>()) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }

  // Opens the cell's editor with F2 and ends it with Return.
  void TypeInto(CRiskOptionsPercentilesDlg& dialog, int row, int column, const QString& text) {
    GridWidget& grid = dialog.GridView();
    grid.setFocus();
    grid.setCurrentIndex(grid.ItemModel().index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    if (column == Grid::kPercentile) {
      auto* edit = OpenEditor<QLineEdit>(grid);
      ASSERT_NE(edit, nullptr);
      edit->setText(text);
      QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto* combo = OpenEditor<QComboBox>(grid)) {
      combo->setCurrentText(text);
      QTest::keyClick(combo, Qt::Key_Return);
    } else if (auto* edit = OpenEditor<QLineEdit>(grid)) {
      edit->setText(text);
      QTest::keyClick(edit, Qt::Key_Return);
    } else {
      ADD_FAILURE() << "no editor for " << row << "," << column;
    }
    // The grid resets its view once the edit has closed: let both happen.
    // On a loaded machine the closed editor can stay on screen a while, and
    // the next edit must not find it (a combo box holds a line edit).
    for (int look = 0; look < 200 && (OpenEditor<QLineEdit>(grid) != nullptr || OpenEditor<QComboBox>(grid) != nullptr);
         ++look)
      QTest::qWait(10);
    QTest::qWait(20);
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan;
};

TEST_F(RiskPercentilesDialogTest, ATypeChosenAndAPercentileTypedBecomeAnEntry) {
  RiskPercentilesValues values;
  values.sheetName = "Costs";
  CRiskOptionsPercentilesDlg dialog(*plan, values, {"Gantt", "Costs"});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), "Risk Percentiles");
  EXPECT_EQ(dialog.SheetBox()->currentText(), "Costs");
  EXPECT_FALSE(dialog.CalculateNowButton()->isVisible());
  ASSERT_EQ(dialog.GridView().ItemModel().rowCount(), 2);

  TypeInto(dialog, 1, Grid::kType, "Finish");
  ASSERT_EQ(dialog.Grid().Entries().size(), 1u);
  EXPECT_EQ(dialog.GridView().ItemModel().rowCount(), 3) << "a new blank row";
  TypeInto(dialog, 1, Grid::kPercentile, "80");
  EXPECT_EQ(dialog.Grid().Cells().GetItemText(1, Grid::kTaskField), "P80 Finish");
  TypeInto(dialog, 1, Grid::kPercentile, "101");
  EXPECT_EQ(dialog.Grid().Entries()[0].percentile, 80.0);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "The percentile must be between 0 and 100");
  TypeInto(dialog, 2, Grid::kType, "Cost");
  ASSERT_EQ(dialog.Grid().Entries().size(), 2u);

  // Move up follows the entry.
  dialog.GridView().setCurrentIndex(dialog.GridView().ItemModel().index(2, Grid::kType));
  QTest::mouseClick(dialog.MoveUpButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.Grid().Entries()[0].kind, kPercentileCost);
  EXPECT_EQ(dialog.GridView().currentIndex().row(), 1);

  dialog.SheetBox()->setCurrentIndex(0);
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const RiskPercentilesValues back = dialog.Values();
  ASSERT_EQ(back.entries.size(), 2u);
  EXPECT_EQ(back.entries[1].GetFieldName(), "P80 Finish");
  EXPECT_EQ(back.sheetName, "") << "No sheet";
  EXPECT_FALSE(back.calculateNowPressed);
}

TEST_F(RiskPercentilesDialogTest, CalculateNowEndsAsOkAndADisabledBoxComesBackUnchanged) {
  RiskPercentilesValues values;
  values.entries = {{kPercentileStart, 50.0, 0}};
  values.showCalculateNow = true;
  values.calculateAfterRun = true;
  values.calculateAfterRunEnabled = false;
  CRiskOptionsPercentilesDlg dialog(*plan, values, {});
  dialog.show();
  EXPECT_TRUE(dialog.CalculateNowButton()->isVisible());
  EXPECT_FALSE(dialog.CalculateAfterRunBox()->isEnabled());
  QTest::mouseClick(dialog.CalculateNowButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const RiskPercentilesValues back = dialog.Values();
  EXPECT_TRUE(back.calculateNowPressed);
  EXPECT_TRUE(back.calculateAfterRun);
  EXPECT_EQ(back.entries, values.entries);
}

}  // namespace
}  // namespace quel

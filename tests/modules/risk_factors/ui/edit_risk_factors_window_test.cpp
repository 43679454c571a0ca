// "Edit Risk Factors" under the offscreen platform: the grid control's Qt
// view over the editor, driven by keys and clicks as the user drives it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/risk_factors/ui/edit_risk_factors_window.h"
#include "tests/modules/risk_factors/editor_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::riskfactors {
namespace {

// TestApp comes first because Qt widgets need an application object. The editor is made after the
// base fixture has set up, and each test attaches its own window's grid to it.
class EditRiskFactorsWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    TestApp();
    EditorTest::SetUp();
    editor_ = MakeEditor();
  }
};

TEST_F(EditRiskFactorsWindowTest, TypedFactorsGetTheirValuesAndOkStoresThemAndCloses) {
  frmEditRiskFactors window(*editor_);
  // The editor works on the window's own grid, so it is attached before Activate and the keys
  // typed below reach the editor through that grid.
  editor_->Attach(window.Grid()->Grid());
  ASSERT_TRUE(editor_->Activate());
  window.show();
  EXPECT_EQ(window.windowTitle(), "Edit Risk Factors");
  EXPECT_EQ(window.SaveButton()->text(), "Save To File");
  QuelGrid& grid = window.Grid()->Grid();
  window.Grid()->setFocus();
  // Keys go to the current cell, so focus and position are set before typing.
  grid.CurrentPos(1, 0);
  QTest::keyClicks(window.Grid(), "Ground");
  QTest::keyClick(window.Grid(), Qt::Key_Return);
  EXPECT_EQ(grid.Text(1, 0), "Ground");
  EXPECT_EQ(grid.Text(1, 3), "100.00%");
  // Column -1 holds the row label: entering a factor in row 1 has opened a numbered row 2 beneath
  // it.
  EXPECT_EQ(grid.Text(2, -1), "2.");
  grid.CurrentPos(1, 3);
  QTest::keyClicks(window.Grid(), "120");
  QTest::keyClick(window.Grid(), Qt::Key_Return);
  EXPECT_EQ(grid.Text(1, 3), "120.00%");
  window.Grid()->grab();
  QTest::mouseClick(window.OkButton(), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // Read back from the plan's custom data, not from the editor. One factor comes back, so the
  // blank row 2 is not stored, and the 120 typed as a percentage is kept as 120, not 1.2.
  const auto stored = ReadRiskFactorList(HostPlan(plan_).GetCustomData("RiskFactors")).factors;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_DOUBLE_EQ(stored[0].dblMax, 120);
}

TEST_F(EditRiskFactorsWindowTest, EscapeOutsideAnEditClosesWithoutStoring) {
  frmEditRiskFactors window(*editor_);
  editor_->Attach(window.Grid()->Grid());
  ASSERT_TRUE(editor_->Activate());
  window.show();
  window.Grid()->setFocus();
  window.Grid()->Grid().CurrentPos(1, 0);
  QTest::keyClicks(window.Grid(), "Ground");
  QTest::keyClick(window.Grid(), Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible()) << "the first Escape undoes the typing";
  EXPECT_EQ(window.Grid()->Grid().Text(1, 0), "");
  // With no edit open, the same key now reaches the window and closes it.
  QTest::keyClick(window.Grid(), Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  // The plan was never written, because storing belongs to OK alone in these two tests.
  EXPECT_TRUE(HostPlan(plan_).GetCustomData("RiskFactors").empty());
}

}  // namespace
}  // namespace quel::riskfactors

// "Assign Risk Factors" under the offscreen platform: the grid control's Qt
// view over the dialog's rules on a plan with its Gantt chart, clicked as
// the user clicks it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/risk_factors/ui/assign_risk_window.h"
#include "tests/modules/risk_factors/assign_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::riskfactors {
namespace {

class AssignRiskWindowTest : public AssignDialogTest {
 protected:
  void SetUp() override {
    TestApp();
    AssignDialogTest::SetUp();
  }
  // The dialog over the task's Gantt row, opened and shown.
  std::unique_ptr<frmAssignRisk> OpenWindow(const std::string& id) {
    Show(id);
    dialog_ = MakeDialog();
    auto window = std::make_unique<frmAssignRisk>(*dialog_);
    dialog_->Attach(window->Grid()->Grid());
    EXPECT_TRUE(dialog_->Open());
    window->ShowForm();
    window->show();
    return window;
  }
  // The click on a check box cell: the grid toggles it and reports the change.
  static void ClickCell(QuelGridWidget& widget, std::int16_t row, std::int16_t col) {
    const GridPoint corner = widget.Grid().CellOffset(row, col);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(corner.x + 6, corner.y + 6));
  }
};

TEST_F(AssignRiskWindowTest, TheTaskLineFollowsNextAndAClickedBoxIsWrittenByOk) {
  AddTask("A100");
  AddTask("A200");
  const std::unique_ptr<frmAssignRisk> shown = OpenWindow("A100");
  frmAssignRisk& window = *shown;
  EXPECT_EQ(window.windowTitle(), "Assign Risk Factors");
  EXPECT_EQ(window.SelectedTask()->text(), "A100 - Task A100");
  QTest::mouseClick(window.NextButton(), Qt::LeftButton);
  EXPECT_EQ(window.SelectedTask()->text(), "A200 - Task A200");
  ClickCell(*window.Grid(), 1, 0);
  EXPECT_EQ(window.Grid()->Grid().Text(1, 2), "True");
  window.Grid()->grab();
  QTest::mouseClick(window.OkButton(), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(Text("A200"), "(2)");
  EXPECT_EQ(Text("A100"), "");
}

TEST_F(AssignRiskWindowTest, CancelClosesAndKeepsThePlaceForNextTime) {
  AddTask("A100");
  const std::unique_ptr<frmAssignRisk> shown = OpenWindow("A100");
  frmAssignRisk& window = *shown;
  window.move(40, 30);
  QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(settings_->GetDialogTop(), std::to_string(window.y() * 15));
  EXPECT_EQ(settings_->GetDialogLeft(), std::to_string(window.x() * 15 - 348));
}

}  // namespace
}  // namespace quel::riskfactors

// The Risk Matrix window offscreen: Show Risk Matrix... of the register
// window, its choices driven by clicks, and Escape that only hides it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "platform/ui/widgets/grid_widget.h"
#include "register/matrix/ui/risk_matrix_window.h"
#include "register/qualitative/risk_register_qual.h"
#include "register/window/register_menu.h"
#include "tests/register/qualitative/ui/qual_window_fixture.h"

namespace quel {
namespace {

class RiskMatrixWindowTest : public QualWindowFixture {
 protected:
  RiskMatrixWindowTest() {
    for (const char* id : {"R1", "R2"}) {
      CQualitativeRisk& risk = dlg_->AddRisk(id);
      risk.PreMitigation.ProbabilityLevel = 4;
      risk.PreMitigation.ImpactGridPos = 2;
    }
  }
  RiskMatrixWindow* Matrix() { return window_->findChild<RiskMatrixWindow*>(); }
  QRadioButton* Radio(const char* name) { return Matrix()->findChild<QRadioButton*>(QString::fromUtf8(name)); }
  // On the button's round mark, where a user clicks.
  void Click(const char* name) {
    QRadioButton* button = Radio(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  // The cell of probability level 4 and impact level 2 as the view shows it.
  QString ShownCell() {
    const int row = dlg_->m_PID.probabilityLevels.GetCount() - 4 + CGridRiskPID::kFirstLevelRow;
    QAbstractItemModel* model = Matrix()->Grid().model();
    return model->data(model->index(row, 2), Qt::DisplayRole).toString();
  }
};

TEST_F(RiskMatrixWindowTest, TheCommandShowsTheMatrixAndEscapeOnlyHidesIt) {
  ASSERT_NE(Matrix(), nullptr);
  EXPECT_FALSE(Matrix()->isVisible());
  ASSERT_TRUE(dlg_->OnCommand(register_cmd::kShowRiskMatrix));
  ASSERT_TRUE(Matrix()->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Matrix()));
  EXPECT_EQ(Matrix()->windowTitle(), "Risk Matrix");
  EXPECT_EQ(ShownCell(), "R1, R2");

  Click("Count");
  EXPECT_EQ(ShownCell(), "2");
  EXPECT_TRUE(Radio("PreMitigated")->isChecked());
  EXPECT_FALSE(Radio("RiskIds")->isChecked());

  QTest::keyClick(Matrix(), Qt::Key_Escape);
  EXPECT_FALSE(Matrix()->isVisible());
  ASSERT_TRUE(dlg_->OnCommand(register_cmd::kShowRiskMatrix));
  EXPECT_TRUE(Matrix()->isVisible());
  EXPECT_TRUE(Radio("Count")->isChecked());
  EXPECT_EQ(ShownCell(), "2");
}

TEST_F(RiskMatrixWindowTest, PostMitigatedPlacesByTheOtherAssessment) {
  dlg_->OnCommand(register_cmd::kShowRiskMatrix);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Matrix()));
  Click("PostMitigated");
  EXPECT_FALSE(Radio("PreMitigated")->isChecked());
  EXPECT_FALSE(Matrix()->Engine().IsPreMitigated());
  EXPECT_EQ(ShownCell(), "");
  Click("Marks");
  Click("PreMitigated");
  EXPECT_EQ(ShownCell(), "X X ");
}

// A grid edit moves the risk in the open matrix at once; the hidden impact
// kind boxes only place the risks again.
TEST_F(RiskMatrixWindowTest, TheMatrixFollowsAnEditOfTheRiskGrid) {
  dlg_->OnCommand(register_cmd::kShowRiskMatrix);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Matrix()));
  CGridRisks& grid = Qual().Engine().Grid();
  grid.LoadRisks();
  const int row = grid.FindRiskRow(dlg_->FindRisk("R2"));
  ASSERT_GT(row, 0);
  // A chance of 5 % is the lowest level's.
  ASSERT_TRUE(grid.Cells().CommitText(row, grid.ColumnIndex(risk_column::kPreProbability), "5%"));
  ASSERT_EQ(dlg_->FindRisk("R2")->PreMitigation.ProbabilityLevel, 1);
  // R2 sits in the lowest probability row now, R1 where it was.
  const CQualitativeRisk& r1 = *dlg_->FindRisk("R1");
  const CQualitativeRisk& r2 = *dlg_->FindRisk("R2");
  QAbstractItemModel* model = Matrix()->Grid().model();
  const int levels = dlg_->m_PID.probabilityLevels.GetCount();
  const auto shown = [&](int level, int impact) {
    return model->data(model->index(levels - level + CGridRiskPID::kFirstLevelRow, impact)).toString();
  };
  EXPECT_EQ(shown(1, r2.PreMitigation.ImpactGridPos), "R2");
  EXPECT_EQ(shown(4, r1.PreMitigation.ImpactGridPos), "R1");
  for (const char* kind : {"Cost", "Schedule", "Performance"}) {
    auto* box = Matrix()->findChild<QCheckBox*>(QString::fromUtf8(kind));
    ASSERT_NE(box, nullptr) << kind;
    EXPECT_FALSE(box->isVisible()) << kind;
  }
  // The corner above the probability names spans both heading rows.
  EXPECT_EQ(Matrix()->Grid().rowSpan(0, 0), 2);
}

}  // namespace
}  // namespace quel

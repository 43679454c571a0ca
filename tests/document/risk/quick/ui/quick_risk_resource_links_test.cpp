// The resource quick risk and the percentage-lags quick risk offscreen:
// what they offer, what they refuse with the dialog kept open, and what OK
// changes in a real plan.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/link_lag_quick_risk.h"
#include "document/risk/quick/ui/quick_risk_spin_edit.h"
#include "document/risk/quick/ui/quick_risk_view_scope.h"
#include "document/risk/quick/ui/risk_links_dialog.h"
#include "document/risk/quick/ui/risk_quick_resource_dialog.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/risk/quick/ui/quick_risk_ui_fixture.h"

namespace quel {
namespace {

// Runs two dialogs offscreen on a real plan, the resource quick risk and the percentage lags. Each
// test fills the plan through the fixture, opens a dialog, types and clicks as a user would, then
// reads back the dialog, the prompts shown, the profile and the plan's records. Both dialogs read
// their settings while being built, so a test that wants stored settings writes the profile first.
// The visibility checks need show() to come before them.
class QuickResourceAndLagDialogs : public QuickRiskDialogFixture {
 protected:
  static QPushButton* OkOf(QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  }
  // Key clicks add to the text already in a box, so it is emptied first. The new text then arrives
  // as real key events, which lets a test enter values that only the OK check refuses.
  static void Retype(QuickRiskSpinEdit* box, const QString& text) {
    box->SetText(QString());
    QTest::keyClicks(box, text);
  }
  // Goes from the assignment to its risk index to the risk anew on each call, so it sees what OK
  // has just stored.
  const CRisk* AssignmentRisk(int assignment) {
    return plan->GetRisk(plan->GetRecords().GetAssignment(assignment)->Risk);
  }
};

TEST_F(QuickResourceAndLagDialogs, ResourceDefaultsGiveEightUnitsSixToTen) {
  const int task = AddTask("A", 5);
  const int assignment = AssignNewResource(*plan, task, 8.0, "Crew");
  plan->GetRecords().GetResource(plan->GetRecords().GetAssignment(assignment)->Resource)->IsSystemAssignable = true;
  CRiskQuickResDlg dialog({}, *plan);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Resource Quick Risk");
  EXPECT_FALSE(dialog.HelpButton()->isVisible());
  EXPECT_FALSE(dialog.ScopeButton(kQuickRiskFilteredTasks)->isEnabled()) << "the plan's command hands no view";
  // An ASSERT, because itemText(1) below needs the second entry: the list holds the choice for all
  // resources and then the one resource.
  ASSERT_EQ(dialog.ResourceBox()->count(), 2);
  EXPECT_EQ(dialog.ResourceBox()->currentText(), "<All assigned resources>");
  const CResource& crew =
      *plan->GetRecords().GetResource(plan->GetRecords().GetAssignment(assignment)->Resource);
  EXPECT_EQ(dialog.ResourceBox()->itemText(1).toStdString(), crew.ID + ", Crew");
  EXPECT_EQ(dialog.DistributionBox()->count(), 3);
  EXPECT_EQ(dialog.DistributionBox()->currentText(), "Triangle");
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_NE(AssignmentRisk(assignment), nullptr);
  // The risk holds units, not percentages: for 8 units, 6 and 10 are 75 and 125 percent.
  EXPECT_DOUBLE_EQ(AssignmentRisk(assignment)->Param(kRiskParamMin), 6.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(assignment)->Param(kRiskParamMostLikely), 8.0);
  EXPECT_DOUBLE_EQ(AssignmentRisk(assignment)->Param(kRiskParamMax), 10.0);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(QuickResourceAndLagDialogs, UniformDisablesTheLikelyBoxWhoseValueIsStillStored) {
  AddTask("A", 5);
  CRiskQuickResDlg dialog({}, *plan);
  dialog.show();
  // Typed while Triangle is still chosen, since the box takes no input once entry 1 disables it.
  Retype(dialog.MostLikelyBox(), "110");
  dialog.DistributionBox()->setCurrentIndex(1);
  EXPECT_FALSE(dialog.MostLikelyBox()->isEnabled());
  dialog.DistributionBox()->setCurrentIndex(2);
  EXPECT_TRUE(dialog.MostLikelyBox()->isEnabled());
  dialog.DistributionBox()->setCurrentIndex(1);
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  // The default of -1 tells a missing entry from a stored one. No task here has an assignment, yet
  // OK still stores the settings.
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskResMLPercent", -1), 110);
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskResDistribution", -1), 1);
}

TEST_F(QuickResourceAndLagDialogs, NoResourceOrABadPercentageKeepsTheDialogOpen) {
  AddTask("A", 5);
  CRiskQuickResDlg dialog({}, *plan);
  dialog.show();
  // In a Qt combo box -1 means that nothing is selected. The choice goes back to 0 afterwards so
  // that the second click gets past this check and reaches the percentages.
  dialog.ResourceBox()->setCurrentIndex(-1);
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  dialog.ResourceBox()->setCurrentIndex(0);
  // One above the highest value accepted here, 99999.
  Retype(dialog.MaximumBox(), "100000");
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"You have not selected a resource.",
                                                  "Please enter an integer between 0 and 99999."}));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskResMaxPercent", -1), -1);
}

TEST_F(QuickResourceAndLagDialogs, AChartWithSeveralSelectedRowsOpensOnThemForResources) {
  AddTask("A", 5);
  AddTask("B", 5);
  AddTask("C", 5);
  SelectChartRows(0, 1);
  CRiskQuickResDlg dialog(QuickRiskScopeOfView(&Chart()), *plan);
  EXPECT_TRUE(dialog.ScopeButton(kQuickRiskSelectedTasks)->isChecked());
}

TEST_F(QuickResourceAndLagDialogs, AStoredLagOfMinus1050OpensAsMinus10Point5) {
  // The profile keeps the lag in hundredths as an integer: -1050 / 100 = -10.5.
  test.GetProfile().WriteProfileInt("Risk", "QuickLinkLag", -1050);
  test.GetProfile().WriteProfileInt("Risk", "QuickLinkLagMode", 1);
  CRiskLinks dialog({}, *plan);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Percentage Lags Quick Risk");
  EXPECT_EQ(dialog.LagBox()->Text(), "-10.5");
  EXPECT_TRUE(dialog.ModeButton(kQuickLagMakePercent)->isChecked());
  EXPECT_FALSE(dialog.ScopeButton(kQuickRiskSelectedTasks)->isEnabled());
  EXPECT_FALSE(dialog.HelpButton()->isVisible());
}

TEST_F(QuickResourceAndLagDialogs, ALagThatIsNotANumberKeepsTheLinkDialogOpen) {
  const int a = AddTask("A", 5);
  const int b = AddTask("B", 20);
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  CRiskLinks dialog({}, *plan);
  dialog.show();
  // Set explicitly, so that the test does not rest on the mode an empty profile gives.
  dialog.ModeButton(kQuickLagMakePercent)->setChecked(true);
  Retype(dialog.LagBox(), "ten");
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number."});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(UndoSteps(), 0);

  Retype(dialog.LagBox(), "10");
  QTest::mouseClick(OkOf(dialog), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const CTask& successor = *plan->GetTask(b);
  const CLink& half = *plan->GetLink(successor.FirstLink);
  // The percentage is taken of the successor's duration: 10 percent of B's 20 days is 2 days,
  // while A's 5 days would give half a day.
  EXPECT_EQ(half.Lag, Days(2));
  EXPECT_DOUBLE_EQ(half.LagPercent, 10.0);
  EXPECT_EQ(UndoSteps(), 1);
  // 10 percent goes back to the profile as 10 * 100, the same scale that opening the dialog reads.
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickLinkLag", 0), 1000);
}

}  // namespace
}  // namespace quel

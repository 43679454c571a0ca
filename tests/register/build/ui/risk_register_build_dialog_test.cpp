// "Build Impacted Risk Plan(s)" offscreen: what it opens with, its list
// buttons, Cancel that remembers nothing, and Build.
#include "register/build/ui/risk_register_build_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/window/risk_register_dlg.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/build/impacted_plan_fixture.h"

namespace quel {
namespace {

// Holds a plan with one task and a register with three open risks and one proposed risk. The
// register is set up but never shown; the dialog works on it through the reference passed in
// Open().
class BuildDialogTest : public ::testing::Test {
 protected:
  BuildDialogTest() {
    // Qt needs its application object before the first widget is made, so this comes before
    // anything else in the constructor.
    TestApp();
    plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    const int task = plan_.Doc().AppendNewTask(false);
    plan_.Doc().GetTask(task)->ID = "A";
    // The ID was written straight into the task, past the records, so their index by ID has to be
    // rebuilt before the task can be found as A.
    plan_.Doc().GetRecords().InvalidateTaskIdIndex();
    dlg_ = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), false);
    dlg_->OnInitDialog();
    for (const char* id : {"R1", "R2", "R3"}) {
      CQualitativeRisk& risk = dlg_->AddRisk(id);
      risk.Title = std::string("Risk ") + id;
      risk.Status = kRiskOpen;
    }
    dlg_->AddRisk("P1").Status = kRiskProposed;
  }
  // Closes the plan while the register and the host still exist, since members are destroyed only
  // after this body has run.
  ~BuildDialogTest() override { plan_.Doc().OnCloseDocument(); }
  // The dialog is shown because the tests check visibility and send real key and mouse events to
  // it.
  std::unique_ptr<CRiskRegisterBuildDlg> Open() {
    auto dialog = std::make_unique<CRiskRegisterBuildDlg>(plan_.Doc(), *dlg_, host_);
    dialog->show();
    return dialog;
  }
  static QPushButton* Button(QWidget& dialog, const QString& text, int occurrence = 0) {
    // The count goes down only for buttons whose text matches, because && stops at the first false
    // part. So occurrence 1 is the second button with that text. Null is returned when there are
    // too few of them.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == text && occurrence-- == 0) return button;
    return nullptr;
  }
  static int CheckedCount(const QListWidget& list) {
    int checked = 0;
    for (int i = 0; i < list.count(); ++i) checked += list.item(i)->checkState() == Qt::Checked ? 1 : 0;
    return checked;
  }
  // Space on the list's current row toggles its check box.
  static void ToggleRow(QListWidget& list, int row) {
    // The key acts on the current row, so the row and the focus are set first. Going through the
    // keyboard tests what a user can do, which setCheckState would bypass.
    list.setCurrentRow(row);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Space);
  }

  TempDir folder_;
  RegisterTestPlan plan_;
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  // Built from plan_, so it has to stay declared after it: members are initialised in the order of
  // their declaration.
  HeadlessBuildHost host_{plan_.Context(), plan_.Doc()};
};

TEST_F(BuildDialogTest, FirstUseChecksEveryRiskTheActivePlanAndExpand) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "Build Impacted Risk Plan(s)");
  ASSERT_EQ(dialog->OpenRisks()->count(), 3);
  EXPECT_EQ(dialog->OpenRisks()->item(0)->text(), "R1(T) - Risk R1");
  EXPECT_EQ(CheckedCount(*dialog->OpenRisks()), 3);
  ASSERT_EQ(dialog->ProposedRisks()->count(), 1);
  ASSERT_EQ(dialog->RiskPlans()->count(), 2);
  // Without remembered choices the pre-mitigated plan in row 0 is checked and the post-mitigated
  // one in row 1 is not.
  EXPECT_EQ(dialog->RiskPlans()->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(dialog->RiskPlans()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(dialog->Expand()->isChecked());
  EXPECT_TRUE(dialog->BuildButton()->isDefault());
  EXPECT_FALSE(dialog->StatusLine()->isVisible());
}

TEST_F(BuildDialogTest, TheListButtonsCheckAndUncheckTheirOwnList) {
  auto dialog = Open();
  // Both lists have buttons with the same text. Number 0 belongs to the open risks and number 1 to
  // the proposed ones, so a changed order of creation would break this test.
  QTest::mouseClick(Button(*dialog, "De-select All", 0), Qt::LeftButton);
  EXPECT_EQ(CheckedCount(*dialog->OpenRisks()), 0);
  EXPECT_EQ(CheckedCount(*dialog->ProposedRisks()), 1);
  QTest::mouseClick(Button(*dialog, "De-select All", 1), Qt::LeftButton);
  EXPECT_EQ(CheckedCount(*dialog->ProposedRisks()), 0);
  QTest::mouseClick(Button(*dialog, "Select All", 0), Qt::LeftButton);
  EXPECT_EQ(CheckedCount(*dialog->OpenRisks()), 3);
}

TEST_F(BuildDialogTest, CancelRemembersNothing) {
  // Taken before the dialog is made, so the comparison also catches a dialog that writes its
  // defaults merely by opening.
  const std::string before = plan_.Doc().GetPlanTexts().GetPlanData(kRegisterExtraData);
  auto dialog = Open();
  ToggleRow(*dialog->OpenRisks(), 1);
  ASSERT_EQ(dialog->OpenRisks()->item(1)->checkState(), Qt::Unchecked);
  // A risk and the Expand box are both changed, because they are remembered in different places:
  // the plan's data and the profile.
  QTest::mouseClick(dialog->Expand(), Qt::LeftButton);
  ASSERT_FALSE(dialog->Expand()->isChecked());
  QTest::mouseClick(Button(*dialog, "Cancel"), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(plan_.Doc().GetPlanTexts().GetPlanData(kRegisterExtraData), before);
  // The fallback of -1 comes back only if the value was never written; a stored 0 or 1 would show.
  EXPECT_EQ(plan_.Context().GetProfile()->GetProfileInt("BuildRiskPlan", "ExpandRisks", -1), -1);
}

TEST_F(BuildDialogTest, BuildOnANeverSavedPlanAsksForTheSaveAndStaysOpen) {
  auto dialog = Open();
  QTest::mouseClick(dialog->BuildButton(), Qt::LeftButton);
  ASSERT_FALSE(plan_.Prompt().Shown().empty());
  EXPECT_EQ(plan_.Prompt().Shown()[0].text, "You must save your plan before you can continue");
  // The visibility is what proves that the dialog stayed open, as a fresh dialog's result is not
  // Accepted anyway.
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(BuildDialogTest, BuildWritesTheCheckedPlansAndRemembersTheChoices) {
  // Gives the plan a file. Without one the build stops with the request to save, as in the test
  // above.
  ASSERT_TRUE(plan_.Doc().DoSave(folder_.path() / "Bridge.plan", true));
  auto dialog = Open();
  ToggleRow(*dialog->OpenRisks(), 1);
  // The two toggles swap the default choice: pre-mitigated off, post-mitigated on.
  ToggleRow(*dialog->RiskPlans(), 0);
  ToggleRow(*dialog->RiskPlans(), 1);
  QTest::mouseClick(dialog->BuildButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Bridge-Pre-mitigated.plan"));
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "Bridge-Post-mitigated.plan"));
  EXPECT_EQ(plan_.Doc().GetPlanDataValue(kRegisterExtraData, "BUILTPLANS", "1", ""), "YES");
  // The plan remembers what was left out and not what was chosen, so only R2, unchecked in row 1,
  // is listed.
  EXPECT_EQ(plan_.Doc().GetPlanDataValue(kRegisterExtraData, "IgnoredRisks", "OpenRisks", ""), "R2");
  // isVisible() would be false for every child once the dialog has closed. isHidden() tells only
  // whether the widget itself was hidden, so it still shows that the build had brought up the line
  // and the bar.
  EXPECT_FALSE(dialog->StatusLine()->isHidden());
  EXPECT_FALSE(dialog->Progress()->isHidden());
  ASSERT_EQ(host_.marked.size(), 1u);
  // The next opening shows what was left out and what was built.
  auto again = Open();
  // The second dialog is a new object, so these states can only come from what the first one
  // stored.
  EXPECT_EQ(again->OpenRisks()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(again->RiskPlans()->item(1)->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace quel

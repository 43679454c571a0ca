// Tools > Build Impacted Risk Plan(s)... of the register window, and the
// window's build mode: the register is saved around the build dialog and a
// build ends the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/register_format.h"
#include "register/window/register_menu.h"
#include "register/window/register_window_host.h"
#include "register/window/risk_register_dlg.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Stands in for the build dialog. It copies the selected tab and the stored register text while
// the dialog would be open, so a test can tell what was done before the build from what was done
// after it. The constructor argument is the answer: true for a build, false for a cancel.
class RecordingBuildRunner final : public IRiskPlanBuildRunner {
 public:
  explicit RecordingBuildRunner(bool builds) : builds_(builds) {}
  bool RunBuildDialog(CRiskRegisterDlg& dlg) override {
    ++runs;
    tabAtRun = dlg.GetSelectedTab();
    // Read from the plan and not from the window, so a text found here proves that the register
    // was saved before the dialog ran.
    storedAtRun = dlg.m_pDoc->GetPlanTexts().GetPlanData(kRiskRegisterPlanData);
    return builds_;
  }
  int runs = 0;
  int tabAtRun = -1;
  std::string storedAtRun;

 private:
  bool builds_;
};

// Every request but EndDialog is ignored. The results are kept in order, so a test can check both
// how often and with what result the window was ended.
class EndRecordingWindow final : public IRiskRegisterWindow {
 public:
  void ShowPage(int) override {}
  void SetResultsPageAvailable(bool) override {}
  void SetStatusLine(const std::string&) override {}
  void RefreshCommandStates() override {}
  void SetToolbarVisible(bool) override {}
  void SetCustomMenu(bool, const std::string&) override {}
  void PlaceControls(const RegisterRect&, const RegisterRect&) override {}
  bool IsMaximised() const override { return false; }
  void StoreWindowPosition(const std::string&) override {}
  void RestoreWindowPosition(const std::string&) override {}
  void EndDialog(int result) override { ends.push_back(result); }
  std::vector<int> ends;
};

class RegisterBuildCommandTest : public ::testing::Test {
 protected:
  // Switches the load options dialog off in the profile before a register is opened, so that
  // OnInitDialog does not depend on it.
  RegisterBuildCommandTest() { plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0); }
  // The window and the runner are set before the caller runs OnInitDialog, since in build mode the
  // build already happens in there. Both are passed by address and must outlive the returned
  // register.
  std::unique_ptr<CRiskRegisterDlg> Open(bool buildMode, IRiskPlanBuildRunner& runner) {
    auto dlg = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), buildMode);
    dlg->SetWindow(&window_);
    dlg->SetBuildRunner(&runner);
    return dlg;
  }
  RegisterTestPlan plan_;
  EndRecordingWindow window_;
};

TEST_F(RegisterBuildCommandTest, ABuildSavesTheRegisterFromTheQuantitativePageAndEndsTheWindow) {
  RecordingBuildRunner runner(true);
  auto dlg = Open(false, runner);
  ASSERT_TRUE(dlg->OnInitDialog());
  dlg->AddRisk("R1").Title = "Flood";
  dlg->SetModified();
  // Clears the plan's flag after the register was changed, so that the last check can only be met
  // by what the command itself does to the plan.
  plan_.Doc().SetModifiedFlag(false);
  EXPECT_TRUE(dlg->QueryCommandState(register_cmd::kBuildRiskPlans).enabled);
  ASSERT_TRUE(dlg->OnCommand(register_cmd::kBuildRiskPlans));
  EXPECT_EQ(runner.runs, 1);
  EXPECT_EQ(runner.tabAtRun, kRegisterQuantitativePage);
  EXPECT_NE(runner.storedAtRun.find("Flood"), std::string::npos);
  EXPECT_EQ(window_.ends, std::vector<int>{kRegisterEndOk});
  // The change has moved on: the register has nothing left to save, while the plan, which now
  // holds the register's text, does.
  EXPECT_FALSE(dlg->IsModified());
  EXPECT_TRUE(plan_.Doc().IsModified());
}

TEST_F(RegisterBuildCommandTest, ACancelledBuildLeavesTheWindowOpen) {
  RecordingBuildRunner runner(false);
  auto dlg = Open(false, runner);
  ASSERT_TRUE(dlg->OnInitDialog());
  ASSERT_TRUE(dlg->OnCommand(register_cmd::kBuildRiskPlans));
  EXPECT_EQ(runner.runs, 1);
  // Compare the build above, which ends the window with OK: a runner answering false must cause no
  // EndDialog call at all.
  EXPECT_TRUE(window_.ends.empty());
}

TEST_F(RegisterBuildCommandTest, BuildModeBuildsAtOnceWhenTheRegisterHasRisks) {
  {
    // A first, ordinary register stores one risk in the plan. It is closed at the end of this
    // block, so the second one can only know the risk from the plan.
    RecordingBuildRunner first(false);
    auto dlg = Open(false, first);
    ASSERT_TRUE(dlg->OnInitDialog());
    dlg->AddRisk("R1");
    ASSERT_TRUE(dlg->SaveRegister());
  }
  RecordingBuildRunner runner(true);
  auto dlg = Open(true, runner);
  // False although the build succeeded: in build mode the window has done its work and is not to
  // be shown.
  EXPECT_FALSE(dlg->OnInitDialog());
  EXPECT_EQ(runner.runs, 1);
  ASSERT_FALSE(window_.ends.empty());
  // The result is Cancel here and not OK as for the command. Both registers share window_, so only
  // the last entry is looked at.
  EXPECT_EQ(window_.ends.back(), kRegisterEndCancel);
}

}  // namespace
}  // namespace quel

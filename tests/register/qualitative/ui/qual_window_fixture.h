#pragma once
// The register window opened offscreen over a new plan for the tests of the
// qualitative page: a scripted prompt, no load-options question.
#include <gtest/gtest.h>

#include <memory>

#include "platform/profile/profile.h"
#include "register/qualitative/ui/risk_register_qual_page.h"
#include "register/ui/risk_register_window.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/register/register_test_plan.h"

namespace quel {

class QualWindowFixture : public ::testing::Test {
 protected:
  explicit QualWindowFixture(int width = 1000, int height = 650) {
    TestApp();
    plan_.Context().SetPrompt(prompt_);
    plan_.Context().GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    dlg_ = std::make_unique<CRiskRegisterDlg>(&plan_.Doc(), false);
    window_ = std::make_unique<CRiskRegisterWindow>(*dlg_, plan_.Context().GetProfile());
    window_->resize(width, height);
    window_->show();
    EXPECT_TRUE(window_->Start());
  }
  RiskRegisterQualPage& Qual() { return *window_->QualitativePage(); }
  // New risks typed into the grid's entry row, the first one in focus.
  void AddRisksInFocus(std::initializer_list<const char*> ids) {
    CGridRisks& grid = Qual().Engine().Grid();
    for (const char* id : ids) grid.Cells().CommitText(grid.NewRiskRow(), 0, id);
    Qual().Engine().SelectRisk(dlg_->FindRisk(*ids.begin()));
  }

  RegisterTestPlan plan_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CRiskRegisterDlg> dlg_;
  std::unique_ptr<CRiskRegisterWindow> window_;
};

}  // namespace quel

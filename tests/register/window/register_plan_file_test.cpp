// The register stored in the plan survives the plan's own file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/register/window/register_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Fills a register, stores it in the plan, writes the plan to a file and reads it through a second
// document and window, comparing the stored text first and then the values. The first document is
// closed before the second opens the same file, while the first window stays alive to compare
// with.
TEST_F(RegisterWindowTest, TheRegisterSurvivesSavingAndOpeningThePlanFile) {
  SkipLoadOptions();
  TempDir folder;
  auto dlg = OpenRegister();
  dlg->AddRisk("R-1").Title = "Flood";
  dlg->AddRisk("R-2").Owner = "Bea";
  dlg->m_Options.LinkImpacts = false;
  dlg->m_listUserFields[2].Name = "Site";
  dlg->m_strRiskIDPref = "R-";
  ASSERT_TRUE(dlg->OnReturnToPlan());
  const std::filesystem::path file = folder.path() / "register.plan";
  ASSERT_TRUE(Doc().OnSaveDocument(file));
  const std::string stored = PlanText(kRiskRegisterPlanData);
  // The plan lets go of its file.
  Doc().OnCloseDocument();

  CBrenmoDoc reopened(plan_.Context());
  ASSERT_TRUE(reopened.OnOpenDocument(file));
  EXPECT_EQ(reopened.GetPlanTexts().GetPlanData(kRiskRegisterPlanData), stored);
  CRiskRegisterDlg read(&reopened, false);
  read.OnInitDialog();
  ASSERT_EQ(read.m_listRisks.size(), 2u);
  EXPECT_EQ(read.m_listRisks[0]->Title, "Flood");
  EXPECT_EQ(read.m_listRisks[1]->Owner, "Bea");
  EXPECT_EQ(read.m_Options, dlg->m_Options);
  EXPECT_EQ(read.m_listUserFields[2].Name, "Site");
  EXPECT_EQ(read.m_listRBS.size(), dlg->m_listRBS.size());
  EXPECT_EQ(read.m_strRiskIDPref, "R-");
  // The prefix came back, and counting starts at 1 with three digits. R-1 is taken, but as text it
  // differs from R-001, so that id is free.
  EXPECT_EQ(read.NextRiskID(), "R-001");
  reopened.OnCloseDocument();
}

}  // namespace
}  // namespace quel

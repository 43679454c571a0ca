// The risks of the imported enterprise projects as the plan's risk register:
// the older text form the import writes, and the register reading it.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/resources_and_risks/risk_description.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "model/plan_texts.h"
#include "register/window/risk_register_dlg.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel::enterprise {
namespace {

TEST(RiskDescription, TheBodyUpToItsFirstTagOrTheWholeText) {
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {
      {"<HTML><BODY>Pump failure<BR>second line</BODY></HTML>", "Pump failure"},
      {"<HTML><BODY><P>Text</P></BODY></HTML>", ""},
      {"<html><body>Text</body></html>", "<html><body>Text</body></html>"},
      {"Plain\r\nwith\tbreaks", "Plainwithbreaks"},
      {"<HTML><BODY>Unclosed body", ""},
      {"<HTML><BODY class=\"x\">Styled</BODY><BODY>Second", "Styled"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(ExtractRiskDescription(c.stored), c.shown) << c.stored;
  // A megabyte of body text comes through whole.
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(ExtractRiskDescription("<HTML><BODY>" + big + "</BODY></HTML>"), big);
}

class EnterpriseRisksTest : public testing::EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  std::string XerFixture() const override { return "tests/data/xer/resources_and_data_dates.xer"; }

  CBrenmoDoc* ImportProjects(const std::string& ids) {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, ids);
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  static std::string Value(CBrenmoDoc& plan, const std::string& section, const std::string& key) {
    return plan.GetPlanTexts().GetPlanDataValue(kRegisterOlderData, section, key, "(missing)");
  }
  // The register of the plan as the Risk > Register... window opens it.
  std::unique_ptr<CRiskRegisterDlg> OpenRegister(CBrenmoDoc& plan) {
    context_.GetProfile()->WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    auto dlg = std::make_unique<CRiskRegisterDlg>(&plan, false);
    dlg->SetWindow(&window_);
    dlg->OnInitDialog();
    return dlg;
  }

  RecordingRegisterWindow window_;
};

class EnterpriseNoRisksTest : public EnterpriseRisksTest {
 protected:
  std::string XerFixture() const override { return "tests/data/xer/tasks_and_links.xer"; }
};

TEST_F(EnterpriseRisksTest, EveryProjectsRisksBecomeTheRegisterInProjectOrder) {
  CBrenmoDoc* plan = ImportProjects("101,102");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(Value(*plan, "DETAILS", "Title"), "Risk Register");
  EXPECT_EQ(Value(*plan, "DETAILS", "Version"), "2.2");
  EXPECT_EQ(Value(*plan, "QuantData", "S1"), "Pre-Mitigated Risk Plan");
  EXPECT_EQ(Value(*plan, "QuantData", "NumScenarios"), "1");
  EXPECT_EQ(Value(*plan, "S1Mitigations", "1"), "501\t35.000000");
  EXPECT_EQ(Value(*plan, "S1Mitigations", "3"), "601\t50.000000");
  EXPECT_EQ(Value(*plan, "QualitativeRisks", "6"), "(missing)");
  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  EXPECT_NE(warnings.find("WARNING: The risk 603 has no probability; 0 was taken"), std::string::npos) << warnings;

  auto dlg = OpenRegister(*plan);
  ASSERT_EQ(dlg->m_listRisks.size(), 5u);
  const char* const kIds[] = {"501", "502", "601", "602", "603"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(dlg->m_listRisks[i]->ID, kIds[i]);
  const CQualitativeRisk& pump = *dlg->m_listRisks[0];
  EXPECT_EQ(pump.Title, "Pump");
  EXPECT_EQ(pump.Description, "Pump failure");
  EXPECT_DOUBLE_EQ(pump.PreMitigation.ProbabilityPercent, 35.0);
  EXPECT_DOUBLE_EQ(pump.PostMitigation.ProbabilityPercent, 35.0);
  EXPECT_EQ(dlg->m_listRisks[2]->Description, "");
  EXPECT_EQ(dlg->m_listRisks[3]->Description, "<html><body>Text</body></html>");
  EXPECT_DOUBLE_EQ(dlg->m_listRisks[4]->PreMitigation.ProbabilityPercent, 0.0);
}

TEST_F(EnterpriseNoRisksTest, ProjectsWithoutRisksLeaveAnEmptyRegister) {
  CBrenmoDoc* plan = ImportProjects("101");
  ASSERT_NE(plan, nullptr);
  const std::string text = plan->GetPlanTexts().GetPlanData(kRegisterOlderData);
  EXPECT_EQ(Value(*plan, "DETAILS", "Version"), "2.2");
  EXPECT_EQ(Value(*plan, "QuantData", "NumScenarios"), "1");
  EXPECT_EQ(text.find("QualitativeRisks"), std::string::npos) << text;
  EXPECT_EQ(text.find("Mitigations"), std::string::npos) << text;
  auto dlg = OpenRegister(*plan);
  EXPECT_TRUE(dlg->m_listRisks.empty());
}

}  // namespace
}  // namespace quel::enterprise

// A plan whose register is still in the older text form: its risks,
// history and options, and the first save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/plan_texts.h"
#include "register/risk_audit_item.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

class OlderRegisterTest : public RegisterWindowTest {
 protected:
  // The older line of a risk made in a register of its own.
  std::string RiskLine(const std::string& id, double probability) {
    CRiskRegisterDlg source(&Doc(), false);
    const int level = source.m_PID.FindProbabilityLevel(probability);
    CQualitativeRisk& risk = source.AddRisk(id);
    risk.Title = "Risk " + id;
    risk.PreMitigation.ProbabilityLevel = level;
    risk.PostMitigation.ProbabilityLevel = level;
    risk.PreMitigation.ProbabilityPercent = probability;
    risk.PostMitigation.ProbabilityPercent = probability;
    return risk.ToText();
  }
  std::string HistoryLine(const std::string& id) {
    CRiskRegisterDlg source(&Doc(), false);
    CQualitativeRisk& risk = source.AddRisk(id);
    CRiskAuditItem item(source.RiskContext(), &risk);
    item.ID = id;
    return item.ToText();
  }
};

TEST_F(OlderRegisterTest, NumberedRisksUpToTheFirstGapAndTheirOptions) {
  SkipLoadOptions();
  // The midpoint of the band 10-30 of the older scheme.
  const double midpoint = 20;
  const std::string text = "[Details]\r\nVersion=2.2\r\n[QualitativeRisks]\r\n1=" + RiskLine("R1", midpoint) +
                           "\r\n2=" + RiskLine("R2", 23) + "\r\n4=" + RiskLine("R4", 50) +
                           "\r\n[RiskHistory]\r\n1=" + HistoryLine("R2") + "\r\n2=" + HistoryLine("R9") +
                           "\r\n[RiskOptions]\r\nInCludeRisksWithScore=1\r\nincluderiskswithscorenum=6\r\n";
  Doc().GetPlanTexts().SetPlanData(kRegisterOlderData, text);
  auto dlg = OpenRegister();
  ASSERT_EQ(dlg->m_listRisks.size(), 2u);
  EXPECT_EQ(dlg->m_listRisks[0]->ID, "R1");
  EXPECT_EQ(dlg->m_listRisks[1]->ID, "R2");
  EXPECT_NE(dlg->m_listRisks[1]->GetFirstHistoryItem(), nullptr);
  EXPECT_EQ(dlg->m_listRisks[0]->GetFirstHistoryItem(), nullptr);
  EXPECT_TRUE(dlg->m_Options.IncludeRisksWithScore);
  EXPECT_EQ(dlg->m_Options.IncludeRisksWithScoreNum, 6);

  // The first save moves the older text aside; the next opening reads the
  // document.
  ASSERT_TRUE(dlg->SaveRegister());
  EXPECT_EQ(PlanText(kRegisterOldData), text);
  EXPECT_TRUE(PlanText(kRegisterOlderData).empty());
  auto again = OpenRegister();
  ASSERT_EQ(again->m_listRisks.size(), 2u);
  EXPECT_EQ(again->m_listRisks[1]->Title, "Risk R2");
}

}  // namespace
}  // namespace quel

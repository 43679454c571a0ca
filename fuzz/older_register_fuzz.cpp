// Older text registers: any bytes read as a register text file and stored
// in a fresh plan open a register that stores as a document, moves the older
// text aside unchanged and reads back with as many risks. A text that does
// not name the older version is read under its header, so that every input
// reaches the older reader.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "register/import/register_import.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

constexpr std::string_view kOlderRegisterHeader = "[Details]\r\nVersion=2.2\r\n";

DocumentTestContext& OlderRegisterContext() {
  static DocumentTestContext context;
  static const bool quiet = [] {
    context.GetProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0);
    return true;
  }();
  (void)quiet;
  return context;
}

// Opens the text as the older register of a fresh plan; false when the text
// is not of the older form.
bool OpenOlderRegister(const std::string& text) {
  auto plan = OlderRegisterContext().MakeNewPlan();
  PlanTexts& texts = plan->GetPlanTexts();
  texts.SetPlanData(kRegisterOlderData, text);
  if (!IsOlderRegisterForm(*plan)) return false;
  CRiskRegisterDlg dlg(plan.get(), false);
  if (!dlg.OnInitDialog()) return true;
  (void)dlg.NextRiskID();
  const std::size_t risks = dlg.m_listRisks.size();
  if (!dlg.SaveRegister()) FuzzFailure("an older register that was read could not be stored");
  if (!texts.GetPlanData(kRegisterOlderData).empty()) FuzzFailure("the older text stayed after the first save");
  if (texts.GetPlanData(kRegisterOldData) != text) FuzzFailure("the older text was not kept aside unchanged");
  CRiskRegisterDlg again(plan.get(), false);
  again.OnInitDialog();
  if (again.m_listRisks.size() != risks) FuzzFailure("the stored older register lost risks");
  return true;
}

}  // namespace

void FuzzOlderRegister(std::span<const std::uint8_t> input) {
  const std::optional<std::string> text = ReadRegisterTextFile(WriteFuzzFile("older_register.txt", input));
  if (!text) FuzzFailure("a register text file that was written could not be read");
  if (!OpenOlderRegister(*text)) OpenOlderRegister(std::string(kOlderRegisterHeader) + *text);
}

std::vector<std::string> OlderRegisterSeeds() {
  const std::string risk = "R1\tT\tFlood\tM\tH\tL\tVH\t99\tL\tM\tL\tH\t99\t20240105\t1500.5\t1\tFence\tAnn\tTwo<CRLF>lines"
                           "\tRain\tDelay\tSite\tO\t20240301\t1";
  return {std::string(kOlderRegisterHeader) + "Title=Risk Register\r\n[QualitativeRisks]\r\n1=" + risk +
              "\r\n2=R2\tO\tGain\tVL\tVL\tVL\tVL\t99\tVL\tVL\tVL\tVL\t99\r\n4=R4\tT\tNever read\r\n"
              "[RiskActions]\r\n1=R1\tFence\tBob\t20240110\t\t800\tin\tVH\tH\tM\tL\r\n2=R9\tLost\r\n"
              "[RiskHistory]\r\n1=" + risk + "\r\n"
              "[RiskOptions]\r\nInCludeRisksWithScore=1\r\nIncludeRisksWithScoreNum=6\r\nMaxVHValue=1.5\r\n"
              "rgbThreat=255\r\n"
              "[RiskPID]\r\nNumProbs=3\r\nNumImpacts=4\r\nPIScores=1\t2\t3\r\nProbabilities=0\t10\t30\t50\t70\r\n"
              "[QuantData]\r\n1=Current Risk Plan\r\n2=Target Risk Plan\r\n3=Third\r\n"
              "[S1Impacts]\r\n1=R1\tA1\tTriangle\t1\t2\t3\tUniform\t10\t0\t30\t1\t0\t0\r\n2=R9\tA1\tBetaPert\r\n"
              "[S2Impacts]\r\n1=R2\tnowhere\tSingle Value\t0\t5\t0\tNone\t0\t0\t0\t0\t1\t1\r\n"
              "[S1Mitigations]\r\n1=R1\t41\r\n[S2Mitigations]\r\n1=R2\t150\r\n2=R9\t10\r\n"
              "[RiskResults]\r\n1=shown\r\n",
          "[Details]\r\nVersion=2.3\r\n[QualitativeRisks]\r\n1=R1\tT\tLater form\r\n",
          "[QualitativeRisks]\r\n1=\t\t\r\n2=R1\r\n[S1Impacts]\r\n1=R1\r\n[S1Mitigations]\r\n1=R1\tx\r\n"};
}

}  // namespace quel

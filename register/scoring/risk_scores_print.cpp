// Print... of the scoring dialog: the scheme as a page of the reports folder.
#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "register/scoring/risk_scores_dlg.h"

namespace quel {

namespace {

// The logo the user chose for register reports, else the program's own.
std::string RegisterReportLogo(const ApplicationContext& context) {
  if (const Profile* profile = context.GetProfile()) {
    const std::string chosen = profile->GetProfileString("RiskRegister\\Reports\\Logo", "LogoDir", "");
    std::error_code error;
    if (!chosen.empty() && std::filesystem::is_regular_file(chosen, error)) return chosen;
  }
  return (context.m_strProgramFolder / "Others" / "Logo.gif").string();
}

}  // namespace

bool CRiskScoresDlg::PrintScheme(ApplicationContext& context, IPrompt& prompt) {
  const std::filesystem::path input = GetHtmlReportPath("RiskScores.xml");
  const std::filesystem::path output = GetHtmlReportPath("RiskScores.html");
  if (input.empty() || !m_PID.SaveXmlFile(input, prompt)) return false;
  std::vector<xslParameterStruct> parameters{{"LOGO_DIR", RegisterReportLogo(context)},
                                             {"m_strReportTitle", "Risk Scoring"}};
  TransformReportFile(context, input.string(), "RiskScoring.xsl", output, parameters);
  return true;
}

}  // namespace quel

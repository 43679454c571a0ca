// Print... of the scoring dialog: the scheme as a page of the reports folder.
#include <vector>

#include "core/application_context.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "register/commands/register_commands.h"
#include "register/scoring/risk_scores_dlg.h"

namespace quel {

// The scheme is saved as XML first because the transform takes that file as its input. An empty
// path or a failed save ends the run before any page is made. True means that the XML was written;
// the outcome of the transform is not part of the result.
bool CRiskScoresDlg::PrintScheme(ApplicationContext& context, IPrompt& prompt) {
  const std::filesystem::path input = GetHtmlReportPath("RiskScores.xml");
  const std::filesystem::path output = GetHtmlReportPath("RiskScores.html");
  if (input.empty() || !m_PID.SaveXmlFile(input, prompt)) return false;
  std::vector<xslParameterStruct> parameters{{"LOGO_DIR", RegisterReportLogo(context).string()},
                                             {"m_strReportTitle", "Risk Scoring"}};
  TransformReportFile(context, input.string(), "RiskScoring.xsl", output, parameters);
  return true;
}

}  // namespace quel

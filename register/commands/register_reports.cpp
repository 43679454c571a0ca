#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "register/commands/register_commands.h"
#include "register/window/risk_register_dlg.h"
#include "platform/open_document.h"

namespace quel {
namespace {

constexpr std::string_view kLogoSection = "RiskRegister\\Reports\\Logo";
constexpr std::string_view kReportDesigner = "RiskRegister/RegisterReportDesigner";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

// A program named as the other system names it: the name as given, else
// without its ".exe".
std::filesystem::path ProgramFile(std::filesystem::path program) {
  if (Exists(program)) return program;
  if (MakeLower(program.extension().string()) == ".exe") program.replace_extension();
  return program;
}

// A file text of the menus as a relative path of ours: "\RiskMatrix.xsl"
// gives "RiskMatrix.xsl".
std::string RelativeFileText(std::string_view file) {
  std::string relative(file);
  for (char& c : relative)
    if (c == '\\') c = '/';
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  return relative;
}

}  // namespace

std::filesystem::path RegisterProgramFile(const std::filesystem::path& program) { return ProgramFile(program); }

std::string RegisterReportTitle(std::string_view file) {
  const std::size_t slash = file.find_last_of("\\/");
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || dot < start) return std::string(file.substr(start));
  return std::string(file.substr(start, dot - start));
}

std::string RegisterReportKind(std::string_view file) {
  return MakeLower(std::string(file.size() > 3 ? file.substr(file.size() - 3) : file));
}

std::filesystem::path RegisterReportLogo(const ApplicationContext& context) {
  if (const Profile* profile = context.GetProfile()) {
    const std::string logo = profile->GetProfileString(kLogoSection, "LogoDir", "");
    if (Exists(logo)) return logo;
  }
  return context.m_strProgramFolder / "Others" / "Logo.gif";
}

void CRiskRegisterDlg::RunReport(const std::string& file) {
  ApplicationContext& context = m_pDoc->Context();
  const std::string title = RegisterReportTitle(file);
  const std::string kind = RegisterReportKind(file);
  SaveRegister();
  if (kind == "xsl") {
    std::vector<xslParameterStruct> parameters;
    parameters.push_back({"LOGO_DIR", RegisterReportLogo(context).string()});
    parameters.push_back({"m_strReportTitle", file == "\\RiskScoring.xsl"  ? "Risk Scoring"
                                              : file == "\\RiskMatrix.xsl" ? "Risk Matrix"
                                                                           : ""});
    // A sheet named by a full path that exists (a custom report) is taken as
    // it stands; the menus' own texts ("\\RiskMatrix.xsl") are found below
    // the program's folders.
    const std::string sheet = Exists(file) ? file : RelativeFileText(file);
    TransformReport(context, m_xmlRegister, sheet, GetHtmlReportPath(title + ".html"), parameters);
    return;
  }
  if (kind == "xrb") {
    const std::size_t slash = file.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
    const std::filesystem::path designer = ProgramFile(context.m_strProgramFolder / std::string(kReportDesigner));
    if (Exists(designer))
      context.Shell().StartProgram(designer, file + ";" + folder + ";/r;/s", context.m_strProgramFolder / "RiskRegister");
    return;
  }
  const std::filesystem::path given = ProgramFile(file);
  const std::filesystem::path target = Exists(given) ? given : ProgramFile(context.m_strProgramFolder / RelativeFileText(file));
  if (!Exists(target)) return;
  std::error_code error;
  if (std::filesystem::is_regular_file(target, error) && (std::filesystem::status(target, error).permissions() &
                                                          std::filesystem::perms::owner_exec) != std::filesystem::perms::none)
    context.Shell().StartProgram(target, "", context.m_strProgramFolder);
  else
    OpenDocumentOrSay(context, target);
}

}  // namespace quel

/*
 * Produces a report from the register XML stored in the plan texts, choosing the route by the last
 * three characters of the report file's name. Style sheets are transformed into an HTML page,
 * report definitions are passed to an external program, and other files are shown directly. The
 * helpers split or convert the path as text, accepting both slash kinds, because the program's own
 * form uses backslashes on any platform.
 */
#include "document/commands/register_report_command.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "platform/xml/report_files.h"
#include "platform/xml/reports_folder.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {
namespace {

constexpr std::string_view kRegisterSection = "RiskRegister";
// The register's XML among the plan texts.
constexpr std::string_view kRegisterXmlData = "RR2-XML";
constexpr std::string_view kDesignerProgram = "RiskRegister/RegisterReportDesigner";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The program's form "\A\B.x" as a path below a folder ("A/B.x"); a path
// of this system's own form as it is.
std::string BelowFolder(std::string_view file) {
  // Dropping the leading backslash makes the path relative, so it can be joined to a folder:
  // "\RiskRegister\ReportOrganizer.exe" becomes "RiskRegister/ReportOrganizer.exe".
  std::string path(file);
  if (path.empty() || path.front() != '\\') return path;
  path.erase(0, 1);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// File name without folder or extension. For "\RiskMatrix.xsl" start is 1 and the dot is at 11,
// giving "RiskMatrix". A dot before start belongs to a folder name and is ignored, so "a.b/c"
// gives "c".
std::string ReportName(std::string_view file) {
  std::size_t start = 0;
  for (std::size_t i = file.size(); i > 0; --i) {
    if (IsSeparator(file[i - 1])) {
      start = i;
      break;
    }
  }
  const std::size_t dot = file.rfind('.');
  const std::size_t end = dot == std::string_view::npos || dot < start ? file.size() : dot;
  return std::string(file.substr(start, end - start));
}

// Text before the last separator, without it. "\RiskMatrix.xsl" gives an empty string, the same as
// a name with no separator.
std::string ReportFolder(std::string_view file) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (IsSeparator(file[i])) last = i;
  }
  return last == std::string_view::npos ? std::string() : std::string(file.substr(0, last));
}

// Matches the whole path exactly; another report gets an empty title.
std::string ReportTitle(std::string_view file) {
  if (file == kRiskScoringReport) return "Risk Scoring";
  if (file == kRiskMatrixReport) return "Risk Matrix";
  return {};
}

bool FileExists(const std::filesystem::path& file) {
  // The error_code overload keeps a failed file lookup from throwing; it simply counts as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

void RunRegisterReport(CBrenmoDoc& plan, std::string_view reportFile) {
  ApplicationContext& context = plan.Context();
  const std::string name = ReportName(reportFile);
  // A name shorter than three characters is taken whole, which keeps the subtraction from wrapping
  // round. Lower case lets ".XSL" match as well.
  const std::string extension =
      MakeLower(reportFile.substr(reportFile.size() >= 3 ? reportFile.size() - 3 : 0));
  const std::string registerXml = plan.GetPlanTexts().GetPlanData(kRegisterXmlData);
  if (registerXml.empty()) {
    ShowDocumentMessage(context, LoadResString(kStrNoRiskRegisterData));
    return;
  }
  if (Profile* profile = context.GetProfile())
    profile->WriteProfileInt(kRegisterSection, "PlanDecPlaces", plan.GetNumberFormat().Settings().costDecimals);
  CXmlDocumentWrapper document(&context);
  // A register that does not parse still runs the report, over nothing.
  document.LoadXml(registerXml);
  if (extension == "xsl") {
    std::vector<xslParameterStruct> parameters{{"m_strReportTitle", ReportTitle(reportFile)}};
    const std::filesystem::path output = GetHtmlReportPath(name + ".html");
    if (output.empty()) return;
    TransformReport(context, document, BelowFolder(reportFile), output, parameters);
    return;
  }
  if (extension == "xrb") {
    // For "\R\x.xrb" this builds "\R\x.xrb,\R,/r,/s". The file goes in its given form, not
    // converted by BelowFolder.
    const std::string argument = std::string(reportFile) + "," + ReportFolder(reportFile) + ",/r,/s";
    context.Shell().StartProgram(context.m_strProgramFolder / kDesignerProgram, argument,
                                 context.m_strProgramFolder / kRegisterSection);
    return;
  }
  const std::filesystem::path asGiven(reportFile);
  // The path is tried as given first, then below the program folder. An absolute path stays itself
  // even when the file is absent, since joining an absolute path replaces the folder.
  ShowReportFile(context, FileExists(asGiven) ? asGiven : context.m_strProgramFolder / BelowFolder(reportFile), true,
                 false);
}

}  // namespace quel

/*
 * Runs a style sheet over an XML document, stores the result and opens it for the user.
 * TransformReportFileNoParameters leads to TransformReportFile, which loads the input and hands it
 * to TransformReport; there the sheet is found and run, the bytes are written and ShowReportFile
 * picks the program or window. Each stage starts only when the one before it succeeded, so a
 * report that could not be written is not shown.
 */
#include "platform/xml/report_files.h"

#include <system_error>

#include "core/app/active_plan.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/string_ids.h"
#include "platform/xml/report_viewer.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_messages.h"

namespace quel {
namespace {

constexpr std::string_view kOthersFolder = "Others";
constexpr std::string_view kReportBrowser = "ReportBrowser";

bool FileExists(const std::filesystem::path& file) {
  // The error_code form does not throw for a path that cannot be examined; such a path counts as
  // missing.
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

std::filesystem::path FindReportStyleSheet(const ApplicationContext& context, std::string_view styleSheet) {
  const bool bareName = styleSheet.find_first_of("/\\") == std::string_view::npos;
  std::filesystem::path first = std::filesystem::path(styleSheet);
  if (bareName) first = context.m_strOtherPath.empty() ? std::filesystem::path() : context.m_strOtherPath / styleSheet;
  if (!first.empty() && FileExists(first)) return first;
  // Joined as text because the path operator `/` would drop the program folder when `styleSheet`
  // is an absolute path. This place is returned without a check that the file exists.
  return std::filesystem::path((context.m_strProgramFolder / kOthersFolder).string() + "/" + std::string(styleSheet));
}

void TransformReport(ApplicationContext& context, const CXmlDocumentWrapper& input, std::string_view styleSheet,
                     const std::filesystem::path& output, std::vector<xslParameterStruct>& parameters) {
  // Goes into the caller's own vector and is still there after the call.
  parameters.push_back({"m_strOthersDir", (context.m_strProgramFolder / kOthersFolder).string()});
  const StyleSheetRun run = input.RunStyleSheet(FindReportStyleSheet(context, styleSheet), parameters);
  // Failed is the one outcome that is reported here; an outcome other than Failed and Done ends
  // the function with no message and no file.
  if (run.outcome == StyleSheetOutcome::Failed) {
    ShowXmlMessage(&context, LoadResString(kStrTransformationFailed), "Error");
    return;
  }
  std::string error;
  if (run.outcome == StyleSheetOutcome::Done && WriteFileAtomically(output, run.output, error))
    ShowReportFile(context, output, true, false);
}

void TransformReportFile(ApplicationContext& context, const std::string& input, std::string_view styleSheet,
                         const std::filesystem::path& output, std::vector<xslParameterStruct>& parameters) {
  CXmlDocumentWrapper document(&context);
  if (LoadXmlDocument(document, input, true)) TransformReport(context, document, styleSheet, output, parameters);
}

void TransformReportFileNoParameters(ApplicationContext& context, const std::string& input,
                                     std::string_view styleSheet, const std::filesystem::path& output) {
  std::vector<xslParameterStruct> parameters;
  TransformReportFile(context, input, styleSheet, output, parameters);
}

bool LoadXmlDocument(CXmlDocumentWrapper& document, const std::string& pathOrUrl, bool) {
  return document.Load(pathOrUrl);
}

void ShowReportFile(ApplicationContext& context, const std::filesystem::path& report, bool browser,
                    bool secondFlag) {
  if (!FileExists(report)) {
    ShowXmlMessage(&context, LoadResString(kStrReportMissing));
    return;
  }
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(report, error);
  const std::filesystem::path program = context.m_strProgramFolder / kReportBrowser;
  if (!browser || !FileExists(program)) {
    auto* viewer = dynamic_cast<IReportViewer*>(&context.Shell());
    // Without the browser flag the viewer is passed over and the desktop opens the file. With it,
    // OpenDocument is the last resort, when the shell is no viewer or ShowReport returns false.
    if (!browser || viewer == nullptr || !viewer->ShowReport(full, "")) context.Shell().OpenDocument(full);
    return;
  }
  const ActivePlan* plan = context.GetActivePlan();
  const std::string title = plan != nullptr ? plan->Title() : std::string();
  // For /tmp/r.html, a false second flag and a plan titled Demo the argument is
  // "/tmp/r.html;true;false;;Demo"; without an active plan nothing follows the last semicolon.
  context.Shell().StartProgram(program, Format("%s;true;%s;;%s", full.string(), secondFlag ? "true" : "false", title),
                               context.m_strProgramFolder);
}

}  // namespace quel

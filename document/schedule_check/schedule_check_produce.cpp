// Producing the report: the plan summary, the style-sheet parameters with
// the rationale texts, the transformation and the shown HTML file.
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/schedule_check/schedule_check.h"
#include "document/string_ids.h"
#include "model/plan_texts.h"
#include "platform/xml/report_files.h"

namespace quel {
namespace {

// The parameter of each rationale number 1..10, as the options dialog
// numbers the checks.
constexpr const char* kRationaleParameters[] = {"CONSTR_COL",   "BROKENLOGIC_COL", "NEGLAG_COL",     "LINKLAGS_COL",
                                                "STANDFNLINKS_COL", "SUMLINKS_COL", "ENDEDTASKS_COL", "POSLAG_COL",
                                                "LAGDIFFCAL_COL",   "DURVAL_COL"};

// An empty path or a file system error counts as a missing file.
bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path ScheduleRationaleDefaultPath(const ApplicationContext& context) {
  const std::string& others = context.options.globalOthersPath;
  // A configured shared folder replaces the program's own "Others" folder as the source of the
  // default texts.
  const std::filesystem::path folder = others.empty() ? context.m_strProgramFolder / "Others" : std::filesystem::path(others);
  return folder / kScheduleRationaleFile;
}

// The path is absolute and searched from the document node, so it includes the Rationale root
// element. A check without an entry gives an empty text.
std::string CScheduleCheck::GetRationaleText(int number) const {
  if (!rationaleLoaded_) return {};
  const CXmlNodeWrapper node =
      rationale_.AsNode().FindNode(Format("/Rationale/Checks/Check[@name='%d']", number));
  return node.IsValid() ? node.GetText() : std::string();
}

// The rationale parameters are added only if the option is on and a rationale file could be
// loaded; otherwise the style sheet gets the first parameter alone.
std::vector<xslParameterStruct> CScheduleCheck::AddStyleSheetParameters() {
  std::vector<xslParameterStruct> parameters;
  parameters.push_back({"m_bSummaryOnly", options_.FullReport != 0 ? "true" : "false"});
  if (options_.IncludeRationale == 0) return parameters;
  const std::filesystem::path user = host_.appDataFolder / kScheduleRationaleFile;
  // The user's own copy wins over the default, but only when an application data folder is known.
  const std::filesystem::path chosen =
      !host_.appDataFolder.empty() && FileExists(user) ? user : ScheduleRationaleDefaultPath(document_->Context());
  rationale_ = CXmlDocumentWrapper(&document_->Context());
  rationaleLoaded_ = FileExists(chosen) && rationale_.Load(chosen.string());
  if (!rationaleLoaded_) return parameters;
  // Any nonzero value other than 1 passes "false" here, yet the ten texts still follow.
  parameters.push_back({"m_bAddRationale", options_.IncludeRationale == 1 ? "true" : "false"});
  // Check numbers start at 1 and the array at 0, so check 4 is passed as LINKLAGS_COL.
  for (int number = 1; number <= 10; ++number)
    parameters.push_back({kRationaleParameters[number - 1], GetRationaleText(number)});
  return parameters;
}

void CScheduleCheck::ProduceReport() {
  ApplicationContext& context = document_->Context();
  // Has to come before the transformation, which reads the finished report document.
  WritePlanSummary();
  const std::filesystem::path styleSheet = context.m_strProgramFolder / "Others" / kScheduleCheckStyleSheet;
  const std::filesystem::path output = ReportPath();
  document_->GetPlanTexts().SetPlanData(LoadResString(kStrBookmarkTasksData), bookmarks_);
  const std::vector<xslParameterStruct> parameters = AddStyleSheetParameters();
  // A transformation that fails or leaves no file ends here, so the plan data keeps the path of
  // the earlier report, if it had one.
  if (!report_.TransformToFile(styleSheet, output, parameters) || !FileExists(output)) return;
  // CanStartScheduleCheck reads this entry to offer the report again before the next run.
  document_->GetPlanTexts().SetPlanData(LoadResString(kStrScheduleCheckData), output.string());
  bool interaction = true;
  // Asked from 1000 warnings on; 999 still opens without a question. Answering Yes turns
  // interaction off for the shown report.
  if (warnings_ > 999)
    interaction = ShowDocumentMessage(context, LoadResString(kStrManyScheduleCheckWarnings), PromptButtons::YesNo,
                                      PromptIcon::Question, PromptResult::No)
                      .result != PromptResult::Yes;
  ShowReportFile(context, output, true, interaction);
}

}  // namespace quel

// The "&Build Report" command: the parameters and summary rows of the
// layout, the risk selection, the transform beside the plan and the report
// browser.
#include <algorithm>
#include <iostream>

#include "companions/common/argument_lists.h"
#include "companions/common/cls_params.h"
#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/report_designer/designer_program.h"
#include "companions/report_designer/filter_grid.h"
#include "companions/report_designer/filter_summary.h"
#include "companions/report_designer/report_designer.h"
#include "companions/report_designer/report_parameters.h"
#include "companions/report_designer/risk_selection.h"
#include "core/app/shell_port.h"
#include "core/prompt.h"

namespace quel {

namespace {

const char* Flag(bool ticked) { return ticked ? "1" : "0"; }
const char* YesNo(bool ticked) { return ticked ? "Yes" : "No"; }

// Drops blanks only, and case still counts: "Font Style" and "FontStyle" give the same key,
// "fontstyle" another. RunBuild uses the key to recognise repeated parameters.
std::string ParameterNameKey(std::string_view name) {
  std::string result;
  for (char c : name)
    if (c != ' ') result += c;
  return result;
}

void Inform(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.icon = PromptIcon::Information;
  prompt.Ask(request);
}

}  // namespace

// Saving comes first because it runs StoreChosenFields, and the columns are read from the
// catalogue after that. The first level with a column list becomes the main table and the later
// ones go under its SubTables: lists on levels 1, 2 and 4 give table 1 holding tables 2 and 4.
void ReportDesigner::BuildTableConfig() {
  SaveReportDefinition();
  tableConfig_ = CreateXMLDoc("MyTables", "");
  hasTableConfig_ = true;
  chosenColumns_ = false;
  CXmlNodeWrapper subTables = CreateNode(tableConfig_, "SubTables");
  CXmlNodeWrapper mainTable;
  for (const auto& level : Catalogue().NewEnum()) {
    if (!level->m_colChosenFields) continue;
    CXmlNodeWrapper table = TableNodeForLevel(tableConfig_, *level);
    if (!mainTable.IsValid()) {
      mainTable = table;
    } else {
      subTables.AppendChild(table);
    }
  }
  if (mainTable.IsValid()) {
    // Appended last, so that SubTables follows the main table's Columns. When no level has a
    // column list the document keeps an empty root.
    mainTable.AppendChild(subTables);
    tableConfig_.GetRoot().AppendChild(mainTable);
  }
}

// An empty column list still yields a table, with amount "0". Only a real column sets
// chosenColumns_, which RunBuild checks before it goes on with a tabular report.
CXmlNodeWrapper ReportDesigner::TableNodeForLevel(CXmlDocumentWrapper& document, const clsLevel& level) {
  CXmlNodeWrapper table = CreateNode(document, "MyTable", "", "name", level.m_strSearchLevelName);
  const long count = level.m_colChosenFields ? level.m_colChosenFields->Count() : 0;
  CXmlNodeWrapper columns = CreateNode(document, "Columns", "", "amount", std::to_string(count));
  if (level.m_colChosenFields)
    for (const auto& column : level.m_colChosenFields->NewEnum()) {
      columns.AppendChild(column->GetNode(document));
      chosenColumns_ = true;
    }
  table.AppendChild(columns);
  return table;
}

void ReportDesigner::PickCustomStyleSheet() {
  const std::string chosen =
      FileDialog(ports_.dialogs, "Load StyleSheet", commandLine_.dialogFolder, "*.xsl", "*.xsl", "", false);
  // A cancelled dialog keeps the present stylesheet and its label.
  if (chosen.empty()) return;
  styleSheetPath_ = chosen;
  layout_.lblStyleSheet = "Currently using stylesheet = " + FileTitle(chosen, true);
}

// Prepares everything the build needs, fetches the register from the running program and hands
// over to RunBuild. The filter summary is started afresh here, since the later steps only append
// to it. Missing levels, a failed program call, an empty answer or a register that does not parse
// each skip the build but still reach the closing check at the end.
void ReportDesigner::BuildReport() {
  filterSummary_ = NewFilterSummary();
  // True when the risk grid is absent or has no lines; the risk selection needs to know this
  // because grid 1 then has no condition of its own to pass.
  const bool noRiskCondition = !Grid(1) || FilterLineCount(*Grid(1)) == 0;
  clsParams params;
  AddAppearanceParams(params, session_.programKey, session_.defaultLogoPath);
  params.Add("m_bPageBreaks", Flag(layout_.chkIncludePageBreaks));
  params.Add("m_nPlanDecPlaces", session_.planDecPlaces);
  params.Add("m_strReportTitle", FileTitle(definitionPath_));
  params.Add("m_strOthersDir", (session_.programFolder / "Others").string());
  const std::shared_ptr<clsLevels> levels = CollectReportLevels();
  if (!definitionSaved_) SaveReportDefinition();
  if (!levels) {
    Inform(ports_.prompt, "No filter entered.");
  } else {
    std::string text;
    try {
      // Thrown inside the try so that an absent program is reported in the same way as a failed
      // call. In both cases text stays empty and nothing is built.
      if (!ports_.program) throw ProgramCallError("Varendel Risk Analysis is not running.");
      text = ports_.program->GetCustomData("RR2-XML");
    } catch (const ProgramCallError& error) {
      Inform(ports_.prompt, error.what());
    }
    if (!text.empty()) {
      if (LoadXMLDoc(session_.registerDocument, text, RiskRegisterSelectionNamespaces())) {
        // The root is taken again after each successful load, as it belongs to the document just
        // parsed.
        session_.registerRoot = session_.registerDocument.GetRoot();
        RunBuild(levels, params, noRiskCondition);
      } else {
        std::cerr << "RegisterReportDesigner: the risk register does not parse: "
                  << session_.registerDocument.GetParseError().reason << "\n";
      }
    }
  }
  // Also reached when no report was made, so a run started to build and close does not stay open
  // after a failure.
  if (commandLine_.build && commandLine_.closeAfterBuild) closeRequested_ = true;
}

// Records the layout choices twice: as readable rows in the filter summary and as parameters for
// the stylesheet. Standard and tabular reports share the names m_bMitActions and m_bImpacts but
// fill them from different boxes, so only one branch may run. Other report types pass on their own
// parameters, if they have some, under the names stored with them.
void ReportDesigner::AddLayoutRowsAndParams(clsParams& params) {
  if (reportType_ == kReportTypeStandard || reportType_ == kReportTypeNone) {
    AddFilterSummaryHeading(filterSummary_, "Sections included in report");
    AddFilterSummaryRow(filterSummary_, "Include in depth risk information", YesNo(layout_.chkStdIndepthRiskInfo));
    AddFilterSummaryRow(filterSummary_, "Include risk assessment information", YesNo(layout_.chkStdRiskAssessment));
    AddFilterSummaryRow(filterSummary_, "Include risk response information", YesNo(layout_.chkStdMitActions));
    AddFilterSummaryRow(filterSummary_, "Include task impacted information", YesNo(layout_.chkStdImpactedTasks));
    params.Add("m_bIndepthRiskInfo", Flag(layout_.chkStdIndepthRiskInfo));
    params.Add("m_bAssessmentInfo", Flag(layout_.chkStdRiskAssessment));
    params.Add("m_bMitActions", Flag(layout_.chkStdMitActions));
    params.Add("m_bImpacts", Flag(layout_.chkStdImpactedTasks));
  } else if (reportType_ == kReportTypeTabular) {
    AddFilterSummaryHeading(filterSummary_, "Sections included in report");
    AddFilterSummaryRow(filterSummary_, "Include risk response information", YesNo(layout_.chkTabMitActions));
    AddFilterSummaryRow(filterSummary_, "Include task impacted information", YesNo(layout_.chkTabImpactedTasks));
    params.Add("m_bMitActions", Flag(layout_.chkTabMitActions));
    params.Add("m_bImpacts", Flag(layout_.chkTabImpactedTasks));
  } else if (hasParameters_) {
    AddFilterSummaryRow(filterSummary_, "", "");
    AddFilterSummaryHeading(filterSummary_, "Parameters present");
    const CXmlNodeWrapper root = parameters_.GetRoot();
    for (int i = 0; i < root.GetChildCount(); ++i) {
      const CXmlNodeWrapper parameter = root.GetChildAt(i);
      const std::string name = GetNodeText(parameter, "Name");
      const std::string value = GetNodeText(parameter, "Value");
      AddFilterSummaryRow(filterSummary_, name, value);
      params.Add(name, value);
    }
  }
}

// Runs the build in a fixed order: parameters, table configuration, risk selection, refined
// document, transform, browser. A tabular report turns the wait pointer off on each way out of
// this method.
void ReportDesigner::RunBuild(const std::shared_ptr<clsLevels>& levels, clsParams& params, bool noRiskCondition) {
  AddLayoutRowsAndParams(params);
  if (reportType_ == kReportTypeTabular) {
    BuildTableConfig();
    // Valid only after BuildTableConfig, which resets the flag and sets it again for each column
    // found.
    if (!chosenColumns_) {
      Inform(ports_.prompt,
             "You have not selected any fields to include in the report.  Please go to the Tabular Fields tab and "
             "choose some fields.");
      if (ports_.program) ports_.program->MouseWaitPointer(false);
      return;
    }
  }
  std::string planPath;
  try {
    // A failure here is only logged; the output path is then worked out from an empty plan path
    // and the definition path.
    if (ports_.program) planPath = ports_.program->ActivePlanPath();
  } catch (const ProgramCallError& error) {
    std::cerr << "RegisterReportDesigner: " << error.what() << "\n";
  }
  const std::filesystem::path output = ReportOutputPath(planPath, definitionPath_);

  clsBuildReport build;
  // The refined document comes from the same object that selected the risks, so the selection has
  // to run first.
  build.SelectRisks(session_.registerDocument, *levels, noRiskCondition);
  CXmlDocumentWrapper refined = build.BuildRefinedDocument(session_.registerDocument, *levels);
  // Leaving here keeps lastBuild_ as the previous build left it, because it is reset further down.
  if (!refined.IsValid() || !refined.GetRoot().IsValid()) {
    if (reportType_ == kReportTypeTabular && ports_.program) ports_.program->MouseWaitPointer(false);
    return;
  }
  ListFiltersPresent(filterSummary_, *levels);
  // A sheet that is not at its stored path is looked for by file name in the program's Others
  // folder. The member itself changes, so later builds and saves use the new path.
  if (!FileExists(styleSheetPath_))
    styleSheetPath_ = (session_.programFolder / "Others" / FileTitle(styleSheetPath_, true)).string();

  lastBuild_ = BuildRecord{};
  std::vector<TransformParameter> parameters;
  for (const auto& param : params.NewEnum()) {
    // The record keeps every parameter separately, as it was added; joining affects only the list
    // given to the transform.
    lastBuild_.parameters.emplace_back(param->m_strVarName, param->m_strVarValue);
    // A sheet takes each name once: a bold italic font's two styles arrive
    // as "bold italic".
    const std::string name = ParameterNameKey(param->m_strVarName);
    auto same = std::find_if(parameters.begin(), parameters.end(),
                             [&](const TransformParameter& known) { return ParameterNameKey(known.m_strVarName) == name; });
    if (same == parameters.end()) {
      parameters.push_back({param->m_strVarName, param->m_strVarValue});
    } else {
      // The first spelling of the name stays and later values are added after a blank, in the
      // order they were added to params.
      same->m_strVarValue += " " + param->m_strVarValue;
    }
  }
  lastBuild_.refined = refined;
  lastBuild_.filters = filterSummary_;
  lastBuild_.tableConfig = tableConfig_;
  lastBuild_.withTableConfig = hasTableConfig_;
  lastBuild_.output = output;
  lastBuild_.styleSheet = styleSheetPath_;
  // The record is filled in before this check, so it describes the attempted build even when the
  // sheet cannot be found.
  if (FileExists(styleSheetPath_, true, &ports_.prompt)) {
    TransformDocuments documents;
    // Null tells the transform that no table configuration has been built. The pointers refer to
    // members of the designer, which outlive the call.
    documents.m_TableConfig = hasTableConfig_ ? &tableConfig_ : nullptr;
    documents.m_Filters = &filterSummary_;
    lastBuild_.written = TransformXMLDoc(ports_.prompt, refined, styleSheetPath_, output, parameters, documents);
    if (lastBuild_.written) ShowReportInBrowser(output);
  }
  if (reportType_ == kReportTypeTabular && ports_.program) ports_.program->MouseWaitPointer(false);
}

void ReportDesigner::ShowReportInBrowser(const std::filesystem::path& file) {
  if (ports_.program) ports_.program->MouseWaitPointer(true);
  const std::filesystem::path browser = CompanionExecutable(session_.programFolder, "ReportBrowser.exe");
  std::error_code error;
  // The error_code form returns false instead of throwing when the path cannot be examined, and
  // the report then opens through the shell's document handler.
  if (std::filesystem::is_regular_file(browser, error)) {
    std::string title;
    try {
      if (ports_.program) title = ports_.program->PlanTitle();
    } catch (const ProgramCallError& failure) {
      std::cerr << "RegisterReportDesigner: " << failure.what() << "\n";
    }
    // The arguments are one text split by semicolons with the title last, as in
    // "out.htm;true;false;;Plan A". If the title cannot be had, the text ends after the last
    // semicolon.
    ports_.shell.StartProgram(browser, file.string() + ";true;false;;" + title, session_.programFolder);
  } else {
    ports_.shell.OpenDocument(file);
  }
  if (ports_.program) ports_.program->MouseWaitPointer(false);
}

}  // namespace quel

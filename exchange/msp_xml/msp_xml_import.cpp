// CImport::ImportProjectXml and CImport::ImportXmlWithStyleSheet: the input
// turned into an XML plan by a style sheet and read by the section reader.
#include "exchange/msp_xml/msp_xml_import.h"

#include <exception>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/app/macro_hooks.h"
#include "core/application_context.h"
#include "core/text.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_task_risk_texts.h"
#include "exchange/msp_xml/msp_input_checks.h"
#include "exchange/msproject/msp_import_checks.h"
#include "model/fields/task_field_ids.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_plan_format.h"
#include "exchange/xml/xml_step_timer.h"
#include "model/dates/plan_dates.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xsl_parameter.h"

namespace quel {
namespace {

// Given to the plan as its date format when the planning unit is smaller than a day.
constexpr int kTimeDisplayWithTime = 2;
// Relative to the program folder, to which ImportProjectXml joins it.
constexpr std::string_view kMspStyleSheet = "Others/MSProjectTransformation.xslt";
constexpr std::string_view kMspMacroModule = "MSProject";
// The plan's flag 30 (the formula function @PLANFLAG(30)).
constexpr int kMspImportFlagIndex = 29;
// The import log's source kind and its Tasks section (section 3).
constexpr int kMspImportLogSource = kImportLogSourceMsProject;
// The log section that receives the plan's task count after a successful read.
constexpr int kMspImportLogTasks = 6;

// What the style sheet leaves to the reader, once every task has its final
// ID: the branch and correlation texts of mapped fields, and the summary
// tasks' repeated remaining costs.
void ApplyMspMappedTexts(CBrenmoDoc& plan, const CXmlDocumentWrapper& input, const MspImportMappings& mappings,
                         std::vector<std::string>& log) {
  // Reads from the Project XML itself, not from the transformed plan, so the input document must
  // still be loaded at this point.
  if (IsChosenMspField(mappings.probBranch))
    ApplyMspTaskRiskTexts(plan, ReadMspTaskFieldTexts(input, MspFieldCode(mappings.probBranch)),
                          task_field::kProbabilisticBranch, kStrBranchRefused, log);
  if (IsChosenMspField(mappings.durCorr))
    ApplyMspTaskRiskTexts(plan, ReadMspTaskFieldTexts(input, MspFieldCode(mappings.durCorr)),
                          task_field::kDurationCorrelation, kStrCorrelationRefused, log);
  // Runs whether or not a branch or correlation field was chosen.
  RemoveMspSummaryCosts(plan, mappings.costRes, mappings.costDefType);
}

// The reading message with the file named and where and why the parser
// stopped.
// The configured Others folder, else the program folder's.
std::filesystem::path ShippedStyleSheetFolder(const ApplicationContext& context) {
  // Used only as the folder where the style sheet prompt opens. ImportProjectXml takes its own
  // style sheet from the program folder whatever this option says.
  if (!context.options.globalOthersPath.empty()) return context.options.globalOthersPath;
  return context.m_strProgramFolder / "Others";
}

// Returns 0 so that both imports can report the failure and leave in one statement. Without a
// context no message is shown.
int RefuseUnreadableXml(const CXmlDocumentWrapper& input, const std::filesystem::path& path) {
  ApplicationContext* context = input.GetContext();
  const XmlParseError& error = input.GetParseError();
  std::string reason = Trim(error.reason);
  if (error.line > 0) reason = Format("line %d: %s", error.line, reason);
  const std::string detail = Format(LoadResString(kStrXmlUnreadable), path.string(), reason);
  if (context != nullptr) ShowDocumentMessage(*context, LoadResString(kStrErrorReading) + "\n\n" + detail);
  return 0;
}

}  // namespace

void RegisterProjectXmlReader(ImportReaders& readers) {
  readers.Register(ImportReaderKind::ProjectXml, [](CImport& run, const ImportReaderCall& call) {
    // A run without a document reports 0, the value the import also uses for failure and
    // cancelling.
    return run.GetDocument() != nullptr ? run.ImportProjectXml(*run.GetDocument(), call.path) : 0;
  });
}

bool IsProjectXmlDocument(CXmlDocumentWrapper& input) {
  // Declares the "msp" prefix on the document before the first query that uses it. The later
  // queries for task texts depend on the same declaration, so this must run before them.
  input.SetNamespaces(Format("xmlns:msp='%s'", std::string(kMspNamespace)));
  return input.GetRoot().FindNode("/msp:Project").IsValid();
}

std::optional<MspPlanningUnit> AskMspPlanningUnit(ApplicationContext& context, std::string_view preset) {
  MspPlanningUnit unit = MspPlanningUnit::Day;
  // A keyword that is recognised answers the question without any prompt.
  if (FindMspUnitsKeyword(preset, unit)) return unit;
  ChoicePromptRequest request;
  request.dialogId = kMspUnitsDialogId;
  request.caption = LoadResString(kStrMspImportCaption);
  // The order of the choices is the contract with the switch below: 0 day, 1 hour, 2 quarter hour.
  request.groups.push_back(
      {LoadResString(kStrMspPlanningUnitLabel),
       {LoadResString(kStrMspUnitDay), LoadResString(kStrMspUnitHour), LoadResString(kStrMspUnitQuarterHour)}});
  request.defaultResult = kChoicePromptOk;
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
  // Cancelling, or an answer without a selection, gives no unit at all rather than the day, so the
  // caller can stop the import.
  if (answer.result != kChoicePromptOk || answer.selections.empty()) return std::nullopt;
  switch (answer.selections.front()) {
    case 1: return MspPlanningUnit::Hour;
    case 2: return MspPlanningUnit::QuarterHour;
    default: return MspPlanningUnit::Day;
  }
}

int CImport::ImportProjectXml(CBrenmoDoc& plan, std::filesystem::path path) {
  document_ = &plan;
  // Removes the step times of an earlier import before this one logs its own.
  if (Profile* profile = context_.GetProfile()) profile->DeleteSection(kXmlStepTimesSection);
  xmlStyleSheetImport_ = true;
  xmlFileVersion_ = 0;
  // An exception thrown anywhere in the steps below ends as a warning, a message and a result of
  // 0, and does not reach the caller.
  try {
    std::vector<xslParameterStruct> parameters;
    {
      CXmlDocumentWrapper input(&context_);
      XmlStepTimer timer(context_);
      if (!input.Load(path.string())) return RefuseUnreadableXml(input, path);
      timer.Log("msp 2007 load");
      // Every version writes the same root in the same namespace, older
      // ones and other programs' files without a "SaveVersion" too: the
      // root alone tells Project XML from another program's XML.
      if (!IsProjectXmlDocument(input)) return ImportXmlWithStyleSheet(plan, path);
      // Comes after the root test, so the checks see only Project XML, and before the user is
      // asked anything.
      CheckMspInput(input, *this);

      const std::optional<MspPlanningUnit> unit = AskMspPlanningUnit(context_, "");
      if (!unit) return 0;
      // Hours and quarter hours need the time of day shown beside the date; for whole days the
      // plan keeps its format.
      if (*unit != MspPlanningUnit::Day) plan.GetDates().Settings().m_eDateTimeFormat = kTimeDisplayWithTime;
      MspImportMappings mappings;
      if (!AskMspImportMappings(context_, mappings)) return 0;
      // Both answers reach the style sheet only through these parameters, so they must be complete
      // before the transformation.
      parameters = MspStyleSheetParameters(*unit, mappings);
      xmlWorkspace_ = mappings.workspace;
      // The plan keeps this import's log (File > Import Log...); it is shown
      // at the end when the mappings ask for it.
      SetShowImportLog(mappings.showImportLog);
      if (CImportXmlLogFile* xmlLog = GetXmlLog())
        xmlLog->Begin(kMspImportLogSource, LoadResString(kStrMspImportLogTitle), path.string(), "");

      CXmlDocumentWrapper output(&context_);
      // Started again because the questions above wait for the user, and that time does not belong
      // to the transformation.
      timer.Start();
      if (!input.TransformToDocument(context_.m_strProgramFolder / kMspStyleSheet, output, parameters)) return 0;
      timer.Log("msp 2007 transformation");
      // The transformed plan must match the schema before any section is read; a mismatch ends the
      // import with nothing read from it.
      if (!output.ValidateAgainstSchema(context_.m_strProgramFolder / kXmlSchemaFileName, kXmlPlanNamespace)) return 0;
      timer.Log("msp 2007 validation");
      const int result = ReadXmlPlanSections(output);
      // The task count is known only after reading, and a result of 0 leaves the log without one.
      if (CImportXmlLogFile* xmlLog = GetXmlLog(); xmlLog != nullptr && result != 0)
        xmlLog->SetItemsImported(kMspImportLogTasks, plan.GetTaskCount());
      // Branch and correlation texts name tasks by ID, so they wait until the sections have been
      // read. Their messages are gathered in a local list and then moved into the import's
      // warnings.
      if (result != 0) {
        std::vector<std::string> log;
        ApplyMspMappedTexts(plan, input, mappings, log);
        for (std::string& entry : log) AddWarning(std::move(entry));
      }
      // Formulas and macros tell a plan read from Project XML by its last flag.
      plan.SetPlanDataValue("IMPORT_MSP", "MspRiskAddin", "ProjPath", path.string());
      plan.SetPlanUserFlag(1, kMspImportFlagIndex);
      // Runs last, so that a macro finds the mapped texts, the stored path and the flag already in
      // place.
      RunMacroEvent(context_, kMacroSection, kAfterImportEvent, kMspMacroModule);
      return result;
    }
  } catch (const std::exception& error) {
    // The warning keeps the path and the exception's text, while the message box shows only the
    // general reading error.
    AddWarning(Format("%s: %s", path.string().c_str(), error.what()));
    ShowDocumentMessage(context_, LoadResString(kStrErrorReading));
    return 0;
  }
}

// Asks the user for a style sheet and reads whatever plan it produces. ImportProjectXml hands over
// here when the root is not that of Project XML; the file is then loaded again from its path and
// the run's members are set anew.
int CImport::ImportXmlWithStyleSheet(CBrenmoDoc& plan, std::filesystem::path path) {
  document_ = &plan;
  if (Profile* profile = context_.GetProfile()) profile->DeleteSection(kXmlStepTimesSection);
  xmlStyleSheetImport_ = true;
  xmlFileVersion_ = 0;
  try {
    CXmlDocumentWrapper input(&context_);
    XmlStepTimer timer(context_);
    if (!input.Load(path.string())) return RefuseUnreadableXml(input, path);
    timer.Log("xml stylesheet load");
    IFileDialogSystem* dialogs = host_ != nullptr ? host_->GetFileDialogSystem() : nullptr;
    FileDialogFolders* folders = host_ != nullptr ? host_->GetRememberedFolders() : nullptr;
    // The style sheet can only come from the user, so a run whose host offers no file dialogs or
    // remembered folders stops here with an explanation.
    if (dialogs == nullptr || folders == nullptr) {
      ShowDocumentMessage(context_,
                          Format(LoadResString(kStrFileNotImported), path.string(), LoadResString(kStrStyleSheetNeedsUser)));
      return 0;
    }
    CFilePrompt prompt(context_, *dialogs, *folders);
    // The shipped style sheets lie in the program's Others folder.
    const FilePromptResult chosen =
        prompt.PromptOpenFrom(DocTypeStyleSheet, ShippedStyleSheetFolder(context_).string(),
                          LoadResString(kStrSelectStyleSheet), -1);
    // Cancelling is the user's decision and is confirmed with an information icon; the result is
    // still 0.
    if (chosen.accepted == 0) {
      ShowDocumentMessage(context_, Format(LoadResString(kStrStyleSheetImportCancelled), path.string()),
                          PromptButtons::Ok, PromptIcon::Information);
      return 0;
    }
    CXmlDocumentWrapper output(&context_);
    // Leaves the time spent in the file prompt out of the transformation step.
    timer.Start();
    // No parameters are passed, so the chosen style sheet has to work with its own defaults.
    if (!input.TransformToDocument(chosen.path, output)) return 0;
    timer.Log("xml stylesheet transformation");
    // The same schema applies as for Project XML: whatever style sheet is chosen, its output must
    // be a plan in this program's XML format.
    if (!output.ValidateAgainstSchema(context_.m_strProgramFolder / kXmlSchemaFileName, kXmlPlanNamespace)) return 0;
    timer.Log("xml stylesheet validation");
    // The reader's result goes straight back. The mapped texts, the import flag and the
    // after-import macro belong to ImportProjectXml alone.
    return ReadXmlPlanSections(output);
  } catch (const std::exception& error) {
    AddWarning(Format("%s: %s", path.string().c_str(), error.what()));
    ShowDocumentMessage(context_, LoadResString(kStrErrorReading));
    return 0;
  }
}

}  // namespace quel
